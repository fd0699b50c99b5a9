        ORG 32768
N = 3
        REPT N
        NOP
        ENDM
N = N-1
        REPT N
        DB N
        ENDM
