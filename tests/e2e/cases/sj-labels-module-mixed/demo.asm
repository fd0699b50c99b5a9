        ORG 32768
        JP main.run
        JP util.fill.loop
main    NOP
.run    CALL util.fill
        CALL .sub
        JR .run
.sub    RET
        MODULE util
fill    LD B,4
.loop   DJNZ .loop
        CALL main
        CALL @main.sub
        JR .end
.end    RET
count = 3
        DB count
        MODULE deep
fill    JP util.fill
.loop   JR .loop
        ENDMODULE
count = count+1
        DB count
        ENDMODULE
        DB util.count
        CALL util.deep.fill.loop
