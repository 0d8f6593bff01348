VEMK-SLIDE 1
SiTongWell
四通井
