        ORG 32768
        MODULE SOUND
BEEP    RET
