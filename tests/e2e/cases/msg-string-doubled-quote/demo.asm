	ORG 32768
	DEFM "a""b"
