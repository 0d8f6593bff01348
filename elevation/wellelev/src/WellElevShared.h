#pragma once
// What the well elevation methods share: the kind's attribute of a well, the
// question whether elevations already there are replaced, the out-of-range
// question and the problem mark.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "WellElev.h"

// The kind's elevation of the well (-999999999 when it has none) and, when
// at is given, its insertion point; false when the id opens as no well.
bool ReadWellElev(WellElevKind kind, AcDbObjectId id, double& elevation, AcGePoint3d* at = nullptr);
// Writes the kind's elevation; false when the id opens as no well for write.
bool WriteWellElev(WellElevKind kind, AcDbObjectId id, double elevation);

// Asks "\n输入地面标高(m):" until a number within the elevation range comes
// (vemk::kLargestElevation; a larger one is refused with "数值应在 -10000000
// 到 10000000 之间, 请重新输入。"); false on Enter or Esc.
bool AskGroundElevation(double& elevation);

// Asks "已有标高井是否重新定义" (default no) at the first well, in order, that
// has an elevation of the kind; Esc asks again at the next such well. True
// only when answered yes; false also when no well has one or none was
// answered.
bool AskRedefineExisting(WellElevKind kind, const AcDbObjectIdArray& wells);

enum class MarkAnswer { kAnsweredNo, kMarked, kCancelled };
// Asks the question (Y/N with the default); yes draws the check mark with
// the text at the point.
MarkAnswer AskMarkOutOfRange(const wchar_t* question, bool defaultYes, const AcGePoint3d& at, const wchar_t* text);

// A line from 2h up and right of the point down to it, and the text at its
// upper end, height h = the search tolerance in paper millimetres, on layer
// "jcjc" (made when missing, its colour left at the default) in the current
// space; nothing keeps their ids.
void DrawElevCheckMark(const AcGePoint3d& at, const CString& text);
