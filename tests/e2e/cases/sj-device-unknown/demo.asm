        DEVICE SPECCY
        ORG 32768
        RET
