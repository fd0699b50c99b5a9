        ORG 32768
SIZE = 5
        DB SIZE
SIZE    NOP
