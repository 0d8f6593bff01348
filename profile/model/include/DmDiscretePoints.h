#pragma once
// The discrete survey points of natural ground (POINTs carrying the xdata
// "ZRBG", their Z the elevation), gridded for the natural-ground source of
// discrete points (natural method 3).

#include "AcGeArrays.h"

struct stuDmPubParam;

// With natural method 3 the user selects the points (Enter takes every one
// of the drawing) and they are gridded, 50 × 50 over their plan extent,
// into grid; 0 on cancel, fewer than three points, a point that does not
// open, or points that give no grid, each with its message. With any other
// method 1 at once, grid untouched.
int PickDiscretePointGrid(const stuDmPubParam& param, AcGePoint3dArray& grid);
