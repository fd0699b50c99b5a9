ORG 100
JP ..\X
