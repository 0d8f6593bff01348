#pragma once
// The options of the route prompts that compute a point instead of a pick.
// Each writes the point it computes (WCS) and answers 3; anything else means
// no point: 0 Esc (or a failure), 1 Enter where the option allows it, and for
// the chainage option 2: no road chosen, the calling prompt asks again.

#include "AcGePoint3d.h"

// "Z": survey coordinates; the point keeps its Z.
int SurveyCoordOption(AcGePoint3d& point);
// "H": a chainage on a road and an offset from its centre line to the side of
// a picked point. The offset typed is remembered while the plug-in stays
// loaded and offered the next time.
int ChainageOption(bool start, AcGePoint3d& point);
// "L": a point on an existing route: the one picked, its nearer end, or a
// distance from its nearer end.
int ExistingRouteOption(AcGePoint3d& point);
// "D": offsets from a reference point along axes at an angle, shown by a
// temporary axis symbol while they are asked.
int ReferencePointOption(AcGePoint3d& point);
// "P": a distance from a reference line on the perpendicular through a
// picked point, at elevation 0.
int ReferenceLineOption(AcGePoint3d& point);
