        DEVICE ZXSPECTRUM48
        ORG 32768
@TOTAL  DEFL 0
        MACRO COUNT_IT size
@TOTAL=@TOTAL+size
        DEFB TOTAL
        ENDM
START   COUNT_IT 3
        COUNT_IT 3
        MODULE gfx
        COUNT_IT 1
        ENDMODULE
        DEFB TOTAL
        SAVEBIN "code.bin",START,$-START
