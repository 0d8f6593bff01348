/*
 * Measures chainage along a chain of plan curves and offers it through the CSelectZh strategy.
 * CSpecialStake::Init orients each curve to follow on from the previous one's end, and gives it
 * start and end chainages from its plan length. A point's chainage comes from the nearest point on
 * the chain (GetClosestPt) or from where a perpendicular cross line meets it. GetPointAtZh goes
 * back from chainage to a point. CSelectZh pairs such a chain, built over the pipeline's routes
 * from the first well, with a CVemkStake over the stake line for road chainage. ComputeZhDirection
 * records whether stake chainage rises from the first well to the last.
 */
#include "DmZhStrategy.h"

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcGePlane.h"
#include "AcGeTol.h"
#include "DmCtData.h"
#include "DmData.h"
#include "DmGx.h"
#include "DmParams.h"
#include "DmPlanGeometry.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkStake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr double kReach = kDmZhReach;  // farther from the chain in plan: no chainage
constexpr double kOnCurve = 0.01;     // this near a curve ends the scan
// Plan distance within which a nearest point counts as lying at a chain end, and the asked point
// counts as lying on it.
constexpr double kAtChainEnd = 0.2;

AcGePoint3d plan(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0); }

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return plan(a).distanceTo(plan(b)); }

// Ordered by plan distance, distances equal by QV::IsDoubleEQ by chainage;
// a new candidate goes after those it does not strictly precede.
bool precedes(const stuDmClosestPt& a, const stuDmClosestPt& b) {
    if (QV::IsDoubleEQ(a.dDist, b.dDist, -1)) return a.dZh < b.dZh;
    return a.dDist < b.dDist;
}

// The first of the candidates as a list ordered by precedes would hold them,
// a new one going after those it does not strictly precede: a new candidate
// comes first only when it strictly precedes the first so far.
void keepFirst(std::optional<stuDmClosestPt>& first, const stuDmClosestPt& candidate) {
    if (!first || precedes(candidate, *first)) first = candidate;
}

}  // namespace

CSpecialStake::CSpecialStake() = default;
CSpecialStake::~CSpecialStake() = default;

int CSpecialStake::Init(const AcDbObjectIdArray& curves, AcGePoint3d start) {
    // Rebuilds from scratch. A curve that cannot be opened or measured stops the build with 0,
    // leaving the curves read so far in place.
    m_vecChain.clear();
    m_plans.clear();
    double zh = 0;
    AcGePoint3d current = start;
    for (const AcDbObjectId& id : curves) {
        stuDmChainCurve entry;
        entry.id = id;
        {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk || curve->getStartPoint(entry.ptStart) != Acad::eOk ||
                curve->getEndPoint(entry.ptEnd) != Acad::eOk)
                return 0;
        }
        std::unique_ptr<AcDbCurve> planCurve(GetXYProjectedCurve(id));
        double length = 0;
        if (!planCurve || !GetPlanCurveLength(*planCurve, length)) return 0;
        // Whichever end of the curve Vemk::IsFirstPointNear finds at the previous end (at start
        // for the first curve) is taken as its start. A reversed curve has ptStart and ptEnd
        // swapped so that they follow the chain.
        entry.bForward = Vemk::IsFirstPointNear(entry.ptStart, entry.ptEnd, current);
        if (!entry.bForward) std::swap(entry.ptStart, entry.ptEnd);
        // Chainages accumulate plan lengths. For example, curves of 40 and 25 span 0 to 40 and 40
        // to 65.
        entry.dStartZh = zh;
        entry.dEndZh = zh + length;
        m_vecChain.push_back(entry);
        // m_plans runs parallel to m_vecChain, index for index; ZhOnCurve and GetPointAlong depend
        // on that.
        m_plans.push_back({std::move(planCurve), length});
        zh += length;
        current = entry.ptEnd;
    }
    return 1;
}

const stuDmChainCurve* CSpecialStake::Find(const AcDbObjectId& id) const {
    for (const stuDmChainCurve& entry : m_vecChain)
        if (entry.id == id) return &entry;
    return nullptr;
}

double CSpecialStake::ZhOnCurve(const AcDbObjectId& id, const AcGePoint3d& onCurve) const {
    const stuDmChainCurve* entry = Find(id);
    double d = 0;
    // The plan curve's index is recovered from the entry's position within m_vecChain.
    if (!entry || !GetPlanDistAtPoint(*m_plans[static_cast<size_t>(entry - m_vecChain.data())].curve, onCurve, d))
        return kDmNoValue;
    // A reversed curve counts back from its end chainage. For example, a point 10 from the drawn
    // start of a curve spanning 40 to 65 gets chainage 55.
    return entry->bForward ? entry->dStartZh + d : entry->dEndZh - d;
}

int CSpecialStake::GetPointAlong(std::size_t index, double along, AcGePoint3d& point) const {
    if (index >= m_vecChain.size()) return 0;
    const PlanCurve& plan = m_plans[index];
    // Clamped, so a distance beyond either end gives that end's point.
    along = std::clamp(along, 0.0, plan.length);
    // ZhOnCurve the other way round: a curve drawn against the chain counts
    // from its own end.
    const double fromStart = m_vecChain[index].bForward ? along : plan.length - along;
    double param = 0;
    return plan.curve->getParamAtDist(fromStart, param) == Acad::eOk &&
                   plan.curve->getPointAtParam(param, point) == Acad::eOk
               ? 1
               : 0;
}

