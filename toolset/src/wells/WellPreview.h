#pragma once
// What the drags of a well share: the outline where the well would land, the
// window beside the cursor placed on the screen, and the drag ended from it.

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "Vemk.h"

class CPoint;
class CVemkDraw;

// A duct-bank inspection well a circle of radius scale × 0.0005, any other
// well a 1 × 1 square with its sides along the direction (the X axis when
// none) and across it.
void DrawWellPreview(const CVemkDraw& draw, Vemk::WellType type, const AcGePoint3d& at, const AcGeVector3d& direction,
                     double scale);

// The drawing point in screen pixels of the drawing view of the viewport.
bool WorldToScreen(int viewport, const AcGePoint3d& point, CPoint& screen);

// Ends the running drag as Esc in the drawing does (the window beside the
// cursor took the answer instead); false without a drawing window.
bool EndDragFromWindow();
