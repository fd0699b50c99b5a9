; PRINTSTR - print a string that ends with a zero byte.
;
; Entry:    PRINTSTR
; Input:    HL = address of the first character; the string ends with the byte 0
;           and may hold control codes (13 new line, 16 ink, 17 paper, 22 AT)
; Output:   HL = address of the terminating zero byte
; Clobbers: AF
; Uses:     PRINTCHR (pulled in from LIB by this reference)
PSNEXT  LD A,(HL)
        OR A
        RET Z
        CALL PRINTCHR
        INC HL
        JR PSNEXT
