#pragma once
// The bodies of the toolset's host commands, each named like its command.

void QGCreateWell();
void QGDimWell();
void QGDimCorner();
void QGDimAlign();
void BzDmObj();
