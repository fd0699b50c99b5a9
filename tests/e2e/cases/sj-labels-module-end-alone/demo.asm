        ORG 32768
        NOP
        ENDMODULE
