        ORG 32768
        MODULE 1ST
        ENDMODULE
