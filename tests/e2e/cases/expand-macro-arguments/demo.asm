	ORG 32768
SETA	MACRO value
	LD A,value
	ENDM
	SETA 1,2
