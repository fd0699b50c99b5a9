	ORG 32768
START	LD A,1
	RET
	ASSERT $-START == 3
	ASSERT FIN-START <= 2, "the routine outgrew its slot"
FIN
