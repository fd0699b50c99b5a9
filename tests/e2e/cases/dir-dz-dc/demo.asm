	ORG 32768
	DZ "abc"
	DC "abc"
	DZ "ab","cd"
	DC "ab","cd",1,"e"
	DZ 1,2
	DC 1,'a',200
	DC "\n"
