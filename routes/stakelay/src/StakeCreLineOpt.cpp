/*
 * Runs the route-laying command in rounds: each round reads the dialog, builds a guide curve
 * offset from the road's stake line, and drags segments along it until Enter, Esc or S. Run owns
 * the round loop, DragLoop owns the keyword loop, and PlaceSegment turns one accepted drag into a
 * route, its cuts and its wells inside one CNetworkEdit. m_ptF, m_nCount and m_records carry
 * across rounds: each kept segment pushes its start and moves m_ptF to its end, and UndoLast pops
 * them. The guide is erased at the end of every round and rebuilt in the next.
 */
#include "StakeCreLineOpt.h"

#include <cmath>
#include <vector>

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AcEdScreen.h"
#include "AcEdView.h"
#include "ArxDbgUiPrPoint.h"
#include "DUDIR.h"
#include "HostServices.h"
#include "NetworkEdit.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKRTBase.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "ResourceScope.h"
#include "RouteSplit.h"
#include "RouteMath.h"
#include "StakeCreLineDlg.h"
#include "StakeCreLineEnt.h"
#include "StakeCreLineJig.h"
#include "StakeLayResources.h"
#include "StakeShowDlg.h"
#include "VemkEntPointer.h"
#include "VemkStake.h"
#include "VemkXL.h"
#include "WellBlocks.h"

namespace {

using Pub = CStakeCreLinePub;

// How the network's messages name the command.
constexpr const wchar_t* kCommandName = L"qgzhbx";

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    return PlanDistance(pa, pb);
}

AcGePoint3d closestOn(const AcDbObjectId& curveId, const AcGePoint3d& point) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    AcGePoint3d closest = point;
    if (curve.openStatus() == Acad::eOk) curve->getClosestPointTo(point, closest);
    return closest;
}

// A route that cannot be opened is left as it is; the trace says so.
void traceOpenFailure() { QvKRTBase::DebugTrace(L"打开实体失败!"); }

}  // namespace

CStakeCreLineOpt::~CStakeCreLineOpt() { delete m_pStake; }

void CStakeCreLineOpt::Run() {
    CResourceScope resources(stakelay::stakeLayResources());
    CStakeCreLineDlg dlg;
    if (dlg.DoModal() != IDOK) return;
    for (;;) {
        dlg.GetParams(m_nLineType, m_dOffset, m_dMinCover, m_strGg, m_bExisting);
        // This depends on m_nCount, not on the round number: an S after every segment was undone
        // asks for the road and the side again.
        const bool firstRound = m_nCount == 0;
        if (firstRound) {
            if (!ChooseRoadAndSide()) return;
        } else {
            // The offset is locked: the new guide lies where the last one did.
            AcGeVector3d towards = m_vOffsetDir;
            if (!towards.isZeroLength()) towards.normalize();
            // Example: the direction (3,4) normalizes to (0.6,0.8); with offset 7 and the middle
            // at (0,0), the side point is (4.2,5.6). A zero direction leaves the side point on the
            // middle.
            m_ptSide = m_ptMid + towards * m_dOffset;
        }
        if (!BuildGuide()) return;
        // Only the first round asks for a start; later rounds go on from m_ptF, the end of the
        // last kept segment.
        if (firstRound && !AskStartPoint()) {
            QV::Erase(m_guideId);
            return;
        }
        CStakeCreLineEnt preview(m_guideId, m_nLineType);
        preview.SetCursorPoint(CStakeCreLineJig::LastPoint());
        CStakeCreLineJig jig(&preview);
        auto* window = new CStakeShowDlg(m_pStake, &jig, acedGetAcadFrame());
        // Without the chainage window the drag still runs, because DragLoop, the preview and
        // PlaceSegment all accept a null window.
        if (!window->Create()) {
            delete window;
            window = nullptr;
        }
        m_bFirstDrag = true;
        const RoundEnd end = DragLoop(jig, window);
        if (window) window->DestroyWindow();
        QV::Erase(m_guideId);
        if (end == RoundEnd::kFinished) return;
        // After an S, the dialog comes back with m_bLockMidDist set, and cancelling it ends the
        // command.
        dlg.m_bLockMidDist = true;
        if (dlg.DoModal() != IDOK) return;
    }
}

