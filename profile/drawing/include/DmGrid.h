#pragma once
// The coordinate grid behind a profile, on the layer "DMZBWG" in a dotted
// line type: a paper grid of 10 mm, or in the "CD" style vertical lines at
// every 10 m of road chainage. Never recorded in the drawn-entity list.

#include "AcDbObjectId.h"
#include "DmEnt.h"

class CDmGrid : public CDmEnt {
public:
    // Lines in the directions of the grid mode (0 both, 1 horizontal, 2
    // vertical), the last on the grid's edge. Always 1.
    virtual int Draw();
    // "DMZBWG" as the drawing has it, else made with the line type
    // "DOT_gszd" and colour 8.
    AcDbObjectId PrepareLayer();
};
