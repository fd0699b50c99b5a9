 ORG 32768
START BYTE 1,-2,"ab",'c'
 byte "Format C:? ",0h
TABLE: WORD START,1234h
 word TABLE
 BLOCK 3
 BLOCK 2,0FFh
 block 2, 'x'
