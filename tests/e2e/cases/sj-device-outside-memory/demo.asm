        DEVICE ZXSPECTRUM48
        ORG 65530
        RET
        SAVEBIN "code.bin",65530,10
