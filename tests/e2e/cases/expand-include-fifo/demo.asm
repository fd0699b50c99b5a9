	ORG 32768
	INCLUDE "pipe.asm"
