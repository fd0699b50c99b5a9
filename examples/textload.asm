; TEXTLOAD - started by a loader written as BASIC text (textload.BAS).
;
; The loader clears the machine stack below the code, loads it, POKEs three
; numbers into RESULT (the address comes from the label, written {RESULT} in the
; loader) and calls the code, which prints a line and adds 1 to the first number.
;
; Assemble:  keltro textload.asm  (textload.BAS beside it becomes the loader)
; Load it:   LOAD "" in any Spectrum emulator.

        ORG 32768

        LD A,2                  ; channel 2: the upper screen
        CALL 5633               ; the ROM's channel-open routine
        LD HL,MESSAGE
NEXT    LD A,(HL)
        OR A
        JR Z,DONE               ; the zero byte ends the string
        PUSH HL                 ; the ROM's print routine may change HL
        RST 16
        POP HL
        INC HL
        JR NEXT
DONE    LD HL,RESULT
        INC (HL)                ; 50 from the loader becomes 51
        RET

MESSAGE DEFB 22,11,6            ; AT 11,6
        DEFM "Loaded by a text loader"
        DEFB 0
RESULT  DEFS 3                  ; the loader POKEs 50, 5 and 100 here
