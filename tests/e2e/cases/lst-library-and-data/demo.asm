; Every kind of line a listing shows
SCREEN  EQU 16384
        ORG 32768
START:  LD HL,SCREEN
	CALL PAUSE
        JR START

MSG     DEFB 22,0,0,"Hi",13
        DEFS 3,255
        ORG 32790
LAST    RET             ; unused: a warning, and the listing all the same
COUNT   DEFP 3
        END START
not read after END
