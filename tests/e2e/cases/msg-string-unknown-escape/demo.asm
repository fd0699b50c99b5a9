	ORG 32768
	NOP
	DEFM "C:\games\run.bin"
	RET
