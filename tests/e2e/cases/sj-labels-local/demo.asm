        ORG 32768
WIPE    LD B,8
.loop   LD (HL),0
        INC HL
        DJNZ .loop
        JR FILL.loop
FILL    LD B,8
.loop   LD (HL),A
        DJNZ .loop
        RET
