        DEVICE ZXSPECTRUM48,$7FFF
        ORG 32768
START   LD A,4
        OUT (254),A
        JR START
        SAVESNA "game.sna",START
        SAVEBIN "sysvars.bin",$5C00,$100
