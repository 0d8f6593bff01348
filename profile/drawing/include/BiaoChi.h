#pragma once
// The elevation ruler at the left of the profile. Its outline polyline is
// the carrier of the stored profile: the engine keeps the profile's records
// on it and the pipes point to it.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "DmEnt.h"

class CBiaoChi : public CDmEnt {
public:
    // The ruler of the registered profile: left of the grid origin by the
    // ruler gap, as high as its elevation range. Draw's result.
    int DrawRuler(AcDbObjectId& outline);

    // A strip of the bar width ending at base, cut down to whole steps (a
    // height beyond 99999 counts as 100), with bars alternating left and
    // right and the elevations labelled at every step and at the top. The
    // outline's id goes to outline (null when model space refused it).
    // Nothing is recorded in the drawn-entity list. Always 1.
    virtual int Draw(AcGePoint3d base, double height, double rulerStep, double baseElevation, double elevationStep,
                     double drawingScale, AcDbObjectId& outline);
};
