	ORG 32768
	DEFB "\e[0m",0
