        ORG 32768
FIRST   NOP
.x      NOP
SECOND  NOP
.x      NOP
THIRD   JR .x
