ORG 100
Start: NOP
x EQU 1