bool CStakeCreLineOpt::ChooseRoadAndSide() {
    AcDbObjectId axis;
    if (!Vemk::SelectAxis(axis)) return false;
    delete m_pStake;
    m_pStake = new CVemkStake(axis);
    if (!m_pStake->IsOk(true)) return false;
    double first = 0.0, last = 0.0;
    m_pStake->GetStakeRange(first, last);
    // The middle of the stake range; e.g. chainages 0 to 500 give the point at 250.
    m_pStake->GetPointAtZh((first + last) / 2, m_ptMid);

    ArxDbgUiPrPoint side(kSidePrompt, nullptr);
    side.setBasePt(QvAcadBase::WcsToUcs(m_ptMid));
    for (;;) {
        const ArxDbgUiPrBase::Status status = side.go();
        if (status == ArxDbgUiPrBase::kOk) break;
        if (status == ArxDbgUiPrBase::kCancel) return false;
    }
    m_ptSide = QvAcadBase::UcsToWcs(side.value());

    acedInitGet(0, L"X");
    ACHAR keyword[64] = {};
    const int answer = acedGetKword(kStartModePrompt, keyword, 64);
    // Enter chooses a new start (1); the keyword X, returned as RTNORM, chooses continuing a route
    // (0); anything else ends the command.
    if (answer == RTNONE) m_nStartMode = 1;
    else if (answer == RTNORM) m_nStartMode = 0;
    else return false;
    return true;
}

bool CStakeCreLineOpt::BuildGuide() {
    if (!Pub::BuildGuideCurve(*m_pStake, m_ptSide, m_dOffset, m_guideId)) {
        acutPrintf(kNoGuide);
        return false;
    }
    AcDbObjectPointer<AcDbCurve> guide(m_guideId, AcDb::kForWrite);
    if (guide.openStatus() != Acad::eOk) return true;
    guide->setColorIndex(5);
    // The direction from the road's middle to the guide is taken in the first round only, so that
    // later rounds place their side point the same way.
    if (m_nCount == 0) {
        AcGePoint3d nearest;
        guide->getClosestPointTo(m_ptMid, nearest);
        m_vOffsetDir = nearest - m_ptMid;
    }
    return true;
}

bool CStakeCreLineOpt::AskStartPoint() {
    if (m_nStartMode == 0) return AskContinuedRoute();
    AcGePoint3d point;
    if (!AskNewStart(point)) return false;
    m_ptF = closestOn(m_guideId, point);
    return true;
}

// Enter picks a point, converted from UCS to WCS. S asks for a chainage in the stake range: Enter
// takes the first chainage, and a value out of range or without a point, e.g. 600 in 0 to 500, is
// asked for again.
bool CStakeCreLineOpt::AskNewStart(AcGePoint3d& point) {
    acedInitGet(0, L"S");
    ACHAR keyword[64] = {};
    const int answer = acedGetKword(kStartPrompt, keyword, 64);
    if (answer == RTNONE) {
        ads_point picked;
        if (acedGetPoint(nullptr, kStartPointPrompt, picked) != RTNORM) return false;
        point = QvAcadBase::UcsToWcs(asPnt3d(picked));
        return true;
    }
    if (answer != RTNORM) return false;
    double first = 0.0, last = 0.0;
    m_pStake->GetStakeRange(first, last);
    CString prompt;
    prompt.Format(kZhPrompt, first, last);
    for (;;) {
        double zh = first;
        const int typed = acedGetReal(prompt, &zh);
        if (typed == RTNONE) zh = first;
        else if (typed != RTNORM) return false;
        if (zh >= first && zh <= last && m_pStake->GetPointAtZh(zh, point)) return true;
    }
}

