/*
 * Turns a chosen run of wells and the routes between them into section data, then checks and
 * completes that data before drawing. CGetData reads wells into CDmJd nodes, routes into CDmGd
 * segments and sampled route lengths, asking the IZhStrategy for every zh value. Any Progress call
 * that returns false makes every extraction loop stop and return 0. CNeatenDmData then walks each
 * CDmGx pipe of a filled stuDmData, segment by segment, and rejects missing zh values, elevations,
 * lengths or a broken drawing order.
 */
#include "DmGetData.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "ArxDbgRbList.h"
#include "DmCtData.h"
#include "DmPlanGeometry.h"
#include "DmSampling.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkEntPointer.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

stuDmPubParam& pub() { return *GetDmCtData()->GetPubParam(); }

// A zero result from the print call makes every caller drop its work and return 0 at once.
bool Progress(const wchar_t* text) { return Vemk::PrintProcessAndCheckEcs(text, 1) != 0; }

bool Contains(const AcDbObjectIdArray& ids, const AcDbObjectId& id) {
    for (int i = 0; i < ids.length(); ++i) {
        if (ids[i] == id) return true;
    }
    return false;
}

// A well number as "%d", empty when it is not a value.
CString NumberText(int number) {
    CString text;
    if (Vemk::IsValidData(number)) text.Format(L"%d", number);
    return text;
}

CString WellNumber(const AcDbObjectId& well) {
    std::unique_ptr<CVemkWell> open(OpenWellById(well));
    return open ? NumberText(open->readBh()) : CString();
}

// A route leaves an end well as a branch, not running on within 30° of
// straight.
bool IsBranchAngle(double angle) {
    // Angles are in radians and both ends of each range count. For example, π/2 (90°) lies in the
    // first range and is a branch, while 170° (about 2.97) lies in neither range and counts as
    // running straight on.
    return (angle >= kPi / 6 && angle <= 5 * kPi / 6) || (angle >= 7 * kPi / 6 && angle <= 11 * kPi / 6);
}

bool IsDuctBank(const CVemkXL& route) { return route.IsKindOf(CVemkPg::GetThisClass()); }

}  // namespace

// ---- CGetData

CGetData::CGetData(const AcDbObjectIdArray& routes, const AcDbObjectIdArray& wells, IZhStrategy* strategy)
    : m_arrRoutes(routes), m_arrWells(wells), m_pStrategy(strategy) {
    const stuDmPubParam& param = pub();
    if (param.bNoStakeLine == 0) m_roadChain.Init(param.arrStakeLineIds, param.ptRef);
}

// The scope ends the opened well's lifetime before the strategy queries the same id. Returns false
// only when the well cannot be opened.
bool CGetData::FillJd(const AcDbObjectId& well, CDmJd& node) {
    {
        std::unique_ptr<CVemkWell> open(OpenWellById(well));
        if (!open) return false;
        SayRefusedElevations(*open);
        node.SetEnt(*open);
        node.pEnt->SetBlockName(open->readBlockName());
        node.pEnt->SetBh(open->readBh());
        node.pEnt->SetZrbg(open->readZrbg());
        node.pEnt->SetSjbg(open->readSjbg());
        node.pEnt->SetInstPoint(open->readInstPoint());
    }
    AcGePoint3d point = node.pEnt->GetInstPoint();
    Vemk::PutPtInView(point);
    const Vemk::WellType type = Vemk::GetWellType(well);
    node.pEnt->SetType(type);
    double spare = kDmNoValue;
    m_pStrategy->ReservedQuery2(well, spare);  // answers nothing the model keeps
    double roadZh = kDmNoValue;
    // On failure the value is reset, so a partial write by the strategy never reaches the node.
    if (!m_pStrategy->GetWellRoadZh(well, roadZh)) roadZh = kDmNoValue;
    node.pEnt->SetZh(roadZh);
    double zh = kDmNoValue;
    node.dZh = m_pStrategy->GetWellZh(well, zh, 1) ? zh : kDmNoValue;
    node.strWellName = Vemk::GetWellName(type);
    node.stuCompute = Vemk::stuWellCompute();
    CArray<Vemk::Xltype> kinds;
    CStringArray specs;
    Vemk::GetWellLinkInfo(well, kinds, specs);
    // When no spec matches the well's type and links, fixed sizes are used and the message reports
    // those same numbers.
    if (!Vemk::GetWellComputeParam(type, kinds, specs, node.stuCompute)) {
        node.stuCompute = Vemk::stuWellCompute{1.53, 1.33, 0.2, 1.68, 1.69};
        Vemk::NoteNoWellGg(type, L"按开挖深度1.53、井深1.33、集水坑深0.2、井宽1.68、井长1.69米画纵断面");
    }
    return true;
}

