#pragma once
// Base helpers of the CAD library: coordinate conversion, new entities and
// the application's installation data.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "AcadErrorStatus.h"
#include "AdsResBuf.h"
#include "CString.h"

class AcDbEntity;

namespace QvAcadBase {

// Appends a new entity to the current space of the working drawing. eOk with
// its id: the first form leaves it open for write, the caller closes it; the
// second closes it when close is true. Any other status: nothing was
// appended, the entity is still the caller's, open or not as it was.
//   auto line = std::make_unique<AcDbLine>(a, b);
//   AcDbObjectId id;
//   if (QvAcadBase::AppendEntity(line.get(), id, true) == Acad::eOk) line.release();
Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id);
Acad::ErrorStatus AppendEntity(AcDbEntity* entity, AcDbObjectId& id, bool close);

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
