 ORG 32768
 RET	; done
