; the ORG stands on line 3, after two lines that INCLUDE puts in place
	INCLUDE "consts.asm"
	ORG 23815
	LD (SCREEN),BC
	RET
