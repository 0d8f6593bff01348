#pragma once
// Base helpers of the CAD library: coordinate conversion, new entities and
// the application's installation data.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "AdsResBuf.h"
#include "CString.h"

class AcDbEntity;
class AcDbPolyline;

namespace QvAcadBase {

// The system variable of the running object snaps.
inline constexpr const ACHAR* kOsmodeName = L"OSMODE";

// Appends a new entity to the current space of the working drawing. eOk with
// its id: the first form leaves it open for write, the caller closes it; the
// second closes it when close is true. Any other status: nothing was
// appended, the entity is still the caller's, open or not as it was.
//   auto line = std::make_unique<AcDbLine>(a, b);
//   AcDbObjectId id;
//   if (QvAcadBase::AppendEntity(line.get(), id, true) == Acad::eOk) line.release();
Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id);
Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id, bool close);

// Opens the entity for write and erases it: eOk, or why it could not be
// (already erased, on a locked layer ...).
Acad::ErrorStatus EraseEntity(AcDbObjectId id);

// A polyline open for write without repeated vertices. Of two consecutive
// vertices equal within the host's global tolerance the second goes when
// only the first carries an arc (|bulge| >= 0.0001), otherwise the first
// (the second starts the next segment, with its arc and widths); a closed
// polyline's last vertex goes when it repeats the first. The four
// tolerances are taken for the callers' sake; the comparison is the host's.
// False, and nothing changed, when the polyline is not open for write.
bool TidyPolyline(AcDbPolyline* polyline, double pointTol, double bulgeTol, double widthTol, double lengthTol);
// Reverses the vertex order of a polyline open for write; every segment
// keeps its shape (its bulge negated) and its widths (swapped). False, and
// nothing changed, when the polyline is not open for write.
bool ReversePolyline(AcDbPolyline* polyline);

// The width of a single-line text at the height: the host's text-width model
// times the width factor; a negative factor (-1) means the text style's own
// (1.0 with a null style). False, width untouched, when the style cannot be
// read.
bool MeasureText(const ACHAR* text, double height, double& width, AcDbObjectId textStyle, double widthFactor);

// Between the WCS and the current drawing's UCS.
AcGePoint3d WcsToUcs(const AcGePoint3d& point);
AcGePoint3d UcsToWcs(const AcGePoint3d& point);

// Between an object id and the entity name of the LISP interface (a null id
// gives eNullObjectId, a null name the null id).
Acad::ErrorStatus ObjIdToEname(AcDbObjectId id, ads_name name);
Acad::ErrorStatus EnameToObjId(const ads_name name, AcDbObjectId& id);

}  // namespace QvAcadBase

// The application object of the CAD library.
class QvApplication {
public:
    static QvApplication& Instance();
    // The installation folder with a trailing separator ("" when not found).
    CString GetInstallDir() const;
    // The library's version text.
    CString GetVersion() const;

private:
    QvApplication() = default;
};