bool CStakeCreLineOpt::AskContinuedRoute() {
    resbuf* filter = Vemk::BulidXlSelFilter();
    CQvUiPrEnt prompt(kRoutePrompt, L"", filter);
    acutRelRb(filter);
    if (prompt.go() != kQvUiPrOk) {
        acutPrintf(kNoRoute);
        return false;
    }
    AcDbObjectPointer<AcDbCurve> route(prompt.objectId(), AcDb::kForRead);
    if (route.openStatus() != Acad::eOk) {
        traceOpenFailure();
        acutPrintf(kNoRoute);
        return false;
    }
    AcGePoint3d start, end;
    route->getStartPoint(start);
    route->getEndPoint(end);
    route.close();
    const AcGePoint3d pick = QvAcadBase::UcsToWcs(prompt.pickPoint());
    // The route end nearer the pick becomes F, and the end is chosen only when it is closer by
    // more than 0.0001; e.g. a pick 3 from the start and 10 from the end gives the start, and a
    // tie also gives the start.
    m_ptF = planDistance(pick, start) - planDistance(pick, end) > 0.0001 ? end : start;
    // DragLoop uses this to decide whether the first segment is a chord to the guide.
    m_bOnGuide = Pub::IsPointOnCurve(m_ptF, m_guideId);
    return true;
}

CStakeCreLineOpt::RoundEnd CStakeCreLineOpt::DragLoop(CStakeCreLineJig& jig, CStakeShowDlg* window) {
    CStakeCreLineEnt& preview = *jig.GetEntity();
    for (;;) {
        jig.setDispPrompt(kDragPrompt);
        // A continuation from off the guide starts with the chord to it.
        const bool straight =
            (m_nCount > 0 && m_bFirstDrag && !m_bJustReset) || (m_nStartMode == 0 && m_nCount == 0 && !m_bOnGuide);
        m_bJustReset = false;
        preview.SetStartPoint(m_ptF);
        preview.SetShowDlg(window);
        preview.SetStake(m_pStake);
        preview.SetStraight(straight);
        preview.ClearTyped();
        // kKW1 undoes, kKW2 resets through the dialog and kKW3 opens the chainage entry; a placed
        // segment, an undo and an A all go back to dragging.
        switch (jig.drag()) {
        case AcEdJig::kNormal: PlaceSegment(preview, window); break;
        case AcEdJig::kKW1: UndoLast(); break;
        case AcEdJig::kKW2:
            m_bJustReset = true;
            return RoundEnd::kReset;
        case AcEdJig::kKW3:
            if (window) {
                window->ShowWindow(SW_SHOWNA);
                window->GetDlgItem(CStakeShowDlg::IDC_ZH)->SetFocus();
            }
            break;
        default:  // Enter or Esc
            return RoundEnd::kFinished;
        }
    }
}

