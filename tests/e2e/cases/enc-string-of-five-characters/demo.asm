 ORG 32768
 CP "hello"
