10 LOAD ""CODE

30 randomize usr 32768