void CStakeCreLineOpt::PlaceSegment(CStakeCreLineEnt& preview, CStakeShowDlg* window) {
    // The drag may end on the point it sampled last, without a redraw.
    if (preview.IsTyped()) {
        // UseTypedPoint replaces the cursor and recomputes, so either way the vertices match the
        // final point before they are read.
        preview.UseTypedPoint();
        preview.ClearTyped();
    } else {
        preview.Recompute();
    }
    const AcGePoint3d start = preview.GetStartPoint(), end = preview.GetProjectedPoint();
    // An end within reach of a well or a route goes onto it: the route ends
    // in that well, or cuts that route where it ends, rather than a step beside.
    const AcGePoint3d startWell = SnapToNetwork(start), endWell = SnapToNetwork(end);
    // A segment ending where it starts would be a route of no length.
    if (planDistance(startWell, endWell) <= Pub::kVertexTol) return;
    // Everything from here to Keep is one network edit named by kCommandName; when Keep returns
    // false, m_ptF, m_nCount and m_records stay as they were.
    CNetworkEdit edit(kCommandName);
    AcDbObjectId added;
    AcGePoint3d last;
    // With no draw context the polyline is appended to the drawing: red, dashed where that
    // linetype exists, width 1. added stays null when appending fails or there are fewer than two
    // vertices.
    Pub::BuildSegmentPolyline(preview.GetVertices(), nullptr, added, last);
    if (added.isNull()) return;
    // Only an end that the snap moved is passed; an unmoved end goes as null.
    MoveRouteEnds(added, startWell.isEqualTo(start) ? nullptr : &startWell, endWell.isEqualTo(end) ? nullptr : &endWell);
    if (m_nLineType == Pub::kDuctBank) Vemk::DefPg(added, m_bExisting);
    else Vemk::DefQg(added, m_bExisting);
    {
        // The braces end the write pointer before CutAtCrossings opens and splits the route.
        CVemkEntPointer<CVemkXL> route(added, AcDb::kForWrite, false);
        if (route.object() && route->isOpen()) {
            route->writeZxFt(m_dMinCover);
            route->writeGg(m_strGg);
        } else {
            traceOpenFailure();
        }
    }
    CutAtCrossings(added, startWell, endWell);
    AcGePoint3d lowerLeft, upperRight, typed;
    if (window && window->TakeEnteredZh(lowerLeft, upperRight, typed)) PanTo(lowerLeft, upperRight, typed);
    // Both ends in their wells at once: the next segment's start turns the
    // end's well the kind the two routes then call for.
    for (const AcGePoint3d& at : {startWell, endWell}) PlaceWell(at, PlanTangentAngle(m_guideId, at), RouteKindsAt(at));
    if (!edit.Keep()) return;
    // Example: a segment from F0 to E1 pushes F0 and makes E1 the next start, so UndoLast can
    // return to F0.
    m_records.Add(m_ptF);
    m_ptF = endWell;
    ++m_nCount;
    m_bFirstDrag = false;
    QV::FlushAcadGraphicsQueue();
}

// Saves the current view, zooms to the new route's extents while every route is selected and cut,
// and restores the saved view at the end.
void CStakeCreLineOpt::CutAtCrossings(const AcDbObjectId& added, const AcGePoint3d& start, const AcGePoint3d& end) {
    AcDbViewTableRecord view;
    QvAcadUiBase::getCurrentView(view);
    {
        AcDbObjectPointer<AcDbCurve> route(added, AcDb::kForRead);
        AcDbExtents extents;
        if (route.openStatus() == Acad::eOk && route->getGeomExtents(extents) == Acad::eOk)
            QvAcadUiBase::zoomExtents(extents.minPoint(), extents.maxPoint());
    }
    CQvSelSet routes;
    resbuf* filter = Vemk::BulidXlSelFilter();
    routes.allSelect(filter);
    acutRelRb(filter);
    AcDbObjectIdArray ids;
    routes.asArray(ids);

    // Where the new route crosses each route; then every crossing in order
    // along the new route, each a junction: one within reach of a well, of
    // the segment's ends or of a crossing before it is made there.
    std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>> crossed;
    AcGePoint3dArray along;
    for (const AcDbObjectId& route : ids) {
        AcGePoint3dArray points;
        if (route == added || !Pub::GetCrossPoints(route, added, points)) continue;
        crossed.emplace_back(route, points);
        along.append(points);
    }
    // The crossings are ordered along the new route by parameter; a point whose parameter cannot
    // be found is dropped.
    Pub::SortPointsAlongCurve(along, added);
    AcGePoint3dArray ends;
    ends.append(start);
    ends.append(end);
    JunctionPlaces junctions(ends);
    AcGePoint3dArray cuts;
    // One junction is added per sorted crossing, so cuts[i] belongs to along[i].
    for (const AcGePoint3d& at : along) cuts.append(junctions.Take(at));
    // A crossing's junction: that of the crossing sorted nearest it.
    auto junctionOf = [&](const AcGePoint3d& p) {
        // This is a plain nearest search over along; e.g. a crossing equal to along[1] returns
        // cuts[1]. Each crossed route is therefore split at the junctions, not at its raw
        // crossings.
        int nearest = 0;
        for (int i = 1; i < along.length(); ++i)
            if (along[i].distanceTo(p) < along[nearest].distanceTo(p)) nearest = i;
        return cuts[nearest];
    };
    for (const auto& [route, points] : crossed) {
        AcGePoint3dArray at;
        for (const AcGePoint3d& p : points) at.append(junctionOf(p));
        AcDbObjectIdArray pieces;
        // A route that fails to split is traced, and the remaining routes are still cut.
        if (!SplitRouteAtPoints(route, at, pieces)) traceOpenFailure();
    }
    // A well it passes within reach is a junction too: the route is cut
    // there and bent into it, rather than run through it.
    {
        AcDbObjectPointer<AcDbCurve> curve(added, AcDb::kForRead);
        if (curve.openStatus() == Acad::eOk) cuts.append(WellsPassed(*curve, ends));
    }
    // Each well turns along the new route, taken before the route is cut.
    std::vector<double> rotations;
    // rotations[i] belongs to cuts[i], and the placing loop below pairs them by the same index.
    for (const AcGePoint3d& at : cuts) rotations.push_back(PlanTangentAngle(added, at));
    AcDbObjectIdArray pieces;
    if (!cuts.isEmpty()) SplitRouteAtPoints(added, cuts, pieces);
    for (int i = 0; i < cuts.length(); ++i) PlaceWell(cuts[i], rotations[i], RouteKindsAt(cuts[i]));
    acedSetCurrentView(&view, nullptr);
}

