        ORG 30000
GO      LD A,"*"
        JP NOWHERE
