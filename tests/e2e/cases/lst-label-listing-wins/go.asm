        ORG 30000
GO      LD A,"*"
        JR GO
