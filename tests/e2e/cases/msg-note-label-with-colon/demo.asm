ORG 32768
start: LD A,2
JP start
