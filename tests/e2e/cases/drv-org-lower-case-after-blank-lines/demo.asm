

org 32768 ; start
NOPE A,B,C
