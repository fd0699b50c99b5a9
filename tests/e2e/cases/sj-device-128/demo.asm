        DEVICE ZXSPECTRUM128
        ORG 32768
        RET
