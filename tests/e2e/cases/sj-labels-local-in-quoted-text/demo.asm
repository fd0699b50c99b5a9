 ORG 32768
x1 EQU 5
 DEFM 'd+.B;'
A1 NOP
.loop NOP
A2 NOP
.loop NOP
 DJNZ .loop
