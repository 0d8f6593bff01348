/*
 * Steps of moving a well along its routes. FindCrossingDucts picks duct banks that cross the
 * well's trenches at about a right angle and end in no other route, together with the wells at
 * their far ends. FindMoveConflict checks that the well and those far wells can land at the
 * target. StretchRouteEnd drags a route end with the host's STRETCH command, MoveWellWithMask and
 * CarryCrossingDucts translate the blocks, masks and banks, and SetJunctionDuctElevs recomputes
 * the banks' end elevations from the well's ground level.
 */
#include "wells/WellMove.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AdsCodes.h"
#include "AdsPoint.h"
#include "AdsResBuf.h"
#include "AcGeMatrix3d.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "RouteMath.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellMaskGroup.h"
#include "wells/WellRouteOps.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// True only when the curve opens, the closest point on it (not extended) is found, and the first
// derivative there is nonzero.
bool tangentAt(AcDbObjectId route, const AcGePoint3d& point, AcGeVector3d& tangent) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    AcGePoint3d on;
    return curve.openStatus() == Acad::eOk && curve->getClosestPointTo(point, on, false) == Acad::eOk &&
           curve->getFirstDeriv(on, tangent) == Acad::eOk && !tangent.isZeroLength();
}

template <class T>
bool isKind(AcDbObjectId id) {
    CVemkEntPointer<T> route(id, AcDb::kForRead, false);
    return route.object() && route->isOpen();
}

// The duct bank's section height, the fourth computation value of its
// specification; 0 for a specification the table lacks, as in the profile.
double sectionHeight(const CString& specification) {
    Vemk::stuXlCompute compute;
    // The note is printed and the computation values are used as they stand.
    if (!Vemk::GetXlComputeParam(specification, compute))
        Vemk::NoteNoXlGg(specification, L"排管断面高按0计算井处端部标高");
    return compute.dParam4;
}

void asAds(const AcGePoint3d& p, ads_point out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

}  // namespace

bool FindNearestRouteAtWell(const AcGePoint3d& wellPos, const AcGePoint3d& directionPoint, AcDbObjectId& route,
                            AcGePoint3d& nearest) {
    const AcDbObjectIdArray routes = FindRoutesAtPoint(wellPos);
    if (routes.isEmpty()) {
        acutPrintf(L"\n井周围没有发现线路");
        return false;
    }
    // Reset so the result is false when no route opens; the first route that opens becomes best
    // outright, and on equal distances the earlier route is kept.
    route = AcDbObjectId();
    double best = 0;
    for (const AcDbObjectId& id : routes) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d on;
        if (curve.openStatus() != Acad::eOk || curve->getClosestPointTo(directionPoint, on, false) != Acad::eOk)
            continue;
        const double distance = on.distanceTo(directionPoint);
        if (!route.isNull() && distance >= best) continue;
        best = distance;
        route = id;
        nearest = on;
    }
    return !route.isNull();
}

void FindCrossingDucts(const AcDbObjectIdArray& routes, AcDbObjectIdArray& crossingDucts,
                       AcDbObjectIdArray& farWells, const AcGePoint3d& wellPos) {
    const ScopedEntitiesVisible visible(routes);
    AcDbObjectIdArray trenches, ductBanks;
    for (const AcDbObjectId& id : routes) {
        if (isKind<CVemkQg>(id)) trenches.append(id);
        else if (isKind<CVemkPg>(id)) ductBanks.append(id);
    }
    // Without a trench or without a duct bank at the well there is nothing to carry.
    if (trenches.isEmpty() || ductBanks.isEmpty()) return;
    std::vector<AcGeVector3d> trenchTangents;
    for (const AcDbObjectId& id : trenches) {
        AcGeVector3d t;
        if (tangentAt(id, wellPos, t)) trenchTangents.push_back(t);
    }
    for (AcDbObjectId bank : ductBanks) {
        int end = -1;
        AcGePoint3d at = wellPos;
        if (GetRouteEndAtPoint(&bank, &at, &end) != Acad::eOk) continue;
        AcGePoint3d far;
        {
            AcDbObjectPointer<AcDbCurve> curve(bank, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) continue;
            // End 0 means the bank starts at the well, so its far end is its end point, and the
            // other way round.
            if ((end == 0 ? curve->getEndPoint(far) : curve->getStartPoint(far)) != Acad::eOk) continue;
        }
        AcGeVector3d t;
        if (!tangentAt(bank, wellPos, t)) continue;
        QvAcadUiBase::updateScreen();
        // A bank whose far end also touches another route is tied down there and is not carried.
        if (FindRoutesAtPoint(far).length() > 1) continue;
        bool across = true;
        for (const AcGeVector3d& trench : trenchTangents) {
            // angleTo gives 0 to pi, so a bank is across only when it makes 80 to 100 degrees with
            // every trench: against a trench along X, a tangent at 85 degrees passes and one at
            // 120 fails. With no trench tangent read, every such bank passes.
            const double angle = t.angleTo(trench);
            across = across && angle >= 80 * kDegree && angle <= 100 * kDegree;
        }
        if (!across) continue;
        crossingDucts.append(bank);
        for (const AcDbObjectId& well : FindWellsAtPoint(far)) farWells.append(well);
    }
}