// Well k lies between routes k-1 and k. Each route at the well that is not in m_arrRoutes becomes
// a branch. At the first or last well, a route running near straight on is returned as extension
// instead; if there are several, the last one wins.
void CGetData::CollectSubGds(int k, CDmJd& node, double size, AcDbObjectId& extension) {
    // Reset so that the caller sees a null id when no extension is found.
    extension = AcDbObjectId();
    const int n = m_arrRoutes.length();
    if (n == 0) return;
    AcGePoint3d point = node.pEnt->GetInstPoint();
    AcArray<AcDbObjectId> edges;
    Vemk::GetAdjacentEdges(point, edges, ArxDbgRbList(Vemk::BulidXlSelFilter()));
    for (int e = 0; e < edges.length(); ++e) {
        const AcDbObjectId& route = edges[e];
        if (Contains(m_arrRoutes, route)) continue;
        const bool inner = k > 0 && k < n;
        const AcDbObjectId& along = inner ? m_arrRoutes[k - 1] : (k == 0 ? m_arrRoutes[0] : m_arrRoutes[n - 1]);
        const double angle = GetAngleBetweenCurves(point, route, along, true);
        if (!inner && !IsBranchAngle(angle)) {
            extension = route;
            continue;
        }
        CDmSubGd branch;
        branch.dAngle = angle;
        FillSubGd(route, point, size, branch);
        // The reference route runs away from the first well but toward the others, so the side
        // test flips. A branch at π/2 is on the other side at the first well but not at an inner
        // one.
        branch.bOtherSide = k == 0 ? angle <= kPi : angle > kPi;
        node.vecSubGd.push_back(branch);
    }
}

// Returns early, leaving the branch unfilled, when the route cannot be opened. strBh is set only
// when both route ends find a well, e.g. "12-15".
void CGetData::FillSubGd(const AcDbObjectId& route, const AcGePoint3d& wellPt, double size, CDmSubGd& branch) {
    AcGePoint3d nearEnd;
    AcGePoint3d farEnd;
    double nearElev = kDmNoValue;
    double farElev = kDmNoValue;
    {
        CVemkEntPointer<CVemkXL> open(route, AcDb::kForRead, false);
        if (!open.object() || !open->isOpen()) return;
        SayRefusedElevations(*open.object());
        branch.SetEnt(*open.object());
        branch.pEnt->SetGg(open->readGg());
        branch.pEnt->SetLong(open->readLong());
        open->readElevs(wellPt, nearElev, farElev);
        nearEnd = open->readClosestPoint(wellPt);
        farEnd = open->readOtherPoint(wellPt);
    }
    branch.dNearElev = nearElev;
    branch.bRising = farElev >= nearElev;

    resbuf* wells = Vemk::BulidWellSelFilter();
    AcDbObjectId nearWell;
    AcDbObjectId farWell;
    if (GetVertexAtPoint(nearEnd, nearWell, wells, size, 1.5) && GetVertexAtPoint(farEnd, farWell, wells, size, 1.5))
        branch.strBh = WellNumber(nearWell) + L"-" + WellNumber(farWell);
    if (wells) acutRelRb(wells);

    // Without both elevations, or along a route of no length, the branch
    // has no slope rather than a meaningless one.
    const double length = branch.pEnt->GetLong();
    // Example: near 10.0, far 10.5 and length 25 give a slope of 0.02.
    if (Vemk::IsValidData(nearElev) && Vemk::IsValidData(farElev) && Vemk::IsValidData(length) &&
        std::fabs(length) > 1e-9)
        branch.dSlope = (farElev - nearElev) / length;

    if (!m_roadChain.IsOk()) return;
    stuDmClosestPt road;
    if (!m_roadChain.GetClosestPt(wellPt, road)) return;
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    AcGePoint3d onCurve;
    AcGeVector3d away;
    AcGePoint3d start;
    if (curve->getClosestPointTo(wellPt, onCurve, false) != Acad::eOk ||
        curve->getFirstDeriv(onCurve, away) != Acad::eOk || curve->getStartPoint(start) != Acad::eOk)
        return;
    // The derivative follows the curve's own direction; it is flipped unless the curve starts at
    // the well end, so it always points away from the well.
    if (!start.isEqualTo(nearEnd)) away.negate();
    away.z = 0;
    AcGeVector3d along = road.vDir;
    along.z = 0;
    if (away.isZeroLength() || along.isZeroLength()) return;
    // Measured counterclockwise in plan. With the road along +X, a branch along +Y gives π/2 and
    // side 0, and a branch along -Y gives 3π/2 and side 1.
    const double angle = along.angleTo(away, AcGeVector3d::kZAxis);
    branch.nSide = angle <= kPi ? 0 : 1;
}

