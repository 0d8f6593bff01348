#pragma once
// The natural and the design ground line of a profile: one polyline each
// through points already in drawing coordinates, on the layer the public
// parameters name for the kind, marked with the kind's xdata application
// so that other commands know it. Recorded in the drawn-entity list.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "DmEnt.h"

class CDesignGround : public CDmEnt {
public:
    // A dashed polyline as wide as the design layer's lineweight (none when
    // the record is off), "Dm_SJDMX" 1, with the ground symbols along it.
    // 0, drawing nothing, for fewer than two points.
    int DrawLine(const AcGePoint3dArray& points);
    AcDbObjectId PrepareLayer();
    // "DASHED".
    AcDbObjectId PrepareLineType();
};

class CNatureGround : public CDmEnt {
public:
    // A polyline as wide as the natural layer's lineweight (none when the
    // record is off), in the layer's line type, "Dm_ZRDMX" 1. 0, drawing
    // nothing, for fewer than two points.
    int DrawLine(const AcGePoint3dArray& points);
    AcDbObjectId PrepareLayer();
};
