; BANNER - a program that brings its own BASIC loader, BANNER.BAS.
;
; When a file with the source's base name and the extension .BAS lies beside the
; source, its bytes are put at the start of the tape image in place of the
; generated loader. BANNER.BAS holds two tape blocks (a header and the program)
; of this one-line BASIC program:
;
;   10 CLEAR 32767: BORDER 1: PAPER 1: INK 6: CLS: LOAD ""CODE: RANDOMIZE USR 32768
;
; CLEAR 32767 lowers RAMTOP so that BASIC keeps off the code, and the colours are
; kept by the ROM for what the program prints. Unlike the generated loader, this
; one names the start address itself, so it must be kept in step with the ORG
; below. docs/manual.md shows how the bytes of such a loader are made.

        ORG 32768

        LD A,2
        CALL 5633               ; print to the upper screen
        LD HL,TEXT
NEXT    LD A,(HL)
        CP 255
        RET Z
        PUSH HL
        RST 16                  ; printed in the loader's colours: yellow on blue
        POP HL
        INC HL
        JR NEXT

TEXT    DEFB 22,11,8
        DEFM "Loaded by my own"
        DEFB 22,12,8
        DEFM "BASIC loader"
        DEFB 255
