	ORG 0
	DI
	HALT