// m_elevationsSaid keeps the report to once per object for the life of this CGetData, however many
// wells and routes open it.
void CGetData::SayRefusedElevations(const CVemkEnt& ent) {
    AcDbObject* object = ent.getObject();
    if (object && m_elevationsSaid.insert(object->objectId()).second) vemk::SayElevationsOutOfRange(object);
}

// Works in three passes: nodes and end extensions, then the angle at each well, then pipe
// elevations. Returns 1 on success; on 0, nodes may still hold the wells filled before the
// failure.
int CGetData::GetJdData(std::vector<CDmJd>& nodes, double size) {
    nodes.clear();
    if (!StrategyOk() || m_arrWells.isEmpty()) return 0;
    const int last = m_arrWells.length() - 1;
    AcDbObjectId firstExtension;
    AcDbObjectId lastExtension;
    for (int i = 0; i <= last; ++i) {
        if (!Progress(L"提取井类数据...")) return 0;
        CDmJd node;
        if (!FillJd(m_arrWells[i], node)) return 0;
        AcDbObjectId extension;
        CollectSubGds(i, node, size, extension);
        if (!extension.isNull() && (i == 0 || i == last)) {
            (i == 0 ? firstExtension : lastExtension) = extension;
            node.nEndLink = 1;
        }
        nodes.push_back(node);
    }

    const int n = m_arrRoutes.length();
    // The first well pairs route 0 with its extension and the last well pairs its extension with
    // the last route. An inner well pairs its two routes; if either id is missing the angle is
    // kDmNoValue.
    for (int i = 0; i <= last; ++i) {
        if (!Progress(L"计算管道夹角...")) return 0;
        AcDbObjectId a;
        AcDbObjectId b;
        if (i == 0) {
            if (n > 0) a = m_arrRoutes[0];
            b = firstExtension;
        } else if (i == last) {
            a = lastExtension;
            if (n > 0) b = m_arrRoutes[n - 1];
        } else if (i < n) {
            a = m_arrRoutes[i];
            b = m_arrRoutes[i - 1];
        }
        nodes[i].dAngle = a.isNull() || b.isNull()
                              ? kDmNoValue
                              : GetAngleBetweenCurves(nodes[i].pEnt->GetInstPoint(), a, b, true);
    }

    std::vector<std::pair<double, double>> elevs(static_cast<std::size_t>(n), {kDmNoValue, kDmNoValue});
    for (int i = 0; i < n && i <= last; ++i) {
        if (!Progress(L"提取管道标高...")) return 0;
        CVemkEntPointer<CVemkXL> route(m_arrRoutes[i], AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) continue;
        double e1 = kDmNoValue;
        double e2 = kDmNoValue;
        // Read relative to well i, so first is the elevation at well i and second is the elevation
        // at the far end of route i.
        route->readElevs(nodes[i].pEnt->GetInstPoint(), e1, e2);
        // Only duct banks whose elevation status is set give elevations; other routes keep
        // kDmNoValue.
        if (IsDuctBank(*route.object()) && Vemk::GetPgElevStatus(m_arrRoutes[i])) elevs[i] = {e1, e2};
    }
    // With routes 0 and 1 between wells 0, 1 and 2, well 1 takes Upbg from elevs[0].second and
    // Downbg from elevs[1].first. The first well gets no Upbg and the last gets no Downbg.
    for (int i = 0; i <= last; ++i) {
        CVemkWell& well = *nodes[i].pEnt;
        well.SetUpbg(i > 0 && i - 1 < n ? elevs[i - 1].second : kDmNoValue);
        well.SetDownbg(i < last && i < n ? elevs[i].first : kDmNoValue);
    }
    return 1;
}

