ORG 100
DEFW 1,40000
DEFW 1,2, ; ends with a comma
