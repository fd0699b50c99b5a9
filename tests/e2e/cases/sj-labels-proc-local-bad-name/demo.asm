        ORG 32768
        PROC
        LOCAL loop,1+2
        ENDP