void CStakeCreLineOpt::PlaceWell(const AcGePoint3d& at, double rotation, const CArray<Vemk::Xltype>& kinds) {
    const Vemk::WellType type = Vemk::GetWellType(kinds);
    AcArray<AcDbObjectId> standing;
    // When a well is found at the point, only the first one is switched, and it is given the new
    // rotation.
    Vemk::FindWell(at, standing, 0);
    if (!standing.isEmpty()) {
        // The well standing there becomes one of the kind in its place: it
        // keeps its number, ground and labels.
        bool changed = false;
        SwitchWellBlock(standing.first(), type, changed, &rotation);
        return;
    }
    const CString block = Vemk::GetWellBlackName(type);
    AcDbObjectId id;
    if (Vemk::InsertBlk(WellBlockFile(block), block, at, rotation, Vemk::GetWellScale(), id, nullptr))
        Vemk::DefWell(id);
}

void CStakeCreLineOpt::PanTo(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight, const AcGePoint3d& point) {
    QvAcadUiBase::zoomWindow(QvAcadBase::UcsToWcs(lowerLeft), QvAcadBase::UcsToWcs(upperRight));
    double low[3], high[3];
    Vemk::screenpt(low, high);
    // The screen centre is the mean of the two points screenpt gives; e.g. (0,0,0) and (100,60,0)
    // give (50,30,0).
    const ads_point centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    const AcGePoint3d from = QvAcadBase::WcsToUcs(point);
    const ads_point base = {from.x, from.y, from.z};
    // The host's -pan moves the typed point, given in UCS as the command takes it, onto that
    // centre.
    acedCommand(RTSTR, L"-pan", RT3DPOINT, base, RT3DPOINT, centre, RTNONE);
}

void CStakeCreLineOpt::UndoLast() {
    if (m_records.IsEmpty()) return;
    // Back to where the segment's edit began, as the host's U goes.
    CNetworkEdit::TakeBackLast();
    // Example: records F0 and E1 with m_ptF at E2 leave record F0 and put m_ptF at E1.
    m_ptF = m_records[m_records.GetUpperBound()];
    m_records.RemoveAt(m_records.GetUpperBound());
    --m_nCount;
    QV::FlushAcadGraphicsQueue();
}
