// "控制点定义(K)": control wells picked with typed elevations, the wells on
// the routes between each two of them interpolated by length.

#include "ControlPoints.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "ArxDbgRbList.h"
#include "QvUiPr.h"
#include "Vemk.h"
#include "WellElevShared.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kReached = 0.01;      // a far end this near the end point reaches it
constexpr double kJunctionTol = 0.1;   // paper millimetres, routes meeting at a far end
constexpr double kLastRouteTol = 0.1;  // the chain's last route passes this near the end point

// The end of the curve away from `from`: its start point, or its end point
// when the start point is `from`. False when it does not open as a curve.
bool farEndOf(AcDbObjectId route, const AcGePoint3d& from, AcGePoint3d& far, double* length = nullptr) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    far = start.isEqualTo(from) ? end : start;
    if (length) {
        double endParam = 0;
        curve->getEndParam(endParam);
        curve->getDistAtParam(endParam, *length);
    }
    return true;
}

// The routes leaving a point, in angle order.
AcDbObjectIdArray routesAt(AcGePoint3d point, double tol) {
    Vemk::PutPtInView(point);
    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    AcDbObjectIdArray routes;
    Vemk::FindEntAtPoint(point, filter.data(), Vemk::GetCtbl(), routes, tol);
    return routes;
}

// One route of the search: its far end and the routes met there.
struct SearchStep {
    AcDbObjectId route;
    AcGePoint3d far;
    AcDbObjectIdArray next;
    int index = 0;
};

enum class StepResult { kDeadEnd, kReached, kGoesOn };

StepResult takeStep(AcDbObjectId route, const AcGePoint3d& from, const AcGePoint3d& end, SearchStep& step) {
    step.route = route;
    if (!farEndOf(route, from, step.far)) return StepResult::kDeadEnd;
    if (step.far.distanceTo(end) < kReached) return StepResult::kReached;
    step.next = routesAt(step.far, kJunctionTol);
    return step.next.length() <= 1 ? StepResult::kDeadEnd : StepResult::kGoesOn;
}

struct ControlPoint {
    AcDbObjectId id;
    AcGePoint3d at;
};

enum class PickResult { kPicked, kNoBlock, kNoElevation, kNoWell };

// The picked block's insertion point and the typed elevation, written to it
// at once.
PickResult takeControlPoint(WellElevKind kind, AcDbObjectId id, std::vector<ControlPoint>& points) {
    ControlPoint point{id, AcGePoint3d()};
    {
        AcDbObjectPointer<AcDbBlockReference> block(id, AcDb::kForRead);
        if (block.openStatus() != Acad::eOk) return PickResult::kNoBlock;
        point.at = block->position();
    }
    // Without a number nothing is written: a zero would become the control
    // point's elevation.
    double elevation = 0;
    if (!AskGroundElevation(elevation)) return PickResult::kNoElevation;
    if (!WriteWellElev(kind, id, elevation)) return PickResult::kNoWell;
    points.push_back(point);
    return PickResult::kPicked;
}

// A block reference picked at the prompt; false on Enter, Esc or nothing.
bool pickBlock(const wchar_t* prompt, AcDbObjectId& id) {
    CQvUiPrEnt pick(prompt, L"");
    pick.addAllowedClass(AcDbBlockReference::desc(), false);
    pick.setAllowNone(true);
    if (pick.go() != kQvUiPrOk) return false;
    id = pick.objectId();
    return true;
}

}  // namespace

void SearchRouteChain(AcDbObjectId route, const AcGePoint3d& from, std::set<AcDbObjectId>& visited,
                      AcDbObjectIdArray& chain, const AcGePoint3d& end, bool& found) {
    chain.setLogicalLength(0);
    std::vector<SearchStep> path(1);
    switch (takeStep(route, from, end, path.back())) {
    case StepResult::kReached:
        chain.append(route);
        found = true;
        return;
    case StepResult::kDeadEnd:
        return;
    case StepResult::kGoesOn:
        break;
    }
    while (!path.empty()) {
        SearchStep& top = path.back();
        if (top.index >= top.next.length()) {
            path.pop_back();
            continue;
        }
        const AcDbObjectId next = top.next[top.index++];
        if (!visited.insert(next).second) continue;
        SearchStep step;
        const StepResult result = takeStep(next, top.far, end, step);
        if (result == StepResult::kReached) {
            chain.append(next);
            for (auto it = path.rbegin(); it != path.rend(); ++it) chain.append(it->route);
            found = true;
            return;
        }
        if (result == StepResult::kGoesOn) path.push_back(std::move(step));
    }
}

bool FindControlChain(const AcGePoint3d& start, const AcGePoint3d& end, std::map<double, AcDbObjectId>& wells) {
    AcDbObjectIdArray chain;
    bool found = false;
    for (const AcDbObjectId& route : routesAt(start, -1)) {
        std::set<AcDbObjectId> visited{route};
        SearchRouteChain(route, start, visited, chain, end, found);
        if (found) break;
    }
    if (!found) {
        acutPrintf(L"两点间没有连接的线路\n");
        return false;
    }
    {
        AcDbObjectPointer<AcDbCurve> last(chain[0], AcDb::kForRead);
        AcGePoint3d closest;
        if (last.openStatus() != Acad::eOk || last->getClosestPointTo(end, closest, false) != Acad::eOk ||
            closest.distanceTo(end) > kLastRouteTol)
            return false;
    }
    AcGePoint3d current = end;
    double along = 0;
    for (const AcDbObjectId& route : chain) {
        AcGePoint3d far;
        double length = 0;
        if (!farEndOf(route, current, far, &length)) return false;
        along += length;
        Vemk::PutPtInView(far);
        AcDbObjectIdArray found;
        if (!Vemk::FindWell(far, found, -1) || found.length() != 1) return false;
        wells.emplace(along, found[0]);
        current = far;
    }
    return true;
}

void InterpolateAlongChain(WellElevKind kind, AcDbObjectId startWell, AcDbObjectId endWell,
                           const std::map<double, AcDbObjectId>& wells) {
    double startElevation = 0, endElevation = 0;
    if (wells.empty() || !ReadWellElev(kind, startWell, startElevation) || !ReadWellElev(kind, endWell, endElevation))
        return;
    const double total = wells.rbegin()->first;
    for (const auto& [along, well] : wells) {
        const double elevation = std::fabs(total) < 0.00001
                                     ? endElevation
                                     : ((total - along) * endElevation + along * startElevation) / total;
        WriteWellElev(kind, well, elevation);
    }
}

void ElevByControlPoints(WellElevKind kind) {
    std::vector<ControlPoint> points;
    AcDbObjectId id;
    if (!pickBlock(L"选择第一控制点 或[回车返回]", id)) return;
    if (takeControlPoint(kind, id, points) != PickResult::kPicked) return;
    while (pickBlock(L"依次选择后续各控制点 或[空选或回车返回]", id)) {
        const PickResult result = takeControlPoint(kind, id, points);
        if (result == PickResult::kNoWell) return;
        if (result != PickResult::kPicked) break;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        std::map<double, AcDbObjectId> wells;
        if (!FindControlChain(points[i].at, points[i + 1].at, wells)) return;
        InterpolateAlongChain(kind, points[i].id, points[i + 1].id, wells);
    }
}
