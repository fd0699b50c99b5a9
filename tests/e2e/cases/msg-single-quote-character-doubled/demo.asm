	ORG 32768
	LD A,''''
