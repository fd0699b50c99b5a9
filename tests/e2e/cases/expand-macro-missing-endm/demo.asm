	ORG 32768
SETA	MACRO value
	LD A,value
	RET
