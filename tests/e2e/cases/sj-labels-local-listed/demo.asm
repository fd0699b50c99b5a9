        ORG 32768
WIPE    LD B,8
.loop   DJNZ .loop
FILL    LD B,8
.loop   DJNZ .loop
        JP WIPE.loop
