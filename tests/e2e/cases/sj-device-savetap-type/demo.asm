        DEVICE ZXSPECTRUM48
        ORG 32768
START   RET
        SAVETAP "game.tap",SCREEN,"game",START,1
