        DEVICE ZXSPECTRUM48
        ORG 32768
START   LD HL,(IX+0)
        LD (.target),HL
        LD (CALLED),HL
.target+1:
        CALL 0
CALLED+1 JP 0
        RET
        SAVEBIN "code.bin",START,$-START
