 ORG 32768
 LD A, (IX + 5)
