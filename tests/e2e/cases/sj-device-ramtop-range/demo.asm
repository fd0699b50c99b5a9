        DEVICE ZXSPECTRUM48,$5CFF
        ORG 32768
        RET
        SAVEBIN "code.bin",32768,1
