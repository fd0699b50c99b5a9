        DEVICE ZXSPECTRUM48
        ORG 32768
; .start belongs to the label above each call; the IF needs $, so the passes decide it
        MACRO TABLE limit
.start
        DUP 4
        IF $ - .start < limit
        DB $ - .start
        ELSE
        DB 255
        ENDIF
        EDUP
        ENDM
first
        TABLE 2
second
        TABLE 3
        MODULE gfx
size    EQU 2
        IF $ - second > size
        DB 1
        ENDIF
        ENDMODULE
        IF $ > gfx.size
        DB 2
        ENDIF
        LD HL,first
        SAVEBIN "cond.bin",32768,$-32768
