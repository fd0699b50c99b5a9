	ORG 32768
START	LD A,1
	DISPLAY "start ",START
	display "size ",/D,FIN-START,' bytes'
	DISPLAY /A,FIN, " ", /H,255, " ", -1
	DISPLAY "last ",LAST
	RET
FIN
LAST	EQU FIN+1
