#pragma once
// Problem marks of the curve definitions: a short leader and a text on layer
// "jcjc" at the middle of a curve's chord, for the user to look at.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"

// The message of a mark drawn for a piece too short to be built.
extern const wchar_t* const kTooShortMessage;  // "管线长度过短"

// A curve is too short below this length, or within kTooShortMargin of it.
constexpr double kTooShortLength = 4.0;
constexpr double kTooShortMargin = 0.01;

// Marks the curve when it is too short, or whenever message is not empty
// (with that message; a too-short mark says kTooShortMessage). The text (style
// Vemk::GetQvTxtStyleId, height h = Vemk::GetSearchTol drawing units, not
// scaled) stands at M + (2h, 2h), M being the middle of the chord, and a line
// leads from it to M; both go on layer "jcjc", made without colour or line
// type when missing. False when the curve cannot be opened.
bool DrawCheckMark(AcDbObjectId curve, const CString& message);

// The two ends of a curve, as the checks compare them.
struct CurveEnds {
    AcGePoint3d start, end;
};
// False when the id opens as no curve.
bool ReadCurveEnds(AcDbObjectId curve, CurveEnds& ends);
