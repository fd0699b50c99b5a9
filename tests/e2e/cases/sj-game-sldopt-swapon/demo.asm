        ORG 32768
        SLDOPT SWAPON WPMEM
        RET
