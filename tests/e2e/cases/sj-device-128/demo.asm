        DEVICE ZXSPECTRUM128
        ORG 32768
        LD A,B,C
        RET
