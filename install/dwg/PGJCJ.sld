VEMK-SLIDE 1
PgJcjWell
排管检查井
