(setq big 1e999 pair '(-1e999 . 2) same 1.#INF)
