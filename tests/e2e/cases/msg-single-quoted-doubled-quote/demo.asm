	ORG 32768
	DB 'It''s'
