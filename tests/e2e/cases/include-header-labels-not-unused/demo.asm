	ORG 32768
	INCLUDE "sysvars.asm"
SPARE	NOP
	LD A,(FLAGS)
	RET
