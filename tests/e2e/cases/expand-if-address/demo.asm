	ORG 32768
	NOP
; the table must start at a multiple of 256
	IF (LOW($))!=0
	ORG 256*(1+(HIGH($)))
	ENDIF
table	DEFB 1
	IF table > 40000
	this is not read
	ELSE
	LD HL,table
	ENDIF
	IF FLAG
	RET
	ENDIF
FLAG	EQU 1
