 ORG 32768
 NOP
 DISPLAY "built"
