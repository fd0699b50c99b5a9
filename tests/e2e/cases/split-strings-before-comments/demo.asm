 ORG 32768
MSG DEFM "abc" ; greeting
 LD A,"a" ; x
 LD HL,MSG
