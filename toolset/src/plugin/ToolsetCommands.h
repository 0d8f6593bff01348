#pragma once
// The bodies of the toolset's host commands, each named like its command.

void QGSetPipeToEarthUp();
void QGSetPipeSlope();
void QGSetPipeElev();
void QGDimAlignDist();
void QGCreateWell();
void QGEraseWell();
void QGMoveWell();
void QGNumberWell();
void QGDimWell();
void QGDimCorner();
void QGDimAlign();
void QgDyGG();
void BzDmObj();
