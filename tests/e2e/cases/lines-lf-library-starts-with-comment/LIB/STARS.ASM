; STARS: a red border
	LD A,2
	OUT (254),A
	RET
