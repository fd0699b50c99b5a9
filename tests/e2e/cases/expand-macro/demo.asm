	ORG 32768
; prints a character n times
PRINT	MACRO ch,n
	LOCAL again
	LD B,n
again:	LD A,ch
	RST 16
	DJNZ again
	ENDM
	MACRO BORDER colour
	LD A,colour
	OUT (254),A
	ENDM
	MACRO TWICE,ch
	PRINT ch,2
	ENDM
start:	BORDER 1
row	PRINT 'A',3
	print "*", 5+1
	TWICE 'a'
	RET
	DEFW row
	END start
