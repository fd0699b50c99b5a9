	RET
