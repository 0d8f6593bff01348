#pragma once
// The bodies of the toolset's host commands, each named like its command.

void QGSetPipeToEarthUp();
void QGSetPipeSlope();
void QGSetPipeElev();
void QGCreateWell();
void QgDyGG();
