; sprites
	LD HL,SPRITE
