(setq a (list 1 2.5 "text\n\"q\"" (quote b)))