namespace {

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return PlanDistance(asDblArray(a), asDblArray(b)); }

// A well other than those moving, within reach of the point.
std::optional<AcGePoint3d> wellWithinReach(AcGePoint3d point, const AcDbObjectIdArray& moving) {
    // Returns the insertion point of the first well found that is not moving and whose insertion
    // point reads.
    Vemk::PutPtInView(point);
    AcArray<AcDbObjectId> wells;
    if (!Vemk::FindWell(point, wells, -1.0)) return std::nullopt;
    for (const AcDbObjectId& id : wells) {
        AcGePoint3d position;
        if (!moving.contains(id) && Vemk::GetBlkInsertPoint(id, position)) return position;
    }
    return std::nullopt;
}

// The point, nearest the given one, of a route other than those moving that
// passes within reach of it in plan.
std::optional<AcGePoint3d> routeWithinReach(const AcGePoint3d& point, double reach, const AcDbObjectIdArray& moving) {
    // A square window of half side reach around the point gathers candidate routes; each is kept
    // only if its plan distance, with the closest point projected along Z, is strictly below
    // reach.
    const AcGeVector3d corner(reach, reach, 0);
    const CQvRbList filter(Vemk::BulidXlSelFilter());
    CQvSelSet window;
    AcDbObjectIdArray near;
    if (window.crossingSelect(QvAcadBase::WcsToUcs(point - corner), QvAcadBase::WcsToUcs(point + corner),
                              filter.data()) == 0)
        window.asArray(near);
    std::optional<AcGePoint3d> nearest;
    for (const AcDbObjectId& id : near) {
        if (moving.contains(id)) continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d on;
        if (curve.openStatus() != Acad::eOk ||
            curve->getClosestPointTo(point, AcGeVector3d::kZAxis, on, false) != Acad::eOk ||
            planDistance(on, point) >= reach)
            continue;
        if (!nearest || planDistance(on, point) < planDistance(*nearest, point)) nearest = on;
    }
    return nearest;
}

}  // namespace

std::optional<AcGePoint3d> FindMoveConflict(AcDbObjectId well, const AcGePoint3d& from, const AcGePoint3d& target,
                                            const AcDbObjectIdArray& routes) {
    AcDbObjectIdArray carried, farWells;
    FindCrossingDucts(routes, carried, farWells, from);
    const AcGeVector3d offset = target - from;
    // The well scale is the clearance distance used in every check below.
    const double reach = Vemk::GetWellScale();
    AcDbObjectIdArray movingWells = farWells;
    movingWells.append(well);
    // Positions after the move: the target, and each far well's position shifted by the same
    // offset.
    std::vector<AcGePoint3d> movedTo = {target};
    for (const AcDbObjectId& far : farWells) {
        AcGePoint3d position;
        if (Vemk::GetBlkInsertPoint(far, position)) movedTo.push_back(position + offset);
    }
    for (const AcGePoint3d& point : movedTo) {
        // At each position a nearby well is reported before a nearby route, and the first hit ends
        // the search.
        if (const std::optional<AcGePoint3d> other = wellWithinReach(point, movingWells)) return other;
        if (const std::optional<AcGePoint3d> passing = routeWithinReach(point, reach, routes)) return passing;
    }
    // A route at the well that is not carried keeps its other end; if that end lies within reach
    // of the target, that end is the conflict.
    for (const AcDbObjectId& id : routes) {
        AcGePoint3d far;
        if (!carried.contains(id) && Vemk::GetAnotherPoint(id, from, far) && planDistance(far, target) < reach)
            return far;
    }
    return std::nullopt;
}

void StretchRouteEnd(AcDbObjectId route, AcGePoint3d wellPos, AcGePoint3d target, double scale) {
    // Example: scale 1000 gives d = 1; corners at 45 and 225 degrees lie about 0.707 units from
    // the well on each axis, a small crossing window at the route end.
    const double d = scale * 0.001;
    ads_point p, c1, c2;
    asAds(wellPos, p);
    acutPolar(p, std::numbers::pi / 4, d, c1);
    acutPolar(p, 5 * std::numbers::pi / 4, d, c2);
    const AcGePoint3d c1Ucs = QvAcadBase::WcsToUcs(AcGePoint3d(c1[0], c1[1], c1[2]));
    const AcGePoint3d c2Ucs = QvAcadBase::WcsToUcs(AcGePoint3d(c2[0], c2[1], c2[2]));
    CQvSelSet window;
    AcDbObjectIdArray ids;
    if (window.crossingSelect(c1Ucs, c2Ucs) == 0) window.asArray(ids);
    if (ids.isEmpty()) return;
    // The route itself stays drawn; every other entity in the window is undrawn (redraw mode 2)
    // while STRETCH runs and redrawn (mode 1) afterwards.
    ids.remove(route);
    std::vector<std::array<long, 2>> names;
    for (const AcDbObjectId& id : ids) {
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) continue;
        acedRedraw(name, 2);
        names.push_back({name[0], name[1]});
    }
    ads_point corner1, corner2, from, to;
    asAds(c1Ucs, corner1);
    asAds(c2Ucs, corner2);
    asAds(QvAcadBase::WcsToUcs(wellPos), from);
    asAds(QvAcadBase::WcsToUcs(target), to);
    // Corners, base point and target are given in UCS, as command input is read; the empty string
    // ends the object selection.
    acedCommand(RTSTR, L"STRETCH", RTSTR, L"C", RTPOINT, corner1, RTPOINT, corner2, RTSTR, L"", RTPOINT, from,
                RTPOINT, to, RTNONE);
    for (const auto& kept : names) {
        const ads_name name = {kept[0], kept[1]};
        acedRedraw(name, 1);
    }
}

