/*
 * Helpers that place points on the network and keep each well's block in line with its kind.
 * Snapping tries the nearest well in reach first, then the nearest route, and then once more a
 * well near that point on the route. WellsPassed lists wells a curve passes without ending in, and
 * JunctionPlaces::Take merges new points into nearby wells or earlier points. RouteKindsAt reports
 * which route kinds end at a point, and RetypeWells feeds that into RetypeWell and
 * SwitchWellBlock. These swap the block, fit the mask, follow the kind and refresh the label.
 */
#include "NetworkWells.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbExtents.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "DimManager.h"
#include "QvAcadBase.h"
#include "RouteMath.h"
#include "VemkData.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"
#include "WellBlocks.h"
#include "WellMaskGroup.h"

#include <algorithm>

namespace {

AcDbObjectIdArray routesEndingAt(const AcGePoint3d& at) {
    AcDbObjectIdArray routes;
    Vemk::GetRoutesEndingAt(at, routes);
    return routes;
}

// The angle a T-junction well takes: along the first trench ending in it;
// `angle` stays when none gives a tangent there.
void alongFirstTrench(const AcGePoint3d& at, double& angle) {
    // Returns after the first trench that opens, even if it gives no tangent, so later trenches
    // are never tried.
    for (const AcDbObjectId& id : routesEndingAt(at)) {
        CVemkEntPointer<CVemkQg> trench(id, AcDb::kForRead, false);
        if (!trench.object() || !trench->isOpen()) continue;
        AcGeVector3d tangent;
        if (const AcDbCurve* curve = AcDbCurve::cast(trench->getObject()); curve && TangentNear(*curve, at, tangent))
            angle = PlanAngle(tangent);
        return;
    }
}

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y));
}

}  // namespace

AcGePoint3d SnapToWellInReach(const AcGePoint3d& at) {
    AcGePoint3d inView = at;
    Vemk::PutPtInView(inView);
    AcDbObjectIdArray wells;
    // With no well found the input point comes back unchanged, which callers use to tell that
    // nothing snapped.
    if (!Vemk::FindWell(at, wells, -1)) return at;
    AcGePoint3d nearest = at;
    double best = -1;
    for (const AcDbObjectId& id : wells) {
        AcGePoint3d position;
        if (!Vemk::GetBlkInsertPoint(id, position)) continue;
        const double distance = AcGePoint2d(position.x, position.y).distanceTo(AcGePoint2d(at.x, at.y));
        // A best of -1 marks that nothing has been measured yet. With wells 1 and 3 away, the
        // insert point of the one 1 away is returned.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = position;
        }
    }
    return nearest;
}

AcGePoint3d SnapToNetwork(const AcGePoint3d& at, AcDbObjectId excluded) {
    const AcGePoint3d onWell = SnapToWellInReach(at);
    // A changed point means a well was in reach, and it takes precedence over any route.
    if (!onWell.isEqualTo(at)) return onWell;
    // The reach is GetSearchTol scaled by Ctbl over 1000, for example 5 * 500 / 1000 = 2.5.
    double nearest = Vemk::GetSearchTol() * Vemk::GetCtbl() / 1000;
    const AcGeVector3d reach(nearest, nearest, 0);
    AcDbObjectIdArray routes;
    {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        ArxDbgSelSet set;
        if (set.crossingSelect(QvAcadBase::WcsToUcs(at + reach), QvAcadBase::WcsToUcs(at - reach), filter.data()) ==
            ArxDbgSelSet::kSelected)
            set.asArray(routes);
    }
    AcGePoint3d snapped = at;
    for (const AcDbObjectId& id : routes) {
        // Lets a caller leave out a route, so a point is not snapped onto the route it belongs to.
        if (id == excluded) continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d onRoute;
        if (curve.openStatus() != Acad::eOk || curve->getClosestPointTo(at, onRoute, false) != Acad::eOk) continue;
        // The snapped point keeps the input elevation.
        onRoute.z = at.z;
        const double distance = AcGePoint2d(onRoute.x, onRoute.y).distanceTo(AcGePoint2d(at.x, at.y));
        // nearest shrinks as routes are found. Using <= means a later route at the same distance
        // wins.
        if (distance <= nearest) {
            nearest = distance;
            snapped = onRoute;
        }
    }
    // A point on the route within reach of a well is the well's.
    return SnapToWellInReach(snapped);
}

// Wells are gathered from the curve's extents grown by the well scale. A well is kept when the
// curve comes within the well scale of it and no given end lies within the well scale of it.
AcGePoint3dArray WellsPassed(const AcDbCurve& curve, const AcGePoint3dArray& ends) {
    AcGePoint3dArray passed;
    AcDbExtents extents;
    if (curve.getGeomExtents(extents) != Acad::eOk) return passed;
    const double reach = Vemk::GetWellScale();
    const AcGeVector3d margin(reach, reach, 0);
    AcDbObjectIdArray wells;
    {
        const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
        ArxDbgSelSet set;
        if (set.crossingSelect(QvAcadBase::WcsToUcs(extents.minPoint() - margin),
                               QvAcadBase::WcsToUcs(extents.maxPoint() + margin), filter.data()) ==
            ArxDbgSelSet::kSelected)
            set.asArray(wells);
    }
    for (const AcDbObjectId& id : wells) {
        AcGePoint3d at, onCurve;
        if (!Vemk::GetBlkInsertPoint(id, at) || curve.getClosestPointTo(at, onCurve) != Acad::eOk) continue;
        if (planDistance(onCurve, at) >= reach) continue;
        const auto atEnd = [&](const AcGePoint3d& end) { return planDistance(end, at) < reach; };
        if (std::any_of(ends.begin(), ends.end(), atEnd)) continue;
        passed.append(at);
    }
    return passed;
}

