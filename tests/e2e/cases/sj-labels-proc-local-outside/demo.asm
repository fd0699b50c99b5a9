        ORG 32768
        LOCAL loop
loop:   JR loop
