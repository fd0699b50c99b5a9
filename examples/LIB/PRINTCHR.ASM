; PRINTCHR - print one character through the ROM's print restart (RST 16).
;
; Entry:    PRINTCHR
; Input:    A = character code (32-127, or a control code such as 13 for a new line
;           or 22,row,col for AT when sent as three calls)
; Output:   the character appears at the current print position of the open channel
; Clobbers: AF (BC, DE and HL are kept: the ROM's print routine does not keep them)
; Needs:    a channel opened for printing, e.g. by OPENSCR
        PUSH HL
        PUSH DE
        PUSH BC
        RST 16
        POP BC
        POP DE
        POP HL
        RET
