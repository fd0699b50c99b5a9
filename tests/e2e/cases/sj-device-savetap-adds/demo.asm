        DEVICE ZXSPECTRUM48
        ORG 32768
        RET
        .savetap "game.tap",HEADLESS,32768,1
