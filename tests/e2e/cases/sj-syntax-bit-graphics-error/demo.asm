 ORG 32768
 NOP
 DG 1-1----1-
