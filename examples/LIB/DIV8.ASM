; DIV8 - divide a 16-bit number by an 8-bit one.
;
; Entry:    DIV8
; Input:    HL = dividend, C = divisor (1 to 127)
; Output:   HL = quotient, A = remainder
; Clobbers: F, B
        XOR A
        LD B,16
DVSTEP  ADD HL,HL               ; shift the next dividend bit into A
        RLA
        CP C
        JR C,DVZERO
        SUB C
        INC L                   ; this quotient bit is 1
DVZERO  DJNZ DVSTEP
        RET
