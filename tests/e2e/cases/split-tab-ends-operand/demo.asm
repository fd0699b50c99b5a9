ORG 100
LD A,B	; the TAB stays on B
RET
