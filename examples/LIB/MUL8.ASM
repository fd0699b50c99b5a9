; MUL8 - multiply two 8-bit numbers.
;
; Entry:    MUL8
; Input:    H = first factor, E = second factor
; Output:   HL = H * E (0 to 65025)
; Clobbers: F, B, D
        LD D,0
        LD L,D
        LD B,8
MLSTEP  ADD HL,HL               ; the top bit of H leaves into the carry
        JR NC,MLSKIP
        ADD HL,DE
MLSKIP  DJNZ MLSTEP
        RET
