; PATTERN - a source in several files, with macros, a repeated block and a condition.
;
; Every character cell of the screen gets the same 8x8 tile, read from the binary file
; pattern/tile.bin, and the 32 columns are coloured in bands, from a table that REPT
; writes. The screen's addresses come from pattern/screen.asm.

        INCLUDE "pattern/screen.asm"
        ORG 32768

WIDE    EQU 1                   ; 1: eight bands four cells wide; 0: sixteen of two

; A = table[A], keeping HL
LOOKUP  MACRO table
        LD E,A
        LD D,0
        PUSH HL
        LD HL,table
        ADD HL,DE
        LD A,(HL)
        POP HL
        ENDM

; waits for `frames` interrupts; LOCAL gives each call its own loop label
PAUSE   MACRO frames
        LOCAL wait
        LD B,frames
wait    HALT
        DJNZ wait
        ENDM

        LD HL,SCREEN
PIXELS  LD A,H                  ; H counts the pixel lines inside a character cell
        AND 7
        LOOKUP TILE
        LD (HL),A
        INC HL
        LD A,H
        CP HIGH ATTRS           ; the pixels end where the attributes begin
        JR NZ,PIXELS
        PAUSE 5

        LD HL,ATTRS
CELLS   LD A,L
        AND 31                  ; the column of the cell
        IF WIDE
        SRL A
        ENDIF
        SRL A
        AND 7
        LOOKUP COLOURS
        LD (HL),A
        INC HL
        LD A,H
        CP HIGH (ATTRS+768)
        JR NZ,CELLS
        PAUSE 5

        LD A,1                  ; a blue border
        OUT (254),A
        LD A,1*8+7              ; BORDCR: the ROM repaints the border from it when
        LD (23624),A            ; BASIC takes over again
        RET

TILE    INCBIN "pattern/tile.bin"
COLOURS REPT 8                  ; PAPER 0 to 7 with INK 7 (white), BRIGHT
        DEFB 64+($-COLOURS)*8+7
        ENDM
