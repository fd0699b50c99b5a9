ORG 100
DEFB 1,2, ; the blank hides the comma
