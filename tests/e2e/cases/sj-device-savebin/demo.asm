        DEVICE ZXSPECTRUM48
        SAVEBIN "before.bin",START,5
        ORG 32768
START   LD A,2
        OUT (254),A
        RET
        SAVEBIN "code.bin",START,$-START
        SAVEBIN "sysvars.bin",$5C00,256
        SAVEBIN "top.bin",65500
