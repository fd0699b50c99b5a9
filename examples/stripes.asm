; STRIPES - draw straight into the screen memory, without the ROM.
;
; The screen is 6144 bytes of pixels at 16384 (eight pixels a byte) followed by 768
; attribute bytes at 22528, one per 8x8 character cell: FLASH*128 + BRIGHT*64 +
; PAPER*8 + INK. This program fills every pixel byte with a pattern that alternates
; from one pixel line to the next, then gives each of the eight 4-column bands of
; the screen its own paper colour, and finally sets the border.

        ORG 32768

SCREEN  EQU 16384
ATTRS   EQU 22528

        LD HL,SCREEN
        LD BC,6144              ; number of pixel bytes
PIXELS  LD A,H                  ; H counts the pixel lines inside a character cell
        AND 1
        LD A,%01010101
        JR Z,EVENLN
        CPL                     ; %10101010 on odd pixel lines
EVENLN  LD (HL),A
        INC HL
        DEC BC
        LD A,B
        OR C
        JR NZ,PIXELS

        LD HL,ATTRS
        LD C,24                 ; 24 rows of character cells
ROW     LD B,32                 ; 32 cells per row
CELL    LD A,32
        SUB B                   ; A = column 0 to 31
        AND 28                  ; band * 4 = column / 4 * 4
        ADD A,A                 ; band * 8: the paper bits
        OR 64+7                 ; BRIGHT, white ink
        LD (HL),A
        INC HL
        DJNZ CELL
        DEC C
        JR NZ,ROW

        LD A,2                  ; red border
        OUT (254),A
        LD A,2*8+7              ; BORDCR: the ROM repaints the border from it when
        LD (23624),A            ; BASIC takes over again
        RET
