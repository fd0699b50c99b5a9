FILL    LD B,SIZE
LOOP    LD (HL),A
        INC HL
        DJNZ LOOP
        RET
