        ORG 32768
        NOP
        ENDP
