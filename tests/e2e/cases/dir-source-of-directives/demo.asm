; a table of data made of directives only
	ORG 30000
WIDTH EQU 32
COLOR DEFP 71
TITLE  DEFM "Keltro, v1"
       DEFB WIDTH,COLOR,%101,7FH
PTRS   DEFW TITLE,PTRS,END
       DEFS 2
       BIN 11000011
       ORG 30030
END    DEFB 0FFH
       END
