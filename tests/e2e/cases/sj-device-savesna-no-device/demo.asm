        ORG 32768
START   RET
        SAVESNA "game.sna",START
