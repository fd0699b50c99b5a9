; CLS - clear the screen by writing the screen memory directly.
;
; Entry:    CLS
; Input:    A = attribute for every character cell (FLASH*128 + BRIGHT*64 + PAPER*8 + INK)
; Output:   all pixels off, all 768 attributes set to A
; Clobbers: F, BC, DE, HL
; Note:     the ROM's print position is not moved; print AT 0,0 (22,0,0) to start at the top
        LD HL,16384
        LD DE,16385
        LD BC,6143
        LD (HL),0
        LDIR                    ; the 6144 bytes of pixels
        INC HL                  ; HL = 22528, the first attribute
        INC DE
        LD (HL),A
        LD BC,767
        LDIR                    ; the other 767 attributes
        RET
