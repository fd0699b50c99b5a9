FILL	MACRO value
	LD (HL),value
	ENDM
	LD HL,16384
	IF 1
	FILL 0
	ENDIF
	RET
