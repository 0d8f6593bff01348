/*
 * Finds the groups an entity belongs to by reading its entity data, and takes as a well's mask
 * group the one whose name contains tmcl. Only the wipeouts among that group's members are worked
 * on. They can be moved by an offset, or erased before the group itself. They can also be refitted
 * to the well: the outline comes from the well info table line for the block, is turned and scaled
 * about the well's position, and is set as each wipeout's frame. Routes at the well that are drawn
 * over a refitted wipeout are then sent to the bottom.
 */
#include "WellMaskGroup.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbEntity.h"
#include "AcDbEntityList.h"
#include "AcDbGroup.h"
#include "AcDbObjectPointer.h"
#include "AcDbSortentsTable.h"
#include "AcDbWipeout.h"
#include "AcEdDisplay.h"
#include "AcGeMatrix3d.h"
#include "AdsResBuf.h"
#include "NoCase.h"
#include "QvAcadBase.h"
#include "QvRbList.h"
#include "Vemk.h"
#include "WellOutlineTable.h"

#include <string>
#include <vector>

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
    // Code 330 entries name objects that refer to the entity, such as its owner and its persistent
    // reactors; only those that open as groups are kept.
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
    // If several group names contain tmcl, the last one read wins; if none does, the id stays
    // null.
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
        // A wipeout that does not open for write is skipped, and the rest still move.
        if (wipeout.openStatus() == Acad::eOk) wipeout->transformBy(move);
    }
}

namespace {

// Where and how the well shows its symbol.
struct WellShape {
    CString block;
    AcGePoint3d position;
    double rotation = 0;
    AcGeScale3d scale;
    AcDbObjectId space;
};

// False when the well does not open as a block reference or its block name comes back empty; the
// reference is closed before the name is read.
bool readShape(AcDbObjectId well, WellShape& shape) {
    {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return false;
        shape.position = reference->position();
        shape.rotation = reference->rotation();
        shape.scale = reference->scaleFactors();
        shape.space = reference->ownerId();
    }
    shape.block = Vemk::GetBlockName(well);
    return !shape.block.IsEmpty();
}

// A well in no group at all has no mask: told without reading its data.
bool mayBeMasked(AcDbObjectId well) {
    AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
    return reference.openStatus() == Acad::eOk && !reference->persistentReactorIds().isEmpty();
}

// The routes at the well that are drawn over the wipeout go to the bottom,
// as masking sends every route at a well there.
void putRoutesUnder(const WellShape& shape, AcDbObjectId wipeout) {
    const CQvRbList filter(Vemk::BulidXlSelFilter());
    AcArray<AcDbObjectId> routes;
    Vemk::FindEntAtPoint(shape.position, filter.data(), Vemk::GetCtbl(), routes, -1.0);
    if (routes.isEmpty()) return;
    AcDbObjectPointer<AcDbBlockTableRecord> space(shape.space, AcDb::kForWrite);
    AcDbSortentsTable* order = nullptr;
    // The table is created when the space has none yet.
    if (space.openStatus() != Acad::eOk || space->getSortentsTable(order, AcDb::kForWrite, true) != Acad::eOk)
        return;
    AcDbObjectIdArray over;
    for (const AcDbObjectId& route : routes) {
        AcDbObjectIdArray pair;
        pair.append(route);
        pair.append(wipeout);
        // The pair comes back in draw order. The wipeout first means the route is drawn after it,
        // over it.
        if (order->getRelativeDrawOrder(pair) == Acad::eOk && pair.first() == wipeout) over.append(route);
    }
    if (!over.isEmpty()) order->moveToBottom(over);
    order->close();
}

}  // namespace

void FitMaskToWell(AcDbObjectId well) {
    // The cheap checks come first, so the info file is read only for a well that has mask
    // wipeouts.
    if (!mayBeMasked(well)) return;
    const AcDbObjectIdArray wipeouts = wipeoutsOf(FindMaskGroup(well));
    WellShape shape;
    if (wipeouts.isEmpty() || !readShape(well, shape)) return;
    CStringArray lines;
    if (!ReadWellInfoTable(lines)) {
        acutPrintf(L"\n读取井信息文件失败!");
        return;
    }
    CString line;
    if (!FindWellInfoLine(lines, shape.block, line)) {
        acutPrintf(L"\n没有找到该类型井的信息!");
        return;
    }
    double e = 0, g = 0;
    std::vector<AcGePoint3d> outline;
    if (!ReadWellOutline(line, shape.position, e, g, outline)) return;
    // Example: a RECT 2-1 outline at (10,5) has a corner at (11,5.5); with rotation 0 and scale 2
    // it is placed at (12,6).
    AcGePoint3dArray frame;
    for (const AcGePoint3d& point :
         PlaceWellOutline(outline, shape.position, shape.rotation, shape.scale.sx, shape.scale.sy))
        frame.append(point);
    for (const AcDbObjectId& id : wipeouts) {
        {
            AcDbObjectPointer<AcDbWipeout> wipeout(id, AcDb::kForWrite);
            if (wipeout.openStatus() != Acad::eOk || wipeout->setFrom(frame) != Acad::eOk) continue;
        }
        // The wipeout is closed by now, and one whose frame was not set leaves the draw order as
        // it was.
        putRoutesUnder(shape, id);
    }
}

void EraseMaskGroup(AcDbObjectId maskGroup) {
    if (maskGroup.isNull()) return;
    // The group hears of its members' erasure: it is not held open meanwhile.
    for (const AcDbObjectId& id : wipeoutsOf(maskGroup)) QvAcadBase::EraseEntity(id);
    AcDbObjectPointer<AcDbGroup> group(maskGroup, AcDb::kForWrite);
    // Members are gone before the group is erased, so the group can record their erasure.
    if (group.openStatus() == Acad::eOk) group->erase();
}
