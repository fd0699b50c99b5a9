ORG 100
OFS EQU 5
LD A,(IX+OFS)
ld (iy-ofs),a
LD B,(IX+Ofs+1)
RET
