        DEVICE ZXSPECTRUM48
        ORG 32768
        MACRO SKIP_IF_ZERO reg
        LD A,reg
        OR A
        JR Z,.done
        JR NZ,.out
        INC reg
.done
        ENDM
START   SKIP_IF_ZERO B
        SKIP_IF_ZERO C
.out    RET
        SAVEBIN "code.bin",START,$-START
