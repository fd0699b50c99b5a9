        ORG 32768
; ABS before a blank or a bracket is the absolute value of the term after it
        DB abs -3, ABS(-4), 1+abs -3, abs  +5, -abs -3
        DB high abs -256, low abs(-2)
        DW abs -1-3, abs -32768
        LD A,abs (2-7)+1
        IF abs ($-32768-20) > 5
        DB 1
        ENDIF
