 ORG 32768 // the start
// a whole line
 LD /* the register */ A,80 /* and /* a nested */ comment */
/*
 INCLUDE "missing.asm"
 LD A,1 ; not read
*/
 LD B,"/" // a slash in quotes is no comment
 DEFB 1,2 /* over
   two lines */ : NOP
 RET ; /* in a comment opens none
 LD HL,8 /* times */ *4
