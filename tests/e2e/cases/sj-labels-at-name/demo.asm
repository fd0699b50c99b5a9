        ORG 32768
START   NOP
        JR @START
@LOOP   JR @LOOP
