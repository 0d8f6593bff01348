/*
 * Places crossings on a chain of trench routes, either one by one or as a group stepped along the
 * chain. The first call shows the dialog and picks a trench and an optional road axis. Without a
 * road, points are picked freely in a loop. With a road, a jig previews each placement against the
 * road's stake. The function-local static BzPgJigData carries the chain, road, parameters, last
 * point and drawing between calls. After each single placement along a road, ContinuePlacement
 * queues the command again and clears m_bDlgNext, so the queued call skips the dialog and
 * continues the series. SeriesUndoGroup ends the undo group once the series stops.
 */
#include "BzLsPgCommand.h"

#include "AcApDocManager.h"
#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcEdDisplay.h"
#include "AcDbObjectPointer.h"
#include "AdsCodes.h"
#include "ArxDbgRbList.h"
#include "BzLsPgDlg.h"
#include "BzPgEnt.h"
#include "BzPgJig.h"
#include "CreateCrossing.h"
#include "CrossingResources.h"
#include "DUDIR.h"
#include "HostServices.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvSysVarKeeper.h"
#include "QvUiPr.h"
#include "ResourceScope.h"
#include "RouteMath.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkStake.h"
#include "VemkXL.h"

#include <cmath>
#include <memory>

namespace {

// The working database identifies the drawing that owns a running series.
AcDbDatabase* currentDrawing() { return acdbHostApplicationServices()->workingDatabase(); }

// Rotates a quarter turn counter-clockwise about Z; for example, (1,0,0) becomes (0,1,0).
AcGeVector3d leftTurn(AcGeVector3d v) { return v.rotateBy(M_PI / 2, AcGeVector3d::kZAxis); }

}  // namespace

// Built on first use and shared by every drawing, which is why BzLsPg compares m_pDrawing before
// continuing a series.
CBzPgJigData& BzPgJigData() {
    static CBzPgJigData data;
    return data;
}

namespace {

// The calls of one series are one undo step, as the one command the designer
// started: the first call opens an undo group, the calls it queues join it,
// and the call after which no other follows closes it, on every way out.
class SeriesUndoGroup {
public:
    SeriesUndoGroup() = default;
    // A call that queued a continuation has left m_bDlgNext false, so the group stays open for the
    // next call.
    ~SeriesUndoGroup() {
        if (BzPgJigData().m_bDlgNext) QV::UndoMGE();
    }
    SeriesUndoGroup(const SeriesUndoGroup&) = delete;
    SeriesUndoGroup& operator=(const SeriesUndoGroup&) = delete;
};

}  // namespace

void BzLsPg() {
    const Vemk::WellKindRun kinds;
    CBzPgJigData& data = BzPgJigData();
    // A queued continuation in the same drawing places the next crossing without the dialog. If
    // that fails or is cancelled, setting m_bDlgNext before the return lets the destructor of
    // series end the group.
    if (!data.m_bDlgNext && data.m_pDrawing == currentDrawing()) {
        const SeriesUndoGroup series;
        if (!ContinuePlacement()) data.m_bDlgNext = true;
        return;
    }
    // Set before the group opens, so that every early return below ends the series and its group.
    data.m_bDlgNext = true;

    QV::UndoM();
    QV::UndoMGS();
    const SeriesUndoGroup series;
    const CResourceScope resources(crossing::crossingResources());
    CBzLsPgDlg dlg(acedGetAcadFrame());
    if (dlg.DoModal() != IDOK) return;
    const stuBzPgParam param = dlg.GetParam();
    AcDbObjectId trench;
    AcGePoint3d pick;
    if (SelectTrench(trench, pick) != 3) return;
    AcDbObjectId road;
    // Free placement stores nothing in the shared data and queues no continuation, so the next
    // call shows the dialog again.
    if (!Vemk::SelectAxis(road)) {
        CXlChain chain(trench, pick);
        if (chain.IsOk()) PlaceFree(chain, param);
        return;
    }
    if (!CVemkStake(road).IsOk(true)) return;
    CXlChain chain(trench, pick);
    if (!chain.IsOk()) return;
    // These fields feed ContinuePlacement in later queued calls.
    data.m_ptLast = pick;
    data.m_chain = chain;
    data.m_road = road;
    data.m_param = param;
    data.m_pDrawing = currentDrawing();
    PlaceAlongRoad(data.m_chain, param);
}

// Returns 3 on a pick through the trench-only filter, and 0 otherwise.
int SelectTrench(AcDbObjectId& trench, AcGePoint3d& point) {
    const ArxDbgRbList filter(Vemk::BulidQgSelFilter());
    CString keywords;
    // The pick comes back in the WCS already.
    return Vemk::PickEnt(L"\n选择浅沟:", keywords, filter.data(), trench, point) == RTNORM ? 3 : 0;
}

// Without a group, the first crossing goes through ContinuePlacement, which also queues the next
// call; its result is not passed on. With a group, the jig only picks the start, and PlaceGroup
// places the whole group without queuing another call.
bool PlaceAlongRoad(CXlChain& chain, const stuBzPgParam& param) {
    if (!param.group) {
        ContinuePlacement();
        return true;
    }
    CVemkStake stake(BzPgJigData().m_road);
    if (!stake.IsOk(true)) return false;
    CBzPgEnt preview(&stake, &chain, BzPgJigData().m_ptLast, param.snap, param.length);
    CBzPgJig jig(&preview);
    AcGePoint3d point;
    AcGeVector3d direction;
    AcDbObjectId curve;
    if (!jig.DoIt() || !preview.GetResult(point, direction, curve)) return false;
    return PlaceGroup(chain, true, point, direction, param, &stake);
}

