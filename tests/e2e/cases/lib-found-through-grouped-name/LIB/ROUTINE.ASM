 RET
