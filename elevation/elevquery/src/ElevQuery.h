#pragma once
// "vemk_cxbg": the road's design and natural ground elevations at points the
// user picks, from the composite file (*.gx) linked to the road.

#include "CString.h"

class CVemkStake;

// The road, its file (asked for when it has none, or none that exists),
// then points until the user answers anything but a point.
void QueryRoadElevations();
// Asks one point and prints its elevations, or that its chainage lies outside
// the file; false when no point was given or no readable file was chosen.
bool QueryElevationsAtPoint(CVemkStake& stake, CString& path);