bool ContinuePlacement() {
    CBzPgJigData& data = BzPgJigData();
    CVemkStake stake(data.m_road);
    if (!stake.IsOk(true)) return false;
    AcGePoint3d point;
    AcGeVector3d direction;
    AcDbObjectId curve;
    {
        CBzPgEnt preview(&stake, &data.m_chain, data.m_ptLast, data.m_param.snap, data.m_param.length);
        CBzPgJig jig(&preview);
        if (!jig.DoIt() || !preview.GetResult(point, direction, curve)) return false;
    }
    if (!CreateCrossing(point, direction, data.m_param, curve, data.m_chain)) return false;
    data.m_ptLast = point;
    // The queued command runs after this one returns. Because m_bDlgNext is cleared below, that
    // call takes the continuation branch.
    acDocManager->sendStringToExecute(acDocManager->curDocument(), L"(bzlspg) ", /*activate=*/false,
                                      /*wrapUpInactiveDoc=*/false, /*echoString=*/false);
    data.m_bDlgNext = false;
    return true;
}

bool PlaceFree(CXlChain& chain, const stuBzPgParam& param) {
    // Held through a pointer so the OSMODE keeper can be released early, before group placement.
    auto osmode = std::make_unique<CQvSysVarKeeper>();
    int snap = 0;
    QvAcadUiBase::getSysVar(L"OSMODE", snap);
    // For example, 16391 becomes (16391 & ~16384) | 512 = 519.
    osmode->setVar(L"OSMODE", (snap & ~16384) | 512);
    for (;;) {
        CQvUiPrPoint pick(L"点取布置点", L"");
        pick.setAllowNone(true);
        if (pick.go() != kQvUiPrOk) return false;
        const AcGePoint3d point = QvAcadBase::UcsToWcs(pick.value());
        AcDbObjectId curve;
        if (!chain.FindCurveAt(point, curve)) {
            acutPrintf(L"\n选择位置无效!");
            continue;
        }
        CQvUiPrPoint aim(L"指定布置方向", L"", pick.value());
        if (aim.go() != kQvUiPrOk) return false;
        AcGeVector3d direction;
        {
            AcDbObjectPointer<AcDbCurve> opened(curve, AcDb::kForRead);
            if (opened.openStatus() != Acad::eOk || !TangentNear(*opened, point, direction)) return false;
        }
        // The crossing runs across the route at the pick, turned toward the aim point. A tangent
        // of (1,0,0) gives (0,1,0), which flips to (0,−1,0) when the aim lies below.
        direction = leftTurn(direction);
        if (direction.dotProduct(QvAcadBase::UcsToWcs(aim.value()) - point) < 0) direction = -direction;
        // Without a group, the loop keeps placing single crossings until a prompt is cancelled,
        // which returns false.
        if (param.group) {
            osmode.reset();
            return PlaceGroup(chain, false, point, direction, param, nullptr);
        }
        if (!CreateCrossing(point, direction, param, curve, chain)) return false;
    }
}

bool PlaceGroup(CXlChain& chain, bool alongRoad, const AcGePoint3d& point, const AcGeVector3d& direction,
                const stuBzPgParam& param, CVemkStake* stake) {
    double d = 0;
    if (!chain.GetDistAtPoint(point, d)) return false;
    // The group runs toward the farther end: on a chain of length 100, a start at 30 steps forward
    // and a start at 70 steps back.
    const bool forward = !(chain.GetLength() / 2 < d);
    bool flip = false;
    if (alongRoad) {
        // Along a road, the flip comes from the stake's side test at the start. In free placement,
        // it is set when the chosen direction points right of the chain's tangent.
        stake->PointIsOnLeft(point, flip);
    } else {
        AcGeVector3d tangent;
        if (!chain.GetTangentAt(point, tangent)) return false;
        flip = leftTurn(tangent).dotProduct(direction) < 0;
    }
    for (;;) {
        AcGePoint3d at;
        AcDbObjectId curve;
        if (!chain.GetPointAtDist(d, at, curve)) return false;
        AcGeVector3d across;
        {
            CVemkEntPointer<CVemkXL> route(curve, AcDb::kForRead, false);
            if (!route.object() || !route->isOpen()) return false;
            // A group never runs past a duct bank of the chain.
            if (route->IsKindOf(&CVemkPg::classCVemkPg)) return true;
            if (alongRoad) {
                bool reversed = false;
                double zh = 0;
                AcGePoint3d closest;
                // Each crossing follows the road's direction at its own point, not the chain's
                // direction.
                if (!stake->GetDirectionForwardZh(at, across, reversed, zh, closest)) return false;
            } else if (!chain.GetTangentAt(at, across)) {
                return false;
            }
        }
        across = leftTurn(across);
        if (flip) across = -across;
        if (!CreateCrossing(at, across, param, curve, chain)) return false;
        // Nothing to step by: the one crossing is the group.
        if (param.spacing <= 0) return true;
        // Going back from 70 with spacing 30 places crossings at 70, 40 and 10, then stops at −20.
        // A distance equal to 0 or to the length is still placed.
        d += forward ? param.spacing : -param.spacing;
        if (d > chain.GetLength() || d < 0) return true;
    }
}
