; WAITKEY - wait for a key press and return its code.
;
; Entry:    WAITKEY
; Input:    none; needs interrupts on and IY = 23610, as BASIC leaves them
; Output:   A = code of the key (as in the ROM's LAST-K, 23560)
; Clobbers: F
        RES 5,(IY+1)            ; FLAGS: forget a key pressed before
WKWAIT  BIT 5,(IY+1)            ; the ROM's keyboard interrupt sets this bit
        JR Z,WKWAIT
        RES 5,(IY+1)
        LD A,(23560)
        RET
