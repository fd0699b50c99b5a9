        ORG 32768
MAIN    NOP
.x      NOP
.x      NOP
OTHER   NOP
        JR MAIN.x