int CSpecialStake::GetPointAtZh(double zh, AcGePoint3d& point) const {
    constexpr double kAtEnd = 1e-9;
    for (std::size_t i = 0; i < m_vecChain.size(); ++i) {
        const stuDmChainCurve& entry = m_vecChain[i];
        // A chainage at a shared joint matches the earlier curve, since that curve is tested
        // first.
        if (entry.dStartZh - kAtEnd <= zh && zh <= entry.dEndZh + kAtEnd)
            return GetPointAlong(i, zh - entry.dStartZh, point);
    }
    return 0;
}

bool CSpecialStake::MakeCandidate(const stuDmChainCurve& entry, const AcDbCurve& curve, const AcGePoint3d& asked,
                                  const AcGePoint3d& onCurve, stuDmClosestPt& candidate) const {
    candidate = stuDmClosestPt();
    candidate.id = entry.id;
    // The nearest point is found along the Z axis, so a 3D curve is measured in plan.
    if (curve.getClosestPointTo(onCurve, AcGeVector3d::kZAxis, candidate.pt, Adesk::kFalse) != Acad::eOk)
        return false;
    candidate.dDist = planDistance(asked, candidate.pt);
    // The tangent is flipped on a reversed curve so that vDir points the way chainage grows.
    if (curve.getFirstDeriv(candidate.pt, candidate.vDir) == Acad::eOk && !entry.bForward) candidate.vDir.negate();
    candidate.dZh = ZhOnCurve(entry.id, candidate.pt);
    // A point with no chainage rejects the candidate, and both callers then fail the whole query.
    return candidate.dZh != kDmNoValue;
}

int CSpecialStake::GetClosestPt(const AcGePoint3d& point, stuDmClosestPt& out) const {
    if (m_vecChain.empty()) return 0;
    std::optional<stuDmClosestPt> first;
    for (const stuDmChainCurve& entry : m_vecChain) {
        AcDbObjectPointer<AcDbCurve> curve(entry.id, AcDb::kForRead);
        // One curve that cannot be opened fails the whole lookup.
        if (curve.openStatus() != Acad::eOk) return 0;
        stuDmClosestPt candidate;
        if (!MakeCandidate(entry, *curve, point, point, candidate)) return 0;
        keepFirst(first, candidate);
        // A candidate within kOnCurve of the point ends the scan; later curves are not looked at.
        if (QV::IsDoubleEQ(candidate.dDist, 0, kOnCurve)) break;
    }
    out = *first;
    if (out.dDist > kReach) return 0;
    // Past kReach there is no chainage. A nearest point at a chain end must also pass
    // PassesEndCheck.
    return PassesEndCheck(point, out) ? 1 : 0;
}

int CSpecialStake::GetZhAtPoint(const AcGePoint3d& point, double& zh) const {
    stuDmClosestPt closest;
    if (!GetClosestPt(point, closest)) return 0;
    zh = closest.dZh;
    return 1;
}

int CSpecialStake::GetZhOnCrossLine(const AcGePoint3d& point, double angle, double& zh) const {
    if (m_vecChain.empty()) return 0;
    AcGeVector3d u = AcGeVector3d::kXAxis;
    u.rotateBy(angle + M_PI / 2, AcGeVector3d::kZAxis);
    // Centred on point, 2·kReach long, and perpendicular to the direction angle.
    AcDbLine crossLine(point + kReach * u, point - kReach * u);  // never added to a drawing

    std::optional<stuDmClosestPt> first;
    for (const stuDmChainCurve& entry : m_vecChain) {
        AcDbObjectPointer<AcDbCurve> curve(entry.id, AcDb::kForRead);
        // Unlike GetClosestPt, a curve that cannot be opened is skipped here.
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3dArray crossings;
        if (curve->intersectWith(&crossLine, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings) != Acad::eOk ||
            crossings.isEmpty())
            continue;
        stuDmClosestPt candidate;
        // Only the first crossing on each curve is used.
        if (!MakeCandidate(entry, *curve, point, crossings.first(), candidate)) return 0;
        keepFirst(first, candidate);
        if (QV::IsDoubleEQ(candidate.dDist, 0, kOnCurve)) break;
    }
    // No end check: the line met the chain, so the point lies beside it even
    // where the chain leaves the line's direction askew (a chord leaving a
    // curve of the road, say).
    if (!first || first->dDist > kReach) return 0;
    zh = first->dZh;
    return 1;
}

