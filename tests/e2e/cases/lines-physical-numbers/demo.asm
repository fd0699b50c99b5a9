	ORG 32768

; CR LF ends this line
HERE DEFM "AB"
	RET
