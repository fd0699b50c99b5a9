        DEVICE ZXSPECTRUM48
        ORG 32768
START   LD A,4
        OUT (254),A
        JR START
        SAVESNA "game.sna",START
        ORG 5D50H
        DEFB 1,2,3,4,5,6,7,8
        SAVESNA "late.sna",START
