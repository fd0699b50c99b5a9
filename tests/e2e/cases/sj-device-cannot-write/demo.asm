        DEVICE ZXSPECTRUM48
        ORG 32768
        RET
        SAVEBIN "missing/code.bin",32768,1
