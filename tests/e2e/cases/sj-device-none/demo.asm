        DEVICE ZXSPECTRUM48
        ORG 32768
        RET
        DEVICE NONE
        SAVEBIN "code.bin",32768,1
