Border  EQU 254
        ORG 40000
start:  LD B,4
LOOP    DJNZ LOOP
        CALL FILL
        OUT (Border),A
        RET
SIZE    DEFP 16
