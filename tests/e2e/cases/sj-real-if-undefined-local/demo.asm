        ORG 32768
main
.loop   NOP
        IF $ - .lop > 1
        NOP
        ENDIF
other
.loop   JR main.loop
