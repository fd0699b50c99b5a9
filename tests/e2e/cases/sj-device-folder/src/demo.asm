        DEVICE ZXSPECTRUM48
        ORG 32768
        RET
        SAVEBIN "code.bin",32768,1
