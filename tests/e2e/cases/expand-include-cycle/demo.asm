	ORG 32768
	INCLUDE "a.asm"
	RET
