	ORG 32768
	LD HL,font
	RET
font	INCBIN "font.bin",2,20	; 20 bytes from the third
	INCBIN "font.bin",30	; the rest from byte 30
	DEFB 255
