        ORG 32768
        OUTPUT "code.bin"
        LD A,1
        ORG 32800
        DEFS 3,7
        DEFB "ok"
        OUTEND
        DEFB 99
        OUTPUT "over.bin"
        DEFB 1,2,3
        OUTPUT "over.bin",r
        DEFB 9
        OUTPUT "code.bin",a
        RET
        OUTEND