bool CGetData::FillGd(const AcDbObjectId& route, CDmGd& segment) {
    CVemkEntPointer<CVemkXL> open(route, AcDb::kForRead, false);
    if (!open.object() || !open->isOpen()) return false;
    SayRefusedElevations(*open.object());
    segment.SetEnt(*open.object());
    CVemkXL& copy = *segment.pEnt;
    copy.SetGg(open->readGg());
    copy.SetLong(open->readLong());
    copy.SetStartPoint(open->readStartPoint());
    copy.SetEndPoint(open->readEndPoint());
    copy.SetLayerName(open->readLayerName());
    copy.SetZxFt(open->readZxFt());
    copy.SetOld(open->readOld());
    copy.SetStartElev(open->readStartElev());
    copy.SetEndElev(open->readEndElev());
    if (!Vemk::GetXlComputeParam(copy.GetGg(), segment.stuXlCompute))
        Vemk::NoteNoXlGg(copy.GetGg(), L"开挖偏移和沟深/断面高按0画纵断面");
    // For example, a dParam4 of 0.3 gives a dPipeSize of 300.
    segment.dPipeSize = segment.stuXlCompute.dParam4 * 1000;
    const bool ductBank = IsDuctBank(*open.object());
    // Elevations copied above are kept only for duct banks whose elevation status is set.
    if (!ductBank || !Vemk::GetPgElevStatus(route)) {
        copy.SetStartElev(kDmNoValue);
        copy.SetEndElev(kDmNoValue);
    }
    segment.nXlType = ductBank ? Vemk::PgXl : Vemk::QgXl;
    segment.vecZh.clear();
    GetPipeRoadZhPairs(route, m_pStrategy, segment.vecZh);
    return true;
}

// A route that does not open as a curve is skipped, but one that FillGd cannot fill ends the whole
// call with 0.
int CGetData::GetGdData(std::vector<CDmGd>& segments) {
    segments.clear();
    if (!StrategyOk()) return 0;
    for (int i = 0; i < m_arrRoutes.length(); ++i) {
        if (!Progress(L"提取管道数据...")) return 0;
        {
            AcDbObjectPointer<AcDbCurve> curve(m_arrRoutes[i], AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) continue;
        }
        CDmGd segment;
        if (!FillGd(m_arrRoutes[i], segment)) return 0;
        segments.push_back(segment);
    }
    return 1;
}

// Each sample is paired with its zh; samples with no zh are dropped, and collinear ones are
// thinned out before copying.
int CGetData::GetGdLongData(std::vector<stuDmGdLong>& samples) {
    samples.clear();
    if (!StrategyOk()) return 0;
    std::vector<stuDmCurveSample> walk;
    if (!SampleRouteFromFirstWell(m_arrWells, m_arrRoutes, walk)) return 0;
    std::vector<stuDmSample> lengths;
    for (const stuDmCurveSample& sample : walk) {
        if (!Progress(L"整理管长计算数据...")) return 0;
        double zh = kDmNoValue;
        if (m_pStrategy->GetZhAtPoint(sample.pt, zh, 1)) lengths.push_back({zh, sample.dDistOnCurve});
    }
    std::vector<stuDmSample> thinned;
    RemoveCollinearSamples(lengths, thinned);
    CopySamplesToGdLongs(thinned, samples);
    return 1;
}

// ---- CNeatenDmData

CNeatenDmData::CNeatenDmData(stuDmData* data)
    : m_pData(data),
      m_pCalc(std::make_unique<CSectionCalc>(&data->vecNatureCalc, &data->vecDesignCalc, &data->vecGdLong)) {}

// Swaps the point sets only when bNoStakeLine is exactly 1. Stops at the first pipe that fails.
int CNeatenDmData::Neaten() {
    if (pub().bNoStakeLine == 1) SwapNeDeBgPts(m_pData->vecNatureCalc, m_pData->vecDesignCalc);
    for (CDmGx& pipe : m_pData->vecGx) {
        if (!CheckPipe(pipe)) return 0;
    }
    return 1;
}

int CNeatenDmData::CheckPipe(CDmGx& pipe) {
    for (CDmGd& segment : pipe.vecGd) {
        if (!Progress(L"校验管道数据...")) return 0;
        if (!CheckElevs(segment) || !MakeLengths(segment)) return 0;
    }
    return CheckOrder(pipe);
}

