	ORG 32768
	INCLUDE "gfx/sprites.asm"
	RET
