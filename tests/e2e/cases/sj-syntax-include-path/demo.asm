 ORG 32768
 INCLUDE "part.asm"
 INCBIN "dot.bin"
 INCLUDE "here.asm"
