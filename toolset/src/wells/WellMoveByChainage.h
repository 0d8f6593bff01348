#pragma once
// The chainage branch of "QGMoveWell"'s option X: the well's marker dragged
// along its routes across the road, or a chainage (or a chainage difference)
// typed in the window beside it.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

// Where the road's normal at the chosen chainage meets the routes at the
// well (one route: its extension counts too). False, after saying why
// where there is something to say, when the user ended the drag, the well
// has no route, or the chainage lies off the road or off the routes.
bool GetWellTargetByChainage(const AcGePoint3d& wellPos, AcGePoint3d& target, AcDbObjectId well);
