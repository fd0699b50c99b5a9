        DEVICE ZXSPECTRUM48
        ORG 32768
@PREV   DEFL 0
        MACRO MARK
        IF @PREV != 0 && $ > @PREV
        DEFB $-@PREV
        ELSE
        DEFB 0FFh
        ENDIF
@PREV = $
        ENDM
START   MARK
        NOP
        MODULE gfx
        MARK
        NOP
        NOP
        MARK
        ENDMODULE
        SAVEBIN "code.bin",START,$-START
