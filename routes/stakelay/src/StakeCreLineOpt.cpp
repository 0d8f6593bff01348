#include "StakeCreLineOpt.h"

#include <cmath>
#include <memory>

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
#include "NoCase.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKRTBase.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "ResourceScope.h"
#include "RouteMath.h"
#include "StakeCreLineDlg.h"
#include "StakeCreLineEnt.h"
#include "StakeCreLineJig.h"
#include "StakeLayResources.h"
#include "StakeShowDlg.h"
#include "VemkEntPointer.h"
#include "VemkStake.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellBlocks.h"

namespace {

using Pub = CStakeCreLinePub;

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

// What a well carries that the well put in its place keeps: its number and
// its design and natural ground ("no value" where it has none).
struct WellData {
    int number = -999999999;
    double design = -999999999;
    double natural = -999999999;
};

WellData readWellData(const AcDbObjectId& id) {
    WellData data;
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
    if (!well.object() || !well->isOpen()) return data;
    data.number = well->readBh();
    data.design = well->readSjbg();
    data.natural = well->readZrbg();
    return data;
}

// The number stays when no other well of the new well's kind carries it;
// else the well takes the next number of that kind.
void giveWellData(const AcDbObjectId& id, const WellData& data) {
    const int number = Vemk::GetFreeWellNumber(id, data.number);
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
    if (!well.object() || !well->isOpen()) return;
    if (Vemk::IsValidData(number)) well->writeBh(number);
    if (Vemk::IsValidData(data.design)) well->writeSjbg(data.design);
    if (Vemk::IsValidData(data.natural)) well->writeZrbg(data.natural);
}

}  // namespace

CStakeCreLineOpt::~CStakeCreLineOpt() { delete m_pStake; }

void CStakeCreLineOpt::Run() {
    CResourceScope resources(stakelay::stakeLayResources());
    CStakeCreLineDlg dlg;
    if (dlg.DoModal() != IDOK) return;
    for (;;) {
        dlg.GetParams(m_nLineType, m_dOffset, m_dMinCover, m_strGg, m_bExisting);
        m_placed = {};
        const bool firstRound = m_nCount == 0;
        if (firstRound) {
            if (!ChooseRoadAndSide()) return;
        } else {
            // The offset is locked: the new guide lies where the last one did.
            AcGeVector3d towards = m_vOffsetDir;
            if (!towards.isZeroLength()) towards.normalize();
            m_ptSide = m_ptMid + towards * m_dOffset;
        }
        if (!BuildGuide()) return;
        if (firstRound && !AskStartPoint()) {
            QV::Erase(m_guideId);
            return;
        }
        CStakeCreLineEnt preview(m_guideId, m_nLineType);
        preview.SetCursorPoint(CStakeCreLineJig::LastPoint());
        CStakeCreLineJig jig(&preview);
        auto* window = new CStakeShowDlg(m_pStake, &jig, acedGetAcadFrame());
        if (!window->Create()) {
            delete window;
            window = nullptr;
        }
        m_bFirstDrag = true;
        const RoundEnd end = DragLoop(jig, window);
        if (window) window->DestroyWindow();
        QV::Erase(m_guideId);
        if (end == RoundEnd::kFinished) return;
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
    m_ptF = planDistance(pick, start) - planDistance(pick, end) > 0.0001 ? end : start;
    AcArray<AcDbObjectId> wells;
    Vemk::FindWell(m_ptF, wells, 0);
    m_contWellIds.setLogicalLength(0);
    for (const AcDbObjectId& well : wells) m_contWellIds.append(well);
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
        switch (jig.drag()) {
        case AcEdJig::kNormal: PlaceSegment(preview, window); break;
        case AcEdJig::kKW1: UndoLast(); break;
        case AcEdJig::kKW2:
            if (m_nCount > 0) PlaceWellAtF();
            m_bJustReset = true;
            return RoundEnd::kReset;
        case AcEdJig::kKW3:
            if (window) {
                window->ShowWindow(SW_SHOWNA);
                window->GetDlgItem(CStakeShowDlg::IDC_ZH)->SetFocus();
            }
            break;
        default:  // Enter or Esc
            if (m_nCount > 0) PlaceWellAtF();
            return RoundEnd::kFinished;
        }
    }
}

