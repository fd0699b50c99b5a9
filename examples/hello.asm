; HELLO - print text through the ROM's print restart (RST 16).
;
; Opens the upper screen as the output channel, then sends a string to RST 16 one
; character at a time. The string starts with the control codes 22,row,column
; (PRINT AT), 16,ink and 17,paper, exactly as a BASIC PRINT would send them, and
; ends with a zero byte.
;
; Assemble:  keltro hello.asm     (writes hello.TAP beside this file)
; Load it:   LOAD "" in any Spectrum emulator; the loader starts the code at 32768.

        ORG 32768

        LD A,2                  ; channel 2: the upper screen
        CALL 5633               ; the ROM's channel-open routine
        LD HL,MESSAGE
NEXT    LD A,(HL)
        OR A
        RET Z                   ; the zero byte ends the string: back to BASIC
        PUSH HL                 ; the ROM's print routine may change HL
        RST 16
        POP HL
        INC HL
        JR NEXT

MESSAGE DEFB 22,10,7            ; AT 10,7
        DEFB 16,6,17,1          ; INK 6, PAPER 1
        DEFM "Hello, Spectrum!"
        DEFB 22,12,7,16,5       ; AT 12,7, INK 5 (the paper stays blue)
        DEFM "Made with KELTRO"
        DEFB 0
