 ORG 32768
 DG 1-1----1
 DG ...# #... .##. ....
X: DG 10100001
 DEFG ________ ########
 ABYTE 2 4,9
 ABYTE 3 "ABC"
 ABYTEC 0 "KIP"
 ABYTEC 1 "ABC",0,"DE"
 ABYTEZ 0 "KIP"
 abyte 1 'ab','c',X-32768
