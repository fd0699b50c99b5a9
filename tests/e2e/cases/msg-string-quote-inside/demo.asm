	ORG 32768
	DEFM "say "hi""
