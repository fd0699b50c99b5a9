; BEEP - a square-wave tone on the loudspeaker.
;
; Entry:    BEEP
; Input:    HL = number of half periods (the length), C = delay of a half period
;           (1 to 255, higher is a lower tone; 0 counts as 256)
; Output:   none; the border keeps the colour that the ROM's BORDCR (23624) holds
; Clobbers: AF, B, E, HL
        DI                      ; an interrupt would break the tone
        LD A,(23624)
        RRCA
        RRCA
        RRCA
        AND 7                   ; the border colour from BORDCR
BPEDGE  XOR 16                  ; flip the loudspeaker bit
        OUT (254),A
        LD B,C
BPWAIT  DJNZ BPWAIT
        DEC HL
        LD E,A
        LD A,H
        OR L
        LD A,E
        JR NZ,BPEDGE
        EI
        RET
