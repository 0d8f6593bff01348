#pragma once
// What the curve definitions admit: lines, arcs and polylines of every kind.

#include "AcDbObjectId.h"

class CQvUiPrEnt;

// Admits lines, lightweight, 2D and 3D polylines and arcs on the prompt.
void AdmitDefinableCurves(CQvUiPrEnt& prompt);

// Removes the highlight of each entity that still opens.
void Unhighlight(const AcDbObjectIdArray& ids);

// The answer to the mode prompt of both commands.
enum class CurveDefMode { Free, Special, None };

// Asks the mode prompt (text and its one keyword): Enter is the free
// selection, the keyword the plug-in's special mode, Esc nothing.
CurveDefMode AskCurveDefMode(const wchar_t* prompt, const wchar_t* keyword);

// The curves the user selects with the prompt (lines, arcs and polylines, in
// selection order); false when nothing was selected.
bool SelectDefinableCurves(const wchar_t* prompt, AcDbObjectIdArray& curves);
