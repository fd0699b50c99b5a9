        ORG 32768
        SLDOPT WPMEM
        RET
