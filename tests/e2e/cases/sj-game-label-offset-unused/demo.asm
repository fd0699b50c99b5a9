        ORG 32768
PATCH+1:
        CALL 0
        RET
