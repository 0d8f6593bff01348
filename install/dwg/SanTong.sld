VEMK-SLIDE 1
SanTongWell
三通井
