        DEVICE ZXSPECTRUM48
        SLDOPT COMMENT WPMEM, LOGPOINT, ASSERTION
        ORG 32768
START   LD A,2
        sldopt comment .x,_y1,z.w
        .SLDOPT SWAPON
        SLDOPT SWAPOFF      ; a comment
        RET
        SAVEBIN "code.bin",START,$-START
