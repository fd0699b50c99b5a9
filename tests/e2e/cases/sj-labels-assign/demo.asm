        ORG 32768
        DB COUNT
COUNT = 1
        DB COUNT
COUNT = COUNT+1
        DB COUNT
COUNT   DEFL 7
        DB COUNT
STEP    DEFL 2
        LD A,STEP
