#pragma once
// Editor helpers of the CAD interface library: typed system variables, the
// yes/no question and the view.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "CString.h"

class AcDbExtents;
class AcDbViewTableRecord;
struct resbuf;

namespace QvAcadUiBase {

// One system variable, typed. eInvalidInput when the variable is unknown or
// holds another kind of value (an integer also reads as a real); the value
// is then left as it was.
Acad::ErrorStatus getSysVar(const ACHAR* name, AcGePoint3d& value);
Acad::ErrorStatus getSysVar(const ACHAR* name, CString& value);
Acad::ErrorStatus getSysVar(const ACHAR* name, int& value);
Acad::ErrorStatus getSysVar(const ACHAR* name, double& value);
// eInvalidInput when the host refuses the value (unknown, read-only or of
// another kind).
Acad::ErrorStatus setSysVar(const ACHAR* name, const AcGePoint3d& value);
Acad::ErrorStatus setSysVar(const ACHAR* name, const ACHAR* value);
Acad::ErrorStatus setSysVar(const ACHAR* name, int value);
Acad::ErrorStatus setSysVar(const ACHAR* name, double value);

// Asks "question [是(Y)/否(N)] <default>: ". 3 when answered (Enter takes
// the default) with the answer in answer; 0 when cancelled, answer unchanged.
int yesNo(const ACHAR* question, bool& answer, bool defaultYes);

// One entity, asked once with the prompt: 3 with an entity that passes the
// filter (its id, and the pick point in the UCS; a pick takes the topmost
// under it that passes), 0 on Esc, 1 on Enter, -1 for a pick that found
// nothing or nothing that passes, or an entity the filter refuses (the
// caller says so and asks again).
int selectEntity(const ACHAR* prompt, const resbuf* filter, AcDbObjectId& id, AcGePoint3d& pickPoint);

// The current view: centre (in the view's coordinates about the target, the
// WCS when the view is not turned), height, width and twist; target the
// origin, direction +Z, so that acedSetCurrentView brings it back. eNoDatabase
// without a drawing.
Acad::ErrorStatus getCurrentView(AcDbViewTableRecord& view);
// Change only the view, to show the WCS rectangle between the points whole
// (the view before is kept for ZOOM Previous). eNoDatabase without a drawing.
Acad::ErrorStatus zoomExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
Acad::ErrorStatus zoomWindow(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight);
// The lower-left and upper-right corners (WCS) of what the current view
// shows. eNoDatabase without a drawing.
Acad::ErrorStatus getViewCorners(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);
// The extents of the entities together; false when none of them has extents
// (or can be read), extents then untouched.
bool getEntExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents);
// Brings the screen up to date with the drawing; the host has no screen, so
// nothing (neither the drawing nor the view) changes.
void updateScreen();

}  // namespace QvAcadUiBase
