/*
 * Turns a chainage on a road centre line into a well on a route. Each pass of PlaceWellsByChainage
 * runs a marker drag, reads the chainage in the marker's window, and crosses the road normal there
 * with the route the marker last found. When that line misses the route, FindRouteAtChainage
 * searches a short fence across the road and lets the user pick among several routes.
 */
#include "wells/WellPlaceByChainage.h"

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbXline.h"
#include "AdsPoint.h"
#include "AcEdDisplay.h"
#include "NetworkEdit.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "RouteMath.h"
#include "VemkStake.h"
#include "wells/WellPlaceJig.h"
#include "wells/WellPlaceMarker.h"
#include "wells/WellPlacement.h"
#include "wells/WellRouteOps.h"

#include <cwchar>
#include <vector>

namespace {

bool firstCrossing(AcDbObjectId route, const AcDbCurve& with, AcGePoint3d& point) {
    AcGePoint3dArray points;
    if (!RouteCrossingsInPlan(route, with, AcDb::kOnBothOperands, points) || points.isEmpty()) return false;
    point = points[0];
    return true;
}

// Where the route meets the infinite line; false when the route cannot be
// opened or the intersection fails.
bool crossingsAcross(AcDbObjectId route, const AcGePoint3d& through, const AcGeVector3d& along,
                     AcGePoint3dArray& points) {
    AcDbXline line;
    line.setBasePoint(through);
    return line.setUnitDir(along) == Acad::eOk && RouteCrossingsInPlan(route, line, AcDb::kOnBothOperands, points);
}

// The view is put back when it was zoomed for the search, on every way out.
class SearchView {
public:
    // Zooms to the fence only when a lies at or past the view's upper or right edge, or b at or
    // past its lower or left edge.
    SearchView(const AcGePoint3d& a, const AcGePoint3d& b) {
        QvAcadUiBase::getViewCorners(mLowerLeft, mUpperRight);
        if (a.x >= mUpperRight.x || a.y >= mUpperRight.y || b.x <= mLowerLeft.x || b.y <= mLowerLeft.y) {
            QvAcadUiBase::zoomWindow(a, b);
            mZoomed = true;
        }
    }
    // Called on success so the zoom stays; any other way out restores the old corners.
    void keep() { mZoomed = false; }
    ~SearchView() {
        if (mZoomed) QvAcadUiBase::zoomWindow(mLowerLeft, mUpperRight);
    }

private:
    AcGePoint3d mLowerLeft, mUpperRight;
    bool mZoomed = false;
};

// Flags mark the candidates while the user chooses; they go with the list.
struct FlaggedCandidates {
    std::vector<std::pair<AcGePoint3d, AcDbObjectId>> items;
    ~FlaggedCandidates() {
        if (!items.empty()) Vemk::ClearFlag();
    }
};

}  // namespace

