        DEVICE ZXSPECTRUM48
        ORG map.CODE_START
START   LD HL,map.SCREEN
        JP START
        INCLUDE "map.asm"
        SAVEBIN "code.bin",START,$-START
