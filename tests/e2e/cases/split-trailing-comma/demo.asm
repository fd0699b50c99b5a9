ORG 100

LD A,
