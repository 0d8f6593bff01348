/*
 * Works out where a crossing meets the trench for a road chainage and draws the drag preview from
 * it. CrossingAt turns the road's forward direction at the chainage a quarter turn left,
 * intersects that line with the trench and flips it when the hit lies on the road's left, so it
 * points from the trench towards the road; worldDraw and GetResult both rely on it. The jig feeds
 * chainages through SetCursorZh, the window through SetTypedZh, and a typed chainage blocks cursor
 * updates until GetResult clears the flag.
 */
#include "BzPgEnt.h"

#include "AcGiWorldDraw.h"
#include "AdsPoint.h"
#include "RouteMath.h"
#include "VemkStake.h"
#include "XlChain.h"
#include "ZhDlg.h"

#include <cmath>

namespace {

constexpr Adesk::UInt16 kPreviewColour = 3;
// The arrow, in drawing units: its shaft, its barbs and their angles.
constexpr double kArrowLength = 14;
constexpr double kArrowAngle = M_PI / 6;
constexpr double kBarbAngle = 20 * M_PI / 180;

void drawLine(AcGiWorldDraw& draw, const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    // The colour in force before is restored, so the preview colour does not carry over to
    // whatever is drawn next.
    const Adesk::UInt16 before = traits.color();
    traits.setColor(kPreviewColour);
    const AcGePoint3d points[2] = {from, to};
    draw.geometry().polyline(2, points);
    traits.setColor(before);
}

AcGeVector3d turned(AcGeVector3d v, double angle) { return v.rotateBy(angle, AcGeVector3d::kZAxis); }

}  // namespace

bool ChainageWithinRoad(const CVemkStake& stake, const AcGePoint3d& point, double& zh) {
    if (stake.GetZhAtPoint(point, zh)) return true;
    double first = 0, last = 0;
    AcGePoint3d start, end;
    if (!stake.GetStakeRange(first, last) || !stake.GetPointAtZh(first, start) || !stake.GetPointAtZh(last, end))
        return false;
    // Off the road, the road end nearer in plan is taken: with a range of 0 to 500, a point 30
    // from the start and 600 from the end gets 0.
    zh = PlanDistance(asDblArray(point), asDblArray(start)) <= PlanDistance(asDblArray(point), asDblArray(end))
             ? first
             : last;
    return true;
}

CBzPgEnt::CBzPgEnt(CVemkStake* stake, CXlChain* chain, const AcGePoint3d& start, bool snap, double length)
    : m_pStake(stake), m_pChain(chain), m_dLength(length), m_bSnap(snap), m_ptStart(start) {
    // A start the road cannot follow leaves m_dZh at 0.
    ChainageWithinRoad(*m_pStake, start, m_dZh);
}

CBzPgEnt::~CBzPgEnt() {
    if (m_pDlg) m_pDlg->DestroyWindow();  // it deletes itself
}

AcGePoint3d CBzPgEnt::ArrowTip(const AcGePoint3d& from) {
    // The arrow always points 30 degrees above the X axis for 14 units, so the window's corner
    // keeps a fixed offset from the point.
    return from + turned(AcGeVector3d::kXAxis, kArrowAngle) * kArrowLength;
}

bool CBzPgEnt::CrossingAt(double zh, AcGePoint3d& hit, AcGeVector3d& direction, AcDbObjectId& curve) const {
    AcGePoint3d road, closest;
    AcGeVector3d forward, tangent;
    bool reversed = false, left = false;
    double at = zh;
    if (!m_pStake->GetPointAtZh(zh, road) ||
        !m_pStake->GetDirectionForwardZh(road, forward, reversed, at, closest))
        return false;
    direction = turned(forward, M_PI / 2).normal();
    if (!m_pChain->IntersectLine(road, direction, hit, tangent, curve)) return false;
    if (m_pStake->PointIsOnLeft(hit, left) && left) direction = -direction;
    return true;
}

Adesk::Boolean CBzPgEnt::worldDraw(AcGiWorldDraw* draw) {
    for (int i = 0; i <= 10; ++i) {
        AcGePoint3d hit;
        AcGeVector3d across;
        AcDbObjectId curve;
        // Eleven ticks 2 apart from m_dZh - 10 to m_dZh + 10; i = 5 is m_dZh itself and is drawn
        // at the crossing length, the others 2 long at even i and 1 long at odd i; a chainage
        // where the trench is not met is skipped.
        if (!CrossingAt(m_dZh - 10 + 2 * i, hit, across, curve)) continue;
        const double length = i == 5 ? m_dLength : (i % 2 == 0 ? 2.0 : 1.0);
        drawLine(*draw, hit, hit + across * length);
    }
    AcGePoint3d hit;
    AcGeVector3d across;
    AcDbObjectId curve;
    if (!CrossingAt(m_dZh, hit, across, curve)) return Adesk::kTrue;
    const AcGeVector3d shaft = turned(AcGeVector3d::kXAxis, kArrowAngle);
    const AcGePoint3d tip = ArrowTip(hit);
    drawLine(*draw, hit, tip);
    for (double barb : {kBarbAngle, -kBarbAngle}) drawLine(*draw, tip, tip + turned(-shaft, barb) * (kArrowLength / 3));
    // The window follows the arrow tip on each redraw and shows the current chainage.
    if (m_pDlg) m_pDlg->FollowPoint(tip, m_dZh);
    return Adesk::kTrue;
}

bool CBzPgEnt::GetResult(AcGePoint3d& point, AcGeVector3d& direction, AcDbObjectId& curve) {
    AcGePoint3d hit;
    AcGeVector3d across;
    AcDbObjectId met;
    if (!CrossingAt(m_dZh, hit, across, met)) return false;
    point = hit;
    direction = across;
    curve = met;
    // Clearing the flag lets the cursor move the chainage again for the next placement; on failure
    // a typed chainage stays.
    m_bTyped = false;
    return true;
}

void CBzPgEnt::SetCursorZh(double zh) {
    // A typed chainage holds until GetResult, so cursor motion during the drag cannot override it.
    if (!m_bTyped) m_dZh = zh;
}

void CBzPgEnt::SetTypedZh(double zh) {
    m_dZh = zh;
    m_bTyped = true;
}