void CStakeCreLineOpt::PlaceSegment(CStakeCreLineEnt& preview, CStakeShowDlg* window) {
    // The drag may end on the point it sampled last, without a redraw.
    if (preview.IsTyped()) {
        preview.UseTypedPoint();
        preview.ClearTyped();
    } else {
        preview.Recompute();
    }
    const AcGePoint3d start = preview.GetStartPoint(), end = preview.GetProjectedPoint();
    // A segment ending where it starts would be a route of no length.
    if (planDistance(start, end) <= Pub::kVertexTol) return;
    AcDbObjectId added;
    AcGePoint3d last;
    Pub::BuildSegmentPolyline(preview.GetVertices(), nullptr, added, last);
    if (added.isNull()) return;
    if (m_nLineType == Pub::kDuctBank) Vemk::DefPg(added, m_bExisting);
    else Vemk::DefQg(added, m_bExisting);
    {
        CVemkEntPointer<CVemkXL> route(added, AcDb::kForWrite, false);
        if (route.object() && route->isOpen()) {
            route->writeZxFt(m_dMinCover);
            route->writeGg(m_strGg);
        } else {
            traceOpenFailure();
        }
    }
    CutAtCrossings(added);
    AcGePoint3d lowerLeft, upperRight, typed;
    if (window && window->TakeEnteredZh(lowerLeft, upperRight, typed)) PanTo(lowerLeft, upperRight, typed);
    CArray<Vemk::Xltype> kinds;
    RouteKindsAt(m_ptF, AcDbObjectId(), kinds);
    const AcDbObjectId well = PlaceWell(m_ptF, m_guideId, kinds, m_placed.replacedWellIds);
    if (!well.isNull()) m_placed.wellIds.append(well);
    m_placed.startPt = m_ptF;
    m_placed.guideId = m_guideId;
    m_records.Add(m_placed);
    m_placed = {};
    m_ptF = end;
    ++m_nCount;
    m_bFirstDrag = false;
    QV::FlushAcadGraphicsQueue();
}

void CStakeCreLineOpt::CutAtCrossings(const AcDbObjectId& added) {
    m_placed = {};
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

    AcGePoint3dArray crossings;
    for (const AcDbObjectId& route : ids) {
        AcGePoint3dArray points;
        if (route == added || !Pub::GetCrossPoints(route, added, points)) continue;
        if (!CutRoute(route, points)) continue;
        m_placed.cutIds.append(route);
        crossings.append(points);
    }
    Pub::SortPointsAlongCurve(crossings, added);
    if (crossings.isEmpty()) {
        m_placed.lineIds.append(added);
    } else {
        AcDbObjectPointer<AcDbCurve> route(added, AcDb::kForRead);
        AcDbVoidPtrArray pieces;
        if (route.openStatus() == Acad::eOk) route->getSplitCurves(crossings, pieces);
        route.close();
        for (void* made : pieces) {
            std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(made));
            const AcDbObjectId id = QV::Append(piece.get());
            if (id.isNull()) continue;
            piece.release();
            m_placed.lineIds.append(id);
        }
    }
    for (const AcGePoint3d& at : crossings) {
        CArray<Vemk::Xltype> kinds;
        RouteKindsAt(at, added, kinds);
        const AcDbObjectId well = PlaceWell(at, added, kinds, m_placed.replacedWellIds);
        if (!well.isNull()) m_placed.wellIds.append(well);
    }
    if (!crossings.isEmpty()) QV::Erase(added);
    acedSetCurrentView(&view, nullptr);
}

bool CStakeCreLineOpt::CutRoute(const AcDbObjectId& routeId, const AcGePoint3dArray& points) {
    bool ductBank = false;
    double startElev = 0.0, endElev = 0.0;
    {
        CVemkEntPointer<CVemkXL> route(routeId, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) {
            traceOpenFailure();
            return false;
        }
        ductBank = route->IsKindOf(&CVemkPg::classCVemkPg);
        startElev = route->readStartElev();
        endElev = route->readEndElev();
    }
    AcDbObjectPointer<AcDbCurve> route(routeId, AcDb::kForWrite);
    if (route.openStatus() != Acad::eOk) {
        traceOpenFailure();
        return false;
    }
    AcDbVoidPtrArray pieces;
    route->getSplitCurves(points, pieces);
    double startParam = 0.0, endParam = 0.0, length = 0.0;
    route->getStartParam(startParam);
    route->getEndParam(endParam);
    route->getDistAtParam(endParam, length);
    // Elevations between the ends follow the length; an end without one
    // leaves the pieces beside it without one too.
    const bool bothElevations = Vemk::IsValidData(startElev) && Vemk::IsValidData(endElev);
    auto elevationAt = [&](const AcGePoint3d& p) {
        double along = 0.0;
        route->getDistAtPoint(p, along);
        return LineInterp(0.0, startElev, length, endElev, along);
    };
    for (int i = 0; i < pieces.length(); ++i) {
        std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(pieces[i]));
        AcGePoint3d from, to;
        piece->getStartPoint(from);
        piece->getEndPoint(to);
        const AcDbObjectId id = QV::Append(piece.get());
        if (id.isNull()) continue;
        piece.release();
        m_placed.cutPieceIds.append(id);
        // The pieces copy the route's data: with no elevation at all they are right as they are.
        if (!ductBank || (!Vemk::IsValidData(startElev) && !Vemk::IsValidData(endElev))) continue;
        CVemkEntPointer<CVemkXL> made(id, AcDb::kForWrite, false);
        if (!made.object() || !made->isOpen()) continue;
        const double none = -999999999.0;
        made->writeStartElev(bothElevations ? elevationAt(from) : (i == 0 ? startElev : none));
        made->writeEndElev(bothElevations ? elevationAt(to) : (i == pieces.length() - 1 ? endElev : none));
    }
    route->erase();
    return true;
}

