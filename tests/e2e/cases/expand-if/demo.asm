DEBUG	EQU 0
MODE	EQU 2
	ORG 32768
	IF DEBUG
	this is not read: anything may stand here ("
	ELSE
	LD A,MODE
	ENDIF
	IF MODE = 2
	IF(DEBUG)
	HALT
	ELSE
	INC A
	ENDIF
	ENDIF
	IFDEF MODE
	DEC A
	ENDIF
	IFNDEF SPEED
	RET
	ELSE
	NOP
	ENDIF
