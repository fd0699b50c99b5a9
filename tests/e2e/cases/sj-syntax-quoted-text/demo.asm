 ORG 32768
 DEFB 'PASSED'
 DEFM 'It''s'
 DB 'ab',0,'a,b;c:d'
 DB 'a\n','say "hi"'
 DB '''',''''''
 DZ 'end'
 DC 'AB','A'
 LD A,'x' : DB 'y',"z"
