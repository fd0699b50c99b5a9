        ORG 30000
GO      LD A,"*"
        RST 16
        JR GO
