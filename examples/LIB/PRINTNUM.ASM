; PRINTNUM - print a 16-bit number in decimal, without leading zeros.
;
; Entry:    PRINTNUM
; Input:    HL = the number (0 to 65535)
; Output:   the digits are printed at the current print position
; Clobbers: AF, BC, E, HL
; Uses:     DIV8 and PRINTCHR (pulled in from LIB by these references)
        LD E,0                  ; number of digits on the stack
PNDIV   LD C,10
        CALL DIV8
        PUSH AF                 ; the remainder is the lowest digit left
        INC E
        LD A,H
        OR L
        JR NZ,PNDIV
PNOUT   POP AF
        ADD A,48                ; "0"
        CALL PRINTCHR
        DEC E
        JR NZ,PNOUT
        RET
