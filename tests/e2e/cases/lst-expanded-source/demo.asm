	ORG 32768
SETA	MACRO v
	LD A,v
	ENDM
start:	SETA 1
	LD HL,font
	JR start
font	INCBIN "f.bin"
