        ORG 32768
main:   LD B,4
_loop:  DJNZ _loop
        JR _done
_done:  CALL next
        RET
next:   LD B,2
_loop:  DJNZ _loop
        RET
