	ORG 32768
	INCLUDE "nothere.asm"
	RET
