		ORG 100 ; origin
; a whole comment line
   	
	DEFM "a;b"
	NOP;no blank before the comment
  DEFB 1 ;'x;y' single quotes do not protect a semicolon
	RET
