ORG 100
"abc"
