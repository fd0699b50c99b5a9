 ORG 32768
START: LD A,1 : LD B,2
 XOR A:RET
LOOP: LD A,B : DJNZ LOOP
L1:RET
 EX AF,AF' : NOP
 LD A,':' : LD B,";" ; two statements, one comment
 DEFB 1,2 : DEFW START:NOP
 LD HL,(START):INC HL:LD (L1),HL
 JP START :
