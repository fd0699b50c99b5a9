        ORG 32768
        PROC
        NOP
        ENDP
