; only a comment

   ;another
