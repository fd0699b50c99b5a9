; OPENSCR - open the upper screen (channel 2) for printing with RST 16.
;
; Entry:    OPENSCR
; Input:    none
; Output:   RST 16 and PRINTCHR print to the upper part of the screen
; Clobbers: AF, BC, DE, HL
        LD A,2
        CALL 5633               ; the ROM's channel-open routine
        RET
