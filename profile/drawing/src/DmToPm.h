#pragma once
// The LISP function "DmToPm": the duct-bank elevations of a drawn (and
// perhaps edited) profile carried back to the plan. Every duct-bank segment
// of every pipeline of the profile's stored model writes the lower line of
// its two ends (stored top less section height) into the "StartElev" and
// "EndElev" of its plan duct bank, the elevation of the segment's start well
// to the route end at that well; the duct bank then shows the colour of one
// with elevations and its labels are rebuilt. Trenches, wells and the
// stored model stay as they are.

#include "AcDbObjectId.h"

class CDmEdit;

// Reads and ignores its arguments; UpdatePlane; nil, RTNORM.
int LispDmToPm();
// The whole return: the profile line picked, its model read, every segment
// written back, each step printing its own message.
void UpdatePlane();
// The first profile line (a lightweight polyline linked to a ruler) of the
// user's selection; null when nothing was selected.
AcDbObjectId SelectUpdateEntity();
// Every duct-bank segment of the loaded model written to its plan route; a
// route missing from the plan ("\n 管道%s修改标高失败", named by its wells)
// does not stop the others. Ends with "\n 纵断返回平面成功".
void WriteBackElevs(CDmEdit& edit);
