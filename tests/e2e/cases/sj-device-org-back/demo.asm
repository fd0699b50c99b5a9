        DEVICE ZXSPECTRUM48
        ORG 32768
START   LD HL,NAME
        RET
NAME    DEFS 10,32
        ORG NAME
        DEFB "game"
        ORG NAME+10
        DEFB 13
        SAVEBIN "code.bin",START,$-START
