	ORG 32768
	REPT 3
	NOP
	ENDM
table:	REPT 4
	DEFB $-table
	ENDM
	REPT 2
	REPT 2
	INC A
	ENDR
	DEC A
	ENDM
	REPT 0
	this line is never read
	ENDM
	LD HL,table
	RET
