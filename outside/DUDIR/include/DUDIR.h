#pragma once
// CAD helpers (`QV::` functions): coordinate systems, system variables,
// host commands, drawing records and entities.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "AdsPoint.h"
#include "CString.h"

class AcDbEntity;
struct resbuf;

namespace QV {

// A WCS plan angle as measured in the current UCS: the angle minus the
// UCS X axis' angle, exactly the angle itself in the WCS.
double ucsAngleXZ(double angle);

// Points between the WCS and the current UCS.
AcGePoint3d wcs2ucsPt3(const AcGePoint3d& point);
AcGePoint3d ucs2wcsPt3(const AcGePoint3d& point);
void wcs2ucsPt3(const ads_point in, ads_point out);
void ucs2wcsPt3(const ads_point in, ads_point out);
// A point the user gave (UCS) in the WCS; in and out may be the same.
void ads_pt_u2w(const ads_point in, ads_point out);

// System variables through acedGetVar: false when the variable is unknown
// or of another kind (a real also reads a 16- or 32-bit integer).
bool GetCADVar(const ACHAR* name, double& value);
bool GetCADVar(const ACHAR* name, AcGePoint3d& value);
// The string value, "" when the variable is unknown or not a string.
CString GetCADStrVar(const ACHAR* name);
// Sets the variable through acedSetVar; false when the host refuses the
// value (unknown or read-only variable, wrong kind, a text style or layer
// the drawing lacks). An integer also sets a real variable.
bool SetCADVar(const ACHAR* name, const ACHAR* value);
bool SetCADVar(const ACHAR* name, int value);
bool SetCADVar(const ACHAR* name, double value);

// The host's ZOOM Extents, UNDO Mark and UNDO Back, run without echo
// ("CMDECHO" is left as it was); the host command's result (RTNORM when it
// ran). UNDO Back takes back what followed the last mark and the mark too.
int ZoomE();
int UndoM();
int UndoB();
// The host's UNDO BEgin and End, likewise: what runs between them is one
// undo step.
int UndoMGS();
int UndoMGE();

// A copy of the data of xrecord key in dictionary dict of the working
// drawing's named-object dictionary (release it with acutRelRb), or null.
resbuf* GetXRecord(const CString& dict, const CString& key);

// Appends a new entity to the current space of the working drawing and
// closes it: its id, or a null id when it could not be appended (the entity
// is then still the caller's).
AcDbObjectId Append(AcDbEntity* entity);
// Appends to the current space of the working drawing, closed, an aligned
// dimension measuring from first to second (WCS) with its dimension line
// through dimLinePoint; a null text shows the measurement ("<>" inside a
// text stands for it); a null style is the drawing's "Standard". id is null
// when it was not appended (no drawing, a locked current layer ...).
Acad::ErrorStatus CreateAlignedDim(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& dimLinePoint,
                                   AcDbObjectId& id, const ACHAR* text, const AcDbObjectId& style);
// Opens for write and erases: false at the first entity that cannot be
// (locked layer, already erased ...); those after it are left alone.
bool Erase(const AcDbObjectId& id);
bool Erase(const AcDbObjectIdArray& ids);

// The width of a single-line text at the height in the current text style
// (TEXTSTYLE), as QvAcadBase::MeasureText gives it (-1: the style's own
// width factor). False, width untouched, without a drawing or a readable
// style.
bool GetTextWidth(const CString& text, double height, double& width, double widthFactor);

// Shows the changes made so far at once; the host has no screen, so this
// changes nothing.
void FlushAcadGraphicsQueue();

}  // namespace QV
