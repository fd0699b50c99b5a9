SCREEN	EQU 16384
	INCLUDE "size.asm"	; beside this file, in inc