// Snaps to a well in reach if there is one. Otherwise it takes the nearest earlier point within
// the well scale, or keeps the input. For example, with scale 1 and earlier points (0,0) and
// (0.8,0), the input (0.5,0) becomes (0.8,0).
AcGePoint3d JunctionPlaces::Take(const AcGePoint3d& at) {
    AcGePoint3d place = SnapToWellInReach(at);
    if (place.isEqualTo(at)) {
        double nearest = Vemk::GetWellScale();
        for (const AcGePoint3d& taken : m_taken) {
            const double distance = planDistance(taken, at);
            if (distance < nearest) {
                nearest = distance;
                place = taken;
            }
        }
    }
    // Every result is recorded, so later points can merge into it.
    m_taken.append(place);
    return place;
}

// Returns one entry per route ending at the point, with repeats kept. Routes that are neither
// CVemkPg nor CVemkQg, and the excluded one, add nothing.
CArray<Vemk::Xltype> RouteKindsAt(const AcGePoint3d& at, AcDbObjectId excluded) {
    CArray<Vemk::Xltype> kinds;
    for (const AcDbObjectId& id : routesEndingAt(at)) {
        if (id == excluded) continue;
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) continue;
        if (route->IsKindOf(&CVemkPg::classCVemkPg))
            kinds.Add(Vemk::PgXl);
        else if (route->IsKindOf(&CVemkQg::classCVemkQg))
            kinds.Add(Vemk::QgXl);
    }
    return kinds;
}

// changed is set only when the block is actually replaced. A well already showing the block still
// has its mask refitted.
bool SwitchWellBlock(AcDbObjectId wellId, Vemk::WellType type, bool& changed, const double* rotation) {
    changed = false;
    const CString name = Vemk::GetWellBlackName(type);
    if (Vemk::GetBlockName(wellId).CompareNoCase(name) == 0) {
        {
            AcDbObjectPointer<AcDbBlockReference> well(wellId, AcDb::kForRead);
            if (well.openStatus() != Acad::eOk) return false;
        }
        // A caller may have turned or scaled the well before it asked.
        FitMaskToWell(wellId);
        return true;
    }
    // A null id from FindOrLoadWellBlock means the block could not be had, and the well is left
    // untouched.
    const AcDbObjectId block = FindOrLoadWellBlock(name);
    if (block.isNull()) return false;
    {
        // Scoped so the well is closed before FitMaskToWell, FollowWellKind and UpdateDim work on
        // it.
        AcDbObjectPointer<AcDbBlockReference> well(wellId, AcDb::kForWrite);
        if (well.openStatus() != Acad::eOk) return false;
        if (rotation) well->setRotation(*rotation);
        well->setBlockTableRecord(block);
    }
    changed = true;
    FitMaskToWell(wellId);
    Vemk::FollowWellKind(wellId, type);
    // Its label names the kind the block now shows.
    const CVemkWellTypeUseBlkName kindFromBlock;
    CDimManager::UpdateDim(wellId);
    return true;
}

Vemk::WellType WellTypeOfBlock(AcDbObjectId well) {
    const CString block = Vemk::GetBlockName(well);
    // Starts at TkWell, so a block named for UnknownWell is never matched, and any unmatched name
    // yields UnknownWell.
    for (int kind = Vemk::TkWell; kind <= Vemk::SiTongWell; ++kind)
        if (block.CompareNoCase(Vemk::GetWellBlackName(static_cast<Vemk::WellType>(kind))) == 0)
            return static_cast<Vemk::WellType>(kind);
    return Vemk::UnknownWell;
}

bool RetypeWell(AcDbObjectId wellId, Vemk::WellType type, bool& changed) {
    double rotation = 0;
    AcGePoint3d position;
    {
        AcDbObjectPointer<AcDbBlockReference> well(wellId, AcDb::kForRead);
        if (well.openStatus() != Acad::eOk) return false;
        rotation = well->rotation();
        position = well->position();
    }
    // Only a TkWell is turned along its first trench; other kinds keep their current rotation.
    if (type == Vemk::TkWell) alongFirstTrench(position, rotation);
    return SwitchWellBlock(wellId, type, changed, &rotation);
}

// Stops at the first failure and returns false, and wells retyped before that stay changed. Null
// ids and wells with no insert point are skipped.
bool RetypeWells(const AcDbObjectIdArray& wells) {
    for (const AcDbObjectId& id : wells) {
        if (id.isNull()) continue;
        AcGePoint3d at;
        if (!Vemk::GetBlkInsertPoint(id, at)) continue;
        Vemk::PutPtInView(at);
        bool changed = false;
        if (!RetypeWell(id, Vemk::GetWellType(RouteKindsAt(at)), changed)) return false;
    }
    return true;
}
