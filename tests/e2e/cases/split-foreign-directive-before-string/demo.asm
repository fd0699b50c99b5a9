 ORG 32768
 NOP
 TITLE "built"
