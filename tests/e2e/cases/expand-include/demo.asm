; the constants and a routine come from other files
	INCLUDE "inc/screen.asm"
	ORG 32768
start:	LD HL,SCREEN
	CALL clear
	RET
	INCLUDE 'inc/clear.asm'
	END start
