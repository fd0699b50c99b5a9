        ORG 32768
; a label named ABS keeps its value: ABS-3 and ABS alone name it
abs     EQU 7
        DB abs-3, abs, abs+1
        DB abs
