	ORG 32768
here	NOP
	IF here > 40000
	NOP
	ENDIF
