	ORG 32768
	DEFB "END\0"
	DEFM "A\\B\"\n\r\t\a\?\x27",'\'
	LD A,"\n"
	LD A,"\""+1
	DB "\x41\x7\x7F!"
	RET
