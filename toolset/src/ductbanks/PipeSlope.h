#pragma once
// Duct-bank elevations from a slope, and what the duct-bank commands share:
// the selection of duct banks, the ground elevation of a well, the check
// marks left where something is missing and the label refresh after a change
// (which the route specification command shares too).

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"

// The duct banks the user selects ("\n选择排管:"), in selection order; false
// when the selection was cancelled or is empty.
bool SelectDuctBanks(AcDbObjectIdArray& ducts);

// The duct bank's slope: |end − start| / plan length; false when either
// elevation is missing, the duct bank cannot be read or its length is zero.
bool GetPipeSlope(AcDbObjectId duct, double& slope);

// Gives each duct bank the slope from its start elevation (0 written when
// missing), falling when it fell (or had no end elevation), rising when it
// rose; marks the elevations not confirmed and redraws the labels. Stops
// after "标注自动更新没有成功!" when a duct bank's labels cannot be opened.
void ApplyPipeSlope(const AcDbObjectIdArray& ducts, double slope);

// The well's design ground elevation, else its natural one; false for none.
bool GetWellGroundElev(AcDbObjectId well, double& elevation);

// A lead from the point up at 45° and along the text, and the text above it,
// on layer "jcjc", sized for the output scale; left in the drawing.
void DrawCheckMark(const AcGePoint3d& at, const CString& text, double scale);

// Redraws the labels of a changed route; false, after "标注自动更新没有成功!",
// when its label records cannot be opened.
bool RefreshChangedRouteLabels(AcDbObjectId route);
