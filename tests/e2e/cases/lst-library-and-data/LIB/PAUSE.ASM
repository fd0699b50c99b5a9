; PAUSE - wait a while
        LD B,COUNT
PSLOOP  DJNZ PSLOOP
        RET