// Builds the segment number from both wells, e.g. 3 and 4 give "3-4"; a missing number leaves its
// side empty. Missing ground elevations are filled from the section at each well's zh.
int CNeatenDmData::CheckElevs(CDmGd& segment) {
    CDmJd& start = *segment.GetStartJd();
    CDmJd& end = *segment.GetEndJd();
    CVemkWell& startWell = *start.pEnt;
    CVemkWell& endWell = *end.pEnt;
    const CString number = NumberText(startWell.GetBh()) + L"-" + NumberText(endWell.GetBh());
    segment.pEnt->SetBh(number);
    if (start.dZh == kDmNoValue || end.dZh == kDmNoValue) {
        acutPrintf(L"管道%s的桩号为空!", static_cast<LPCTSTR>(number));
        return 0;
    }
    for (CDmJd* node : {&start, &end}) {
        CVemkWell& well = *node->pEnt;
        if (well.GetZrbg() == kDmNoValue) well.SetZrbg(m_pCalc->GetNatureElevAtZh(node->dZh));
        if (well.GetSjbg() == kDmNoValue) well.SetSjbg(m_pCalc->GetDesignElevAtZh(node->dZh));
    }
    auto hasGround = [](const CVemkWell& well) {
        return Vemk::IsValidData(well.GetZrbg()) || Vemk::IsValidData(well.GetSjbg());
    };
    const bool grounded = hasGround(startWell) && hasGround(endWell);
    bool ok = grounded;
    // For PgXl, pipe elevations at both ends are enough; without them, ground values are accepted
    // only when bNoDivide is set.
    if (segment.nXlType == Vemk::PgXl) {
        const bool pipeElevs = Vemk::IsValidData(startWell.GetDownbg()) && Vemk::IsValidData(endWell.GetUpbg());
        ok = pipeElevs || (pub().bNoDivide && grounded);
    }
    if (!ok) acutPrintf(L"线路%s(绘制位置:%lf)标高无效", static_cast<LPCTSTR>(number), start.dZh);
    return ok ? 1 : 0;
}

// Builds a table that runs from {0, 0} to {|to-from|, length}, with section samples in between
// shifted to start from zero. With from 100, to 140 and length 41.2, a sample at zh 120 becomes 20
// and the table ends at {40, 41.2}. A near-zero length only prints a warning.
int CNeatenDmData::MakeLengths(CDmGd& segment) {
    const CString number = segment.pEnt->GetBh();
    const double length = segment.pEnt->GetLong();
    if (!Vemk::IsValidData(length)) {
        acutPrintf(L"管道%s的管长无效", static_cast<LPCTSTR>(number));
        return 0;
    }
    if (std::fabs(length) < 0.01)
        acutPrintf(L"\n 注意: 管道%s的管长为%lf,可能是个小短管应删除", static_cast<LPCTSTR>(number), length);
    const double from = segment.GetStartJd()->dZh;
    const double to = segment.GetEndJd()->dZh;
    std::vector<stuDmGdLong> lengths{{0, 0}};
    std::vector<stuDmGdLong> between;
    m_pCalc->GetGdLongs(from, to, false, between);
    for (stuDmGdLong sample : between) {
        sample.dZh = std::fabs(sample.dZh - from);
        lengths.push_back(sample);
    }
    lengths.push_back({std::fabs(to - from), length});
    segment.vecGdLong.swap(lengths);
    return 1;
}

// When nDrawDir is nonzero, zh must not fall along any segment; when it is zero, zh must not rise.
// Equal values pass either way.
int CNeatenDmData::CheckOrder(CDmGx& pipe) {
    const bool rising = pub().nDrawDir != 0;
    for (CDmGd& segment : pipe.vecGd) {
        const double from = segment.GetStartJd()->dZh;
        const double to = segment.GetEndJd()->dZh;
        if (rising ? to < from : to > from) {
            acutPrintf(L"线路%s绘图位置顺序混乱", static_cast<LPCTSTR>(segment.pEnt->GetBh()));
            return 0;
        }
    }
    for (CDmGd& segment : pipe.vecGd) {
        AcDbObjectPointer<AcDbCurve> curve(segment.pEnt->GetId(), AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return 0;
        AcGePoint3d start;
        AcGePoint3d end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        const AcGePoint3d well = segment.GetStartJd()->pEnt->GetInstPoint();
        auto plan = [&well](const AcGePoint3d& p) { return std::hypot(p.x - well.x, p.y - well.y); };
        // bSameDir is 1 when the curve's start lies closer in plan to the start well than its end
        // does; equal distances give 0.
        segment.bSameDir = plan(start) < plan(end) ? 1 : 0;
    }
    return 1;
}

int NeatenDmData(stuDmData& data) { return CNeatenDmData(&data).Neaten(); }
