#pragma once
// Wells placed by chainage along a road centre line, the keyword-Z branch of
// "QGCreateWell".

#include "Vemk.h"

// Asks for the road, then places wells of the type one drag after the other
// until a drag is cancelled: true to go back to the point prompt, false when
// the command ends (the drawing has no route).
bool PlaceWellsByChainage(Vemk::WellType type);

// Whether dragged chainages snap to whole metres: process-wide, on when the
// toolset loads, switched with "S" during a drag and kept between runs.
bool& WellPlaceSnapsToWholeMetres();
