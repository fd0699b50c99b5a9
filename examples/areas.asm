; AREAS - one program in four places of memory, each loaded from a CODE block of its own.
;
; The code starts at 32768. A table of colours lies above it at 60000; a routine written
; after the table lies below it at 30000, and another at 50000: an ORG may move backwards,
; and one that skips more than 2048 bytes starts a new area instead of filling the gap with
; zeros. The tape holds a block for each area, from the lowest up, and the generated loader
; CLEARs below the lowest area and loads them all. With a loading screen areas.SCR beside
; the source, the picture stays on the top two thirds; the code paints the bottom third.

        ORG 32768

START   CALL STRIPES            ; at 30000: the bottom third's pixels
        CALL PAINT              ; at 50000: its colours, from the table at 60000
WAIT    JR WAIT                 ; leave the picture as it is

        ORG 60000

COLOURS DEFB 8*1+6, 8*2+7, 8*4+0, 8*6+1, 8*5+0, 8*3+7, 8*7+2, 8*0+4

        ORG 30000

STRIPES LD HL,20480             ; the pixels of the bottom third: 2048 bytes
        LD DE,20481
        LD BC,2047
        LD (HL),0FH             ; four pixels set, four clear
        LDIR
        RET

        ORG 50000

PAINT   LD HL,23040             ; the attributes of character rows 16 to 23
        LD DE,COLOURS
        LD C,8                  ; a colour for each row
PROW    LD A,(DE)
        LD B,32
PCOL    LD (HL),A
        INC HL
        DJNZ PCOL
        INC DE
        DEC C
        JR NZ,PROW
        RET

        END START
