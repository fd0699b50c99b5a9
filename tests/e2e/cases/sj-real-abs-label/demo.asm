        ORG 32768
; a label named ABS keeps its value: ABS-3, ABS -3 and ABS alone name it
abs     EQU 7
        DB abs-3, abs, abs+1
        DB abs
        DB abs -3               ; the label minus 3, as before
