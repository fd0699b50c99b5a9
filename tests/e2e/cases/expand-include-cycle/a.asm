	INCLUDE "demo.asm"
