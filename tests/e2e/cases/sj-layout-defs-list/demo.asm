	ORG 32768
	DS 5,1,2
	DEFS 3,"ab"
	DS 4, "xy", 0FFh
	DS 2,"a"
	DS 3,7
	DS 0
	RET
