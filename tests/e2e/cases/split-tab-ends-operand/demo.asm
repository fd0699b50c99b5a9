ORG 100
LD A,B	; the TAB goes with the comment
RET
