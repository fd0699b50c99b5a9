	ORG 0
	DI
	JP 0