// The route across the road at the road point, within 0.1·scale each side,
// and where it crosses; the user picks among several.
bool FindRouteAtChainage(const AcGeVector3d* normal, const AcGePoint3d* roadPoint, AcGePoint3d* wellPoint,
                         AcDbObjectId* route) {
    // With a scale of 500, h is 50: a and b lie 50 units either side of the road point along the
    // normal.
    const double h = 0.1 * Vemk::GetCtbl();
    const AcGeVector3d unit = normal->normal();
    const AcGePoint3d a = *roadPoint + h * unit, b = *roadPoint - h * unit;
    SearchView view(a, b);
    const CQvRbList filter(Vemk::BulidXlSelFilter());
    CQvSelSet set;
    AcGePoint3dArray fence;
    fence.append(a);
    fence.append(b);
    if (set.fenceSelect(fence, filter.data()) != 0) {
        acutPrintf(L"\n对应桩号值附近没有发现线路");
        return false;
    }
    AcDbObjectIdArray routes;
    set.asArray(routes);
    AcDbLine segment(a, b);
    if (routes.length() == 1) {
        if (!firstCrossing(routes[0], segment, *wellPoint)) return false;
        *route = routes[0];
        view.keep();
        return true;
    }
    FlaggedCandidates candidates;
    for (const AcDbObjectId& id : routes) {
        AcGePoint3dArray points;
        // A route whose crossings cannot be computed ends the search; every crossing of the other
        // routes becomes a flagged candidate.
        if (!RouteCrossingsInPlan(id, segment, AcDb::kOnBothOperands, points)) return false;
        for (const AcGePoint3d& p : points) {
            candidates.items.emplace_back(p, id);
            Vemk::DrawFlag(p, 0);
        }
    }
    CQvUiPrPoint pick(L"该桩号对应的线路有多条，请选择一个插入点", L"");
    // A fence that selected no route leaves no candidates, so even a picked point fails.
    if (pick.go() != kQvUiPrOk || candidates.items.empty()) return false;
    const AcGePoint3d picked = QvAcadBase::UcsToWcs(pick.value());
    auto planDistance = [&picked](const AcGePoint3d& p) { return PlanDistance(asDblArray(p), asDblArray(picked)); };
    // Strict less-than keeps the earliest of equally near candidates: distances 3, 1, 1 pick the
    // second.
    const auto* nearest = &candidates.items.front();
    for (const auto& c : candidates.items)
        if (planDistance(c.first) < planDistance(nearest->first)) nearest = &c;
    *wellPoint = nearest->first;
    *route = nearest->second;
    view.keep();
    return true;
}

bool& WellPlaceSnapsToWholeMetres() {
    static bool snap = true;
    return snap;
}

bool PlaceWellsByChainage(Vemk::WellType type) {
    AcDbObjectId centreLine;
    if (!Vemk::SelectAxis(centreLine)) return true;
    CVemkStake road(centreLine);
    if (!road.IsOk(true)) return true;
    const CQvRbList routeFilter(Vemk::BulidXlSelFilter());
    // Routes are selected afresh on each pass, so routes split by earlier placements are seen.
    for (;;) {
        QvAcadUiBase::updateScreen();
        CQvSelSet all;
        AcDbObjectIdArray routes;
        if (all.allSelect(routeFilter.data()) != 0) return false;
        all.asArray(routes);
        CWellPlaceMarker marker(routes, &road, type, WellPlaceSnapsToWholeMetres());
        CWellPlaceJig jig(&marker);
        if (!marker.OpenStakeDialog() || !jig.RunDrag()) return true;
        WellPlaceSnapsToWholeMetres() = marker.snap();
        QvAcadUiBase::updateScreen();

        // The window text is the last chainage shown or the one typed; text that is not a number
        // parses as 0.
        const double zh = std::wcstod(marker.chainageText(), nullptr);
        double first = 0, last = 0;
        road.GetStakeRange(first, last);
        // !(zh >= first) also rejects a NaN; an out-of-range chainage starts a new drag.
        if (zh > last || !(zh >= first)) {
            acutPrintf(L"\n输入的桩号超出桩号定义范围。");
            continue;
        }
        AcGePoint3d centre, onRoad;
        road.GetPointAtZh(zh, centre);
        AcGeVector3d direction;
        bool reversed = false;
        double at = 0;
        road.GetDirectionForwardZh(centre, direction, reversed, at, onRoad);
        centre = onRoad;
        // The direction turned a quarter left in plan: (1, 0, 0) gives (0, 1, 0).
        const AcGeVector3d normal(-direction.y, direction.x, 0);

        // The route the marker's last worldDraw found nearest the cursor, preferred over the fence
        // search below.
        AcDbObjectId route = marker.nearestRoute();
        AcGePoint3dArray crossings;
        if (!crossingsAcross(route, centre, normal, crossings)) return true;
        AcGePoint3d well;
        if (!crossings.isEmpty()) {
            well = crossings[0];
        } else if (!FindRouteAtChainage(&normal, &centre, &well, &route)) {
            continue;
        }
        // Keep is reached only after PlaceWellAt succeeds; a failed placement returns with the
        // edit not kept.
        CNetworkEdit edit(L"QGCreateWell");
        if (!PlaceWellAt(well, &route, &type)) return true;
        edit.Keep();
    }
}
