        DEVICE ZXSPECTRUM48
        ORG 23800
START   DI
        HALT
        SAVEBIN "code.bin",START,2
