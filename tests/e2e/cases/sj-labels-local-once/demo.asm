        ORG 32768
MAIN    NOP
.x      NOP
        JR .x
        JR MAIN.x
