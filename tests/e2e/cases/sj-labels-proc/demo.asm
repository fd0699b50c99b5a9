        ORG 32768
loop:   NOP
first   PROC
        LOCAL loop, done
loop:   DJNZ loop
        JR done
done:   RET
        ENDP
second: PROC
        LOCAL loop
loop:   JR loop
        JP done2
        PROC
        LOCAL done2
        JR loop
done2:  JR done2
        ENDP
done2:  JR loop
        ENDP
        JP loop
        CALL first
        CALL second
