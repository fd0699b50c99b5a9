; BORDER - set the border colour, and tell the ROM so that it keeps it.
;
; Entry:    BORDER
; Input:    A = colour 0 to 7 (higher bits are ignored)
; Output:   the border shows the colour; the ROM's BORDCR (23624) holds it, with white ink
;           for the lower screen on a dark border and black ink on a light one
; Clobbers: AF
        AND 7
        OUT (254),A
        RLCA
        RLCA
        RLCA                    ; colour * 8: the paper bits of BORDCR
        CP 32
        JR NC,BDLITE            ; colours 4 to 7 are light
        OR 7
BDLITE  LD (23624),A
        RET
