	ORG 32768
	INCBIN "font.bin",16,17
