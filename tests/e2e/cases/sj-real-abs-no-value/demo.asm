        ORG 32768
        LD A,ABS -3
        DB 1,ABS
        RET
