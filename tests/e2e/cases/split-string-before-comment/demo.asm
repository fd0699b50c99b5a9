ORG 100
DEFM "Hi" ; the blank before ; goes
