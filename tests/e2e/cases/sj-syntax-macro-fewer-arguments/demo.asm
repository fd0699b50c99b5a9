 ORG 32768
PUT MACRO first,second,third
 DEFB first second third
 ENDM
 PUT 1,+2,+3
 PUT 4,+5
 PUT 6