bool MoveWellWithMask(AcDbObjectId well, const AcGeVector3d& offset) {
    // Found before the well is opened for write, as its definition data is read.
    const AcDbObjectId mask = FindMaskGroup(well);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk) return false;
        // The block is closed at the end of this scope, before the mask wipeouts move.
        reference->setPosition(reference->position() + offset);
    }
    MoveMaskWipeouts(mask, offset);
    return true;
}

void CarryCrossingDucts(const AcDbObjectIdArray& crossingDucts, const AcDbObjectIdArray& farWells,
                        const AcGePoint3d& wellPos, const AcGePoint3d& target) {
    const AcGeMatrix3d move = AcGeMatrix3d::translation(target - wellPos);
    for (AcDbObjectId bank : crossingDucts) {
        {
            AcDbObjectPointer<AcDbCurve> curve(bank, AcDb::kForRead);
            // A bank that does not open ends the whole call, so the far wells are not moved
            // either.
            if (curve.openStatus() != Acad::eOk) return;
            // The read pointer is raised to write for the transform and lowered again.
            curve->upgradeOpen();
            curve->transformBy(move);
            curve->downgradeOpen();
        }
        // Its elevations were set for where it lay: moved, they are to be
        // confirmed again, as those of every duct bank at a moved well.
        Vemk::SetPgElevStatus(bank, false);
        QvAcadUiBase::updateScreen();
        RefreshEntityDims(&bank, true);
    }
    for (AcDbObjectId well : farWells) {
        if (!MoveWellWithMask(well, target - wellPos)) continue;
        QvAcadUiBase::updateScreen();
        RefreshEntityDims(&well, true);
    }
}

bool SetJunctionDuctElevs(AcDbObjectId well, AcDbObjectIdArray ductBanks, AcGePoint3d target) {
    double ground = 0;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (!w.object() || !w->isOpen()) return false;
        ground = w->readSjbg();
    }
    // With no ground level no elevation can be computed, so every bank is marked unconfirmed and
    // the call still answers true.
    if (Vemk::IsInValidData(ground)) {
        acutPrintf(L"\n井没有定义地面标高，移动后周围连接的排管标高将被置为无效！");
        for (const AcDbObjectId& bank : ductBanks) Vemk::SetPgElevStatus(bank, false);
        return true;
    }
    for (AcDbObjectId bank : ductBanks) {
        int end = -1;
        // Ends are looked up at the target, where the well now stands; a bank with no end there
        // stops the call with false.
        if (GetRouteEndAtPoint(&bank, &target, &end) != Acad::eOk) return false;
        const bool confirmed = Vemk::GetPgElevStatus(bank);
        bool written = false;
        {
            CVemkEntPointer<CVemkXL> route(bank, AcDb::kForWrite, false);
            if (!route.object() || !route->isOpen()) continue;
            const double cover = route->readZxFt();
            // Without a cover depth the end would get an elevation near the no-value marker.
            if (confirmed && Vemk::IsValidData(route->readStartElev()) && Vemk::IsValidData(route->readEndElev()) &&
                Vemk::IsValidData(cover)) {
                // The stored elevation is the bottom: the cover lies over the
                // top, a section height higher, as the profile draws it.
                const double bottom = ground - cover - sectionHeight(route->readGg());
                // Example: ground 10.0, cover 0.7 and section height 0.5 give a bottom of 8.8,
                // written to the start when the bank starts at the target (end 0), else to its
                // end.
                if (end == 0) route->writeStartElev(bottom);
                else route->writeEndElev(bottom);
                written = true;
            }
        }
        // A bank left unwritten keeps its status; one written is marked confirmed.
        if (written) Vemk::SetPgElevStatus(bank, true);
    }
    return true;
}

// One entry per route in order, with -1 for a route that has no end at the point; true only when
// every route has an end, false for an empty list. The lookup's status itself is not checked.
bool GetRouteEndsAtPoint(const AcDbObjectIdArray& routes, const AcGePoint3d& point, AcArray<int>& ends) {
    if (routes.isEmpty()) return false;
    bool all = true;
    for (AcDbObjectId route : routes) {
        AcGePoint3d at = point;
        int end = -1;
        GetRouteEndAtPoint(&route, &at, &end);
        ends.append(end);
        all = all && end != -1;
    }
    return all;
}
