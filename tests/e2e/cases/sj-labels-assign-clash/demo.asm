        ORG 32768
SIZE    EQU 4
SIZE = 5
        DB SIZE
