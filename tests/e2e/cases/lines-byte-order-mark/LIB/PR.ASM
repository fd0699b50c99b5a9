 LD A,1
 RET
