#include "EditCommands.h"

#include <limits>

#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "AcGeMatrix3d.h"
#include "CommandLineOutput.h"
#include "EditorState.h"
#include "EntityPicking.h"
#include "UserSelection.h"

namespace cadhost {

// The space is closed whatever is thrown while it takes the entity: a space
// left open for write could be neither restored nor saved.
AcDbObjectId appendToCurrentSpace(AcDbEntity* entity) {
    AcDbDatabase* db = editorDatabase();
    AcDbObjectId id;
    if (!entity || !db) return id;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    if (space.openStatus() == Acad::eOk && space->appendAcDbEntity(id, entity) == Acad::eOk) entity->close();
    return id;
}

namespace {
constexpr double kFar = std::numeric_limits<double>::infinity();

void deleteAll(AcDbVoidPtrArray& entities) {
    for (void* made : entities) delete static_cast<AcDbEntity*>(made);
    entities.removeAll();
}

// How near the nearest of the curves comes to a point.
double nearestDistance(const AcDbVoidPtrArray& curves, const AcGePoint3d& point) {
    double nearest = kFar;
    for (void* made : curves) {
        const AcDbCurve* curve = AcDbCurve::cast(static_cast<AcDbEntity*>(made));
        AcGePoint3d on;
        if (curve && curve->getClosestPointTo(point, on) == Acad::eOk) nearest = std::min(nearest, point.distanceTo(on));
    }
    return nearest;
}

// The offset of a curve at a distance, on the side of a WCS point: the new
// curves of that side (the caller owns them); false when there are none.
bool offsetToward(const AcDbCurve* curve, double distance, const AcGePoint3d& side, AcDbVoidPtrArray& made) {
    AcDbVoidPtrArray sides[2];
    double nearest[2] = {kFar, kFar};
    for (int i = 0; i < 2; ++i)
        if (curve->getOffsetCurves(i ? -distance : distance, sides[i]) == Acad::eOk)
            nearest[i] = nearestDistance(sides[i], side);
    const int chosen = nearest[1] < nearest[0] ? 1 : 0;
    deleteAll(sides[1 - chosen]);
    if (nearest[chosen] == kFar) {
        deleteAll(sides[chosen]);
        return false;
    }
    made = sides[chosen];
    return true;
}

// Offsets one picked entity; false when the command is to stop (Exit, Enter, Esc).
bool offsetOne(const ads_name picked, double distance, bool through, int& rc) {
    AcDbObjectId id;
    AcDbCurve* curve = nullptr;
    if (acdbGetObjectId(id, picked) != Acad::eOk || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) {
        printText(L"\nCannot offset that object.");
        return true;
    }
    acedInitGet(0, L"Exit");
    ads_point typed;
    rc = acedGetPoint(nullptr,
                      through ? L"\nSpecify through point or [Exit] <Exit>: "
                              : L"\nSpecify point on side to offset or [Exit] <Exit>: ",
                      typed);
    if (rc != RTNORM) {
        curve->close();
        if (rc == RTNONE || rc == RTKWORD) rc = RTNORM;
        return false;
    }
    const AcGePoint3d side = ucsToWcs(asPnt3d(typed));
    if (through) {
        AcGePoint3d on;
        distance = curve->getClosestPointTo(side, on, Adesk::kTrue) == Acad::eOk ? side.distanceTo(on) : 0.0;
    }
    AcDbVoidPtrArray made;
    const bool offset = distance > 0.0 && offsetToward(curve, distance, side, made);
    curve->close();
    if (!offset) {
        printText(L"\nCannot offset that object.");
        return true;
    }
    for (void* entity : made) {
        auto* copy = static_cast<AcDbEntity*>(entity);
        if (appendToCurrentSpace(copy).isNull()) delete copy;
    }
    return true;
}
}  // namespace

int offsetCommand() {
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Through");
    double distance = 0.0;
    int rc = acedGetDist(nullptr, L"\nSpecify offset distance or [Through] <Through>: ", &distance);
    if (rc != RTNORM && rc != RTNONE && rc != RTKWORD) return rc;
    const bool through = rc != RTNORM;
    for (;;) {
        acedInitGet(0, L"Exit");
        ads_name picked;
        ads_point at;
        rc = acedEntSel(L"\nSelect object to offset or [Exit] <Exit>: ", picked, at);
        if (rc == RTCAN) return rc;
        if (rc == RTKWORD || (rc == RTERROR && editorErrno() == kErrnoEnter)) return RTNORM;
        if (rc != RTNORM) continue;  // a missed pick: asked again
        if (!offsetOne(picked, distance, through, rc)) return rc;
    }
}

namespace {
bool insideAny(const AcGePoint3d& wcs, const std::vector<SelectionArea>& areas) {
    const AcGePoint3d ucs = wcsToUcs(wcs);
    for (const SelectionArea& area : areas)
        if (insidePolygon(AcGePoint2d(ucs.x, ucs.y), area)) return true;
    return false;
}

// A line's ends and the vertices of a polyline in the plan are stretched
// one by one; false for entities that move only whole.
bool stretchPoints(AcDbEntity* entity, const std::vector<SelectionArea>& areas, const AcGeVector3d& move) {
    if (auto* line = AcDbLine::cast(entity)) {
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        if (insideAny(start, areas)) line->setStartPoint(start + move);
        if (insideAny(end, areas)) line->setEndPoint(end + move);
        return true;
    }
    auto* polyline = AcDbPolyline::cast(entity);
    if (!polyline || !polyline->normal().isParallelTo(AcGeVector3d::kZAxis)) return false;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d vertex;
        AcGePoint2d plan;
        if (polyline->getPointAt(i, vertex) == Acad::eOk && insideAny(vertex, areas) &&
            polyline->getPointAt(i, plan) == Acad::eOk) {
            const double sense = polyline->normal().z > 0 ? 1.0 : -1.0;
            polyline->setPointAt(i, AcGePoint2d(plan.x + sense * move.x, plan.y + move.y));
        }
    }
    return true;
}

// Moves what of the entity lies inside the areas: its points one by one
// (lines, polylines), or all of it when every grip lies inside.
void stretchEntity(const AcDbObjectId& id, const std::vector<SelectionArea>& areas, const AcGeVector3d& move) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    if (!stretchPoints(entity, areas, move)) {
        AcGePoint3dArray grips;
        AcDbIntArray modes, geomIds;
        entity->getGripPoints(grips, modes, geomIds);
        bool allInside = !grips.isEmpty();
        for (const AcGePoint3d& grip : grips) allInside = allInside && insideAny(grip, areas);
        if (allInside) entity->transformBy(AcGeMatrix3d::translation(move));
    }
    entity->close();
}
}  // namespace

int stretchCommand() {
    printText(L"\nSelect objects to stretch by crossing-window or crossing-polygon...");
    std::vector<AcDbObjectId> ids;
    std::vector<SelectionArea> areas;
    int rc = selectObjects(ids, areas);
    if (rc != RTNORM || ids.empty()) return rc;
    AcGeVector3d world;
    if ((rc = askDisplacement(world)) != RTNORM) return rc;
    for (const AcDbObjectId& id : ids) stretchEntity(id, areas, world);
    return RTNORM;
}

}  // namespace cadhost
