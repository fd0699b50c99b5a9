; LIBDEMO - a program built mostly from library routines.
;
; Every name called here but not defined in this file (CLS, BORDER, OPENSCR,
; PRINTSTR, MUL8, PRINTNUM, BEEP, WAITKEY) is looked up as a library source
; LIB\NAME.ASM and assembled in after this code. PRINTSTR in turn uses PRINTCHR,
; and PRINTNUM uses DIV8 and PRINTCHR: the library routines pull in what they need,
; and a routine used twice is included once. "keltro libdemo /l" lists this
; file's own labels; the libraries' code follows this file's code in the CODE
; block of libdemo.TAP. Assemble it in this folder, so that LIB is found.
;
; The program clears the screen, prints 6 x 7 with the result worked out by MUL8,
; beeps, waits for a key and prints that key.

        ORG 32768

        LD A,1*8+7              ; blue paper, white ink
        CALL CLS
        LD A,1
        CALL BORDER
        CALL OPENSCR
        LD HL,TITLE
        CALL PRINTSTR

        LD H,6
        LD E,7
        CALL MUL8               ; HL = 6 * 7
        LD (PRODUCT),HL
        CALL PRINTNUM

        LD HL,400               ; a short beep
        LD C,100
        CALL BEEP

        LD HL,ASK
        CALL PRINTSTR
        CALL WAITKEY
        LD (KEY),A
        CALL PRINTCHR
        RET

TITLE   DEFB 22,2,2,16,7,17,1   ; AT 2,2 with white ink on blue paper
        DEFM "6 x 7 = "
        DEFB 0
ASK     DEFB 22,4,2
        DEFM "Press a key: "
        DEFB 0
PRODUCT DEFW 0                  ; the result of MUL8, kept for a look with a debugger
KEY     DEFB 0                  ; the code of the key that was pressed
