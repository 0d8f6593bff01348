#include "WellMaskGroup.h"

#include "AcDbEntity.h"
#include "AcDbEntityList.h"
#include "AcDbGroup.h"
#include "AcDbObjectPointer.h"
#include "AcGeMatrix3d.h"
#include "AdsResBuf.h"
#include "NoCase.h"
#include "QvAcadBase.h"
#include "QvRbList.h"

#include <string>

namespace {

// The wipeouts among the group's members; none when the group does not open.
AcDbObjectIdArray wipeoutsOf(AcDbObjectId maskGroup) {
    AcDbObjectIdArray members, wipeouts;
    {
        AcDbObjectPointer<AcDbGroup> group(maskGroup, AcDb::kForRead);
        if (group.openStatus() != Acad::eOk) return wipeouts;
        group->allEntityIds(members);
    }
    for (const AcDbObjectId& member : members)
        if (IsWipeout(member)) wipeouts.append(member);
    return wipeouts;
}

}  // namespace

AcDbObjectIdArray GroupsOf(AcDbObjectId entity) {
    AcDbObjectIdArray groups;
    ads_name name;
    if (QvAcadBase::ObjIdToEname(entity, name) != Acad::eOk) return groups;
    CQvRbList data(acdbEntGet(name));
    for (const resbuf* rb = data.data(); rb; rb = rb->rbnext) {
        AcDbObjectId id;
        if (rb->restype != 330 || QvAcadBase::EnameToObjId(rb->resval.rlname, id) != Acad::eOk) continue;
        AcDbObjectPointer<AcDbGroup> group(id, AcDb::kForRead);
        if (group.openStatus() == Acad::eOk) groups.append(id);
    }
    return groups;
}

AcDbObjectId FindMaskGroup(AcDbObjectId well) {
    AcDbObjectId result;
    for (const AcDbObjectId& id : GroupsOf(well)) {
        AcDbObjectPointer<AcDbGroup> group(id, AcDb::kForRead);
        if (group.openStatus() == Acad::eOk && std::wstring(group->name()).find(L"tmcl") != std::wstring::npos)
            result = id;
    }
    return result;
}

bool IsWipeout(AcDbObjectId entity) {
    ads_name name;
    if (QvAcadBase::ObjIdToEname(entity, name) != Acad::eOk) return false;
    CQvRbList data(acdbEntGet(name));
    for (const resbuf* rb = data.data(); rb; rb = rb->rbnext)
        if (rb->restype == 0) return cadhost::equalsNoCase(rb->resval.rstring, L"WIPEOUT");
    return false;
}

void MoveMaskWipeouts(AcDbObjectId maskGroup, const AcGeVector3d& offset) {
    if (maskGroup.isNull()) return;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(offset);
    for (const AcDbObjectId& id : wipeoutsOf(maskGroup)) {
        AcDbObjectPointer<AcDbEntity> wipeout(id, AcDb::kForWrite);
        if (wipeout.openStatus() == Acad::eOk) wipeout->transformBy(move);
    }
}

void EraseMaskGroup(AcDbObjectId maskGroup) {
    if (maskGroup.isNull()) return;
    // The group hears of its members' erasure: it is not held open meanwhile.
    for (const AcDbObjectId& id : wipeoutsOf(maskGroup)) QvAcadBase::EraseEntity(id);
    AcDbObjectPointer<AcDbGroup> group(maskGroup, AcDb::kForWrite);
    if (group.openStatus() == Acad::eOk) group->erase();
}
