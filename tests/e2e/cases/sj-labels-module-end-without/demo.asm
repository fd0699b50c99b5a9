        ORG 32768
        MODULE SOUND
BEEP    RET
        ENDMODULE
        ENDMODULE
        CALL SOUND.BEEP
