ORG 32768
start NOP
