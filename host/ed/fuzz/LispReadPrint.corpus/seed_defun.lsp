(defun c:hi (/ x) (setq x (+ 1 2)) (princ x))
1e20 -7 .5 nil T sym