 NOP
 RET
