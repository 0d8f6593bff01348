VEMK-SLIDE 1
TempJcqWell
临时检查井
