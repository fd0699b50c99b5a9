	ORG 32768
	DB 'hello'
