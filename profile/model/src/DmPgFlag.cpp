/*
 * Marks entities with an xdata flag under its own application name and finds marked entities near
 * a point. SelectProfilePgsNear crossing-selects a square around the point and keeps only entities
 * that carry both BiaoChi xdata and the flag.
 */
#include "DmPgFlag.h"

#include "AcDbObjectPointer.h"
#include "ArxDbgSelSet.h"
#include "DUDIR.h"
#include "DmXrecord.h"
#include "VemkEntXdata.h"

namespace {
const wchar_t kPgFlagApp[] = L"VemkPgFlag";
constexpr double kHalfWindow = 2.0;
}  // namespace

bool SetPgFlag(const AcDbObjectId& entity) {
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForWrite);
    if (object.openStatus() != Acad::eOk) return false;
    return CVemkEntXdata::Set(object.object(), kPgFlagApp, 1, 0) != 0;
}

bool HasPgFlag(const AcDbObjectId& entity) {
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk) return false;
    int value = 0;
    return CVemkEntXdata::Get(object.object(), kPgFlagApp, value, 0);
}

bool SelectProfilePgsNear(const AcGePoint3d& point, AcDbObjectIdArray& ids) {
    // The output is emptied first, so a false result always leaves it empty.
    ids.setLogicalLength(0);
    // The window is 4 units wide and centred on the point. Its corners are converted from WCS to
    // UCS before selecting.
    const AcGeVector3d half(kHalfWindow, kHalfWindow, 0);
    ArxDbgSelSet selection;
    if (selection.crossingSelect(QV::wcs2ucsPt3(point - half), QV::wcs2ucsPt3(point + half)) != ArxDbgSelSet::kSelected)
        return false;
    AcDbObjectIdArray found;
    selection.asArray(found);
    for (const AcDbObjectId& id : found) {
        if (!ReadBiaoChiXdata(id).isNull() && HasPgFlag(id)) ids.append(id);
    }
    return !ids.isEmpty();
}
