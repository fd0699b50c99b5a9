 ORG 32768
 NOP
 LD A,1 /* start
 LD B,2
