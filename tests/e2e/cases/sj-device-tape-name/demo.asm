        DEVICE ZXSPECTRUM48
        ORG 32768
        RET
        EMPTYTAP "demo.tap"
        SAVETAP "demo.tap",HEADLESS,32768,1
