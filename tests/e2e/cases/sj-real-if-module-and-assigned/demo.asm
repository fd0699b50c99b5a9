        ORG 32768
size    EQU 0
COUNT = 1
        IF $ - 32768 < COUNT
        DB 1
        ENDIF
COUNT = 0
        MODULE gfx
size    EQU 3
        IF $ - 32768 < size
        DB 2
        ENDIF
        ENDMODULE
        IF $ - 32768 < size
        DB 3
        ENDIF
        DB COUNT
