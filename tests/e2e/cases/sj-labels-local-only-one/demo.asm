        ORG 32768
FIRST   LD B,2
.loop   DJNZ .loop
.done   RET
SECOND  LD B,3
.loop   DJNZ .loop
        JR .done