// For each chain end the nearest point lies at (within kAtChainEnd) while the asked point does
// not, the offset from the nearest point to the asked point must be perpendicular to the plan
// tangent, within a vector tolerance of 0.1. Otherwise the point lies off past the end of the
// chain, and the check fails.
bool CSpecialStake::PassesEndCheck(const AcGePoint3d& asked, const stuDmClosestPt& candidate) const {
    const AcGePoint3d closest = plan(candidate.pt);
    for (const AcGePoint3d& end : {m_vecChain.front().ptStart, m_vecChain.back().ptEnd}) {
        if (!QV::IsPointEQ(closest, plan(end), kAtChainEnd) || QV::IsPointEQ(closest, plan(asked), kAtChainEnd))
            continue;
        AcDbObjectPointer<AcDbCurve> curve(candidate.id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        AcGeVector3d tangent;
        // If no tangent is available, that end is not checked.
        if (curve->getFirstDeriv(candidate.pt, tangent) != Acad::eOk) continue;
        tangent.z = 0;
        AcGeTol tol;
        tol.setEqualVector(0.1);
        if (!(plan(asked) - closest).isPerpendicularTo(tangent, tol)) return false;
    }
    return true;
}

CSelectZh::CSelectZh(const AcDbObjectIdArray& wells, const AcDbObjectIdArray& routes, AcDbObjectId stakeLine)
    : m_arrWellIds(wells), m_arrRouteIds(routes), m_pStake(std::make_unique<CVemkStake>(stakeLine)) {
    AcGePoint3d start;
    // With no wells, the chain starts at the origin, where start is default-constructed.
    if (!wells.isEmpty()) Vemk::GetBlkInsertPoint(wells.first(), start);
    m_bChainWhole = m_stake.Init(routes, start) == 1;
}

CSelectZh::~CSelectZh() = default;

// Both the chain's completeness and the stake's own state must hold.
int CSelectZh::IsOk() { return m_bChainWhole && m_stake.IsOk() ? 1 : 0; }

int CSelectZh::GetWellRoadZh(const AcDbObjectId& well, double& zh) {
    // Set to no value first, so that every failure leaves zh marked as missing.
    zh = kDmNoValue;
    AcGePoint3d position;
    if (!m_pStake->IsOk(true) || !Vemk::GetBlkInsertPoint(well, position)) return 0;
    return m_pStake->GetZhAtPoint(position, zh) ? 1 : 0;
}

// The trailing int is ignored; the lookup always passes 1.
int CSelectZh::GetWellZh(const AcDbObjectId& well, double& zh, int) {
    AcGePoint3d position;
    if (!Vemk::GetBlkInsertPoint(well, position)) return 0;
    return GetZhAtPoint(position, zh, 1);
}

int CSelectZh::GetZhAtPoint(const AcGePoint3d& point, double& zh, int) {
    return m_stake.IsOk() ? m_stake.GetZhAtPoint(point, zh) : 0;
}

int CSelectZh::GetRoadZhAtPoint(const AcGePoint3d& point, double& zh) {
    zh = kDmNoValue;
    if (!m_pStake->IsOk(true)) return 0;
    return m_pStake->GetZhAtPoint(point, zh) ? 1 : 0;
}

int CSelectZh::GetZhOnCrossLine(AcGePoint3d point, double angle, double& zh) {
    return m_stake.IsOk() ? m_stake.GetZhOnCrossLine(point, angle, zh) : 0;
}

int CSelectZh::GetPointAtZh(double zh, AcGePoint3d& point) {
    return m_stake.IsOk() ? m_stake.GetPointAtZh(zh, point) : 0;
}

IZhStrategy* CreateSelectZh(const CDmGx& pipeline) {
    const stuDmPubParam* pub = GetDmCtData()->GetPubParam();
    // A strategy is made only for the selected section type; the caller owns the object returned.
    if (pub->nSectionType != kDmSelected) return nullptr;
    return new CSelectZh(pipeline.GetJdIds(), pipeline.GetGdIds(), pub->idStakeLine);
}

int ComputeZhDirection(const stuDmData& data) {
    if (data.vecGx.empty()) return 0;
    CDmCtData* context = GetDmCtData();
    const stuDmPubParam* pub = context->GetPubParam();
    // Without a stake line, or when an end well has no entity, the direction is left as it was and
    // the function still returns 1.
    if (pub->bNoStakeLine != 0) return 1;
    const std::vector<CDmJd>& first = data.vecGx.front().vecJd;
    const std::vector<CDmJd>& last = data.vecGx.back().vecJd;
    if (first.empty() || last.empty() || !first.front().pEnt || !last.back().pEnt) return 1;
    const AcGePoint3d p1 = first.front().pEnt->GetInstPoint();
    const AcGePoint3d p2 = last.back().pEnt->GetInstPoint();

    const CVemkStake stake(pub->idStakeLine);
    double zh1 = kDmNoValue;
    double zh2 = kDmNoValue;
    if (stake.IsOk(false) && stake.GetZhAtPoint(p1, zh1) && stake.GetZhAtPoint(p2, zh2)) {
        // Direction 1 when the last well has the higher stake chainage. When either lookup fails,
        // direction 1 goes to the case where the first well lies nearer ptRef.
        context->SetZhDirection(zh2 > zh1 ? 1 : 0);
    } else {
        context->SetZhDirection(Vemk::IsFirstPointNear(p1, p2, pub->ptRef) ? 1 : 0);
    }
    return 1;
}
