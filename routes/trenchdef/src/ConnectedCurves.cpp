#include "ConnectedCurves.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "CurveSelection.h"
#include "NetworkEdit.h"
#include "QvUiPr.h"
#include "TrenchCurveRoute.h"
#include "TrenchDefApp.h"

#include <vector>

namespace trenchdef {

namespace {

// How near a curve's end must lie to count as joined.
constexpr double kJoinTol = 0.1;

// Curves a chain goes on through; label lines are never part of it.
ArxDbgRbList chainFilter() {
    return ArxDbgRbList(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", -4, L"<NOT", 8, L"Kelvo-标注", -4, L"NOT>", 0));
}

// One curve of the walk: the curves found at its far end, and how many of
// them have been followed.
struct Step {
    AcDbObjectIdArray found;
    int next = 0;
    AcGePoint3d at;
};

// The curves joined to the curve at its end farther from `from`.
bool stepBeyond(AcDbObjectId curveId, const AcGePoint3d& from, resbuf* filter, Step& step) {
    AcGePoint3d start, end;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    // The farther end, rather than "the end unless the start is exactly
    // `from`": a curve that starts within the join tolerance goes on too.
    step.at = start.distanceTo(from) <= end.distanceTo(from) ? end : start;
    AcGePoint3d inView = step.at;
    Vemk::PutPtInView(inView);
    Vemk::FindEntAtPoint(step.at, filter, Vemk::GetCtbl(), step.found, kJoinTol);
    return true;
}

void highlight(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() == Acad::eOk) entity->highlight();
}

// The curves joined to the picked one through both its ends, in id order.
bool collectChain(AcDbObjectId pick, std::set<AcDbObjectId>& visited) {
    AcGePoint3d start, end;
    {
        AcDbObjectPointer<AcDbCurve> curve(pick, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    visited.insert(pick);
    return FollowConnectedCurve(pick, start, visited) && FollowConnectedCurve(pick, end, visited);
}

}  // namespace

bool FollowConnectedCurve(AcDbObjectId curve, const AcGePoint3d& from, std::set<AcDbObjectId>& visited) {
    const ArxDbgRbList filter = chainFilter();
    // An explicit stack instead of recursion: a chain of thousands of curves
    // is as deep, and no curve stays open while the walk goes on beyond it.
    std::vector<Step> walk(1);
    if (!stepBeyond(curve, from, filter.data(), walk.back())) return false;
    while (!walk.empty()) {
        Step& step = walk.back();
        if (step.next == step.found.length()) {
            walk.pop_back();
            continue;
        }
        const AcDbObjectId next = step.found[step.next++];
        if (!visited.insert(next).second) continue;
        const AcGePoint3d at = step.at;
        walk.emplace_back();
        if (!stepBeyond(next, at, filter.data(), walk.back())) return false;
    }
    return true;
}

void SelectConnectedCurves(const RouteParams& params) {
    AcDbObjectIdArray picked, collected;
    CQvUiPrEnt prompt(L"选择曲线：单选", nullptr);
    AdmitDefinableCurves(prompt);
    prompt.setAllowNone(true);
    for (;;) {
        const QvUiPrStatus answer = prompt.go();
        if (answer == kQvUiPrNone) break;
        if (answer != kQvUiPrOk) {
            Unhighlight(collected);
            return;
        }
        const AcDbObjectId pick = prompt.objectId();
        picked.append(pick);
        std::set<AcDbObjectId> visited;
        if (!collectChain(pick, visited)) {
            Unhighlight(collected);
            return;
        }
        for (const AcDbObjectId& id : visited) {
            if (collected.contains(id)) continue;
            collected.append(id);
            highlight(id);
        }
    }
    const AcDbObjectIdArray chosen = CheckLoopCurves(collected, picked);
    Unhighlight(chosen);
    for (const AcDbObjectId& curve : OrderCurvesForDef(chosen)) {
        CNetworkEdit edit(kCommandName);
        DefCurveRoute(curve, params);
        edit.Keep();
    }
}

}  // namespace trenchdef
