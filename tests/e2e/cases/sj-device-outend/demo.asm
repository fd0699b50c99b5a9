        ORG 32768
        OUTPUT "code.bin"
        RET
        OUTEND
        OUTEND
