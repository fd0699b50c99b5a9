	ORG 32768
	INCBIN "font.bin",40
