 ORG 32768
 DEFB 13," "
 DEFB 13,","
 DEFB 1,2,","
 DEFB 1,2,"abc"
 DEFB "a","b"
 DEFB "GAME OVER",0
 DEFB "x;y" ; a comment
 DEFM "a, b, c"
MSG "a, b, c"
 DEFM "ab","cd"
 LD HL,MSG
 LD A,"a"