AcDbObjectId CStakeCreLineOpt::PlaceWell(const AcGePoint3d& at, const AcDbObjectId& reference,
                                         const CArray<Vemk::Xltype>& kinds, AcDbObjectIdArray& replaced) {
    const CString block = Vemk::GetWellBlackName(Vemk::GetWellType(kinds));
    double rotation = 0.0;
    {
        AcDbObjectPointer<AcDbCurve> curve(reference, AcDb::kForRead);
        AcGePoint3d on;
        AcGeVector3d tangent;
        if (curve.openStatus() == Acad::eOk && curve->getClosestPointTo(at, on) == Acad::eOk &&
            curve->getFirstDeriv(on, tangent) == Acad::eOk)
            rotation = std::atan2(tangent.y, tangent.x);
    }
    AcArray<AcDbObjectId> standing;
    Vemk::FindWell(at, standing, 0);
    for (const AcDbObjectId& well : standing)
        if (cadhost::equalsNoCase(Vemk::GetBlockName(well).GetString(), block.GetString())) return AcDbObjectId();
    const WellData carried = standing.isEmpty() ? WellData() : readWellData(standing.first());
    for (const AcDbObjectId& well : standing)
        if (QV::Erase(well)) replaced.append(well);
    AcDbObjectId id;
    if (!Vemk::InsertBlk(WellBlockFile(block), block, at, rotation, Vemk::GetWellScale(), id, nullptr))
        return AcDbObjectId();
    Vemk::DefWell(id);
    giveWellData(id, carried);
    return id;
}

void CStakeCreLineOpt::PlaceWellAtF() {
    CArray<Vemk::Xltype> kinds;
    RouteKindsAt(m_ptF, AcDbObjectId(), kinds);
    AcDbObjectIdArray replaced;
    PlaceWell(m_ptF, m_guideId, kinds, replaced);
}

void CStakeCreLineOpt::RouteKindsAt(const AcGePoint3d& at, const AcDbObjectId& excluded,
                                    CArray<Vemk::Xltype>& kinds) {
    AcGePoint3d point = at;
    Vemk::PutPtInView(point);
    resbuf* filter = Vemk::BulidXlSelFilter();
    AcArray<AcDbObjectId> routes;
    Vemk::FindEntAtPoint(point, filter, Vemk::GetCtbl(), routes, -1);
    acutRelRb(filter);
    for (const AcDbObjectId& id : routes) {
        if (id == excluded) continue;
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        if (!route.object()) continue;
        if (route->IsKindOf(&CVemkPg::classCVemkPg)) kinds.Add(Vemk::PgXl);
        else if (route->IsKindOf(&CVemkQg::classCVemkQg)) kinds.Add(Vemk::QgXl);
    }
}

void CStakeCreLineOpt::PanTo(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight, const AcGePoint3d& point) {
    QvAcadUiBase::zoomWindow(QvAcadBase::UcsToWcs(lowerLeft), QvAcadBase::UcsToWcs(upperRight));
    double low[3], high[3];
    Vemk::screenpt(low, high);
    const ads_point centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    const AcGePoint3d from = QvAcadBase::WcsToUcs(point);
    const ads_point base = {from.x, from.y, from.z};
    acedCommand(RTSTR, L"-pan", RT3DPOINT, base, RT3DPOINT, centre, RTNONE);
}

void CStakeCreLineOpt::UndoLast() {
    if (m_records.IsEmpty()) return;
    const Pub::VEMK_BACKLINE_INFO last = m_records[m_records.GetUpperBound()];
    EraseAll(last.lineIds);
    EraseAll(last.wellIds);
    EraseAll(last.cutPieceIds);
    Restore(last.cutIds);
    Restore(last.replacedWellIds);
    m_ptF = last.startPt;
    m_records.RemoveAt(m_records.GetUpperBound());
    if (m_records.IsEmpty() && m_nStartMode == 0) Restore(m_contWellIds);
    --m_nCount;
    QV::FlushAcadGraphicsQueue();
}

void CStakeCreLineOpt::EraseAll(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) QV::Erase(id);
}

void CStakeCreLineOpt::Restore(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite, true);
        if (entity.openStatus() == Acad::eOk && entity->isErased()) entity->erase(false);
    }
}
