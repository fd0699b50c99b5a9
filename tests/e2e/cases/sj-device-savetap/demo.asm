        DEVICE ZXSPECTRUM48
        EMPTYTAP "game.tap"
        ORG 32768
START   LD A,4
        OUT (254),A
        RET
DATA    DEFB 10,20,30
        SAVETAP "game.tap",CODE,"game",START,DATA-START
        SAVETAP "game.tap",CODE,"averylongtitle",START,3,40000,1234
        SAVETAP "game.tap",BASIC,"loader",DATA,3,10
        SAVETAP "game.tap",NUMBERS,"nums",DATA,3,"x"
        SAVETAP "game.tap",CHARS,"text",DATA,3
        SAVETAP "game.tap",HEADLESS,DATA,3
        SAVETAP "game.tap",HEADLESS,DATA,2,$55
