(command "LINE" '(0 0) '(10 0) "")
(princ)
