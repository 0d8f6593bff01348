/*
 * Builds the longest chain of curves joined end to end through a picked curve and maps between
 * distance along that chain and points on its curves. The constructor runs a depth-first search
 * outward from the picked curve's start and drops the routes Vemk::IsTempPg flags.
 * Vemk::GetLongestPath orders the rest, SetEnds picks the chain's two outer ends, and
 * BuildSegments walks from the first end, giving each curve a direction, an entry point and a
 * running start distance. Each query reopens curves for read. A curve distance `along` becomes
 * chain distance `start + along` when forward and `start + length - along` when not.
 */
#include "XlChain.h"

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcGePlane.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "RouteMath.h"
#include "Vemk.h"

#include <algorithm>
#include <cmath>

namespace {

using CurvePointer = AcDbObjectPointer<AcDbCurve>;

// Fills both end points and the length, measured as the distance at the end parameter. The checks
// short-circuit, so on false some outputs may already be set.
bool ends(const AcDbCurve& curve, AcGePoint3d& start, AcGePoint3d& end, double& length) {
    double endParam = 0;
    return curve.getStartPoint(start) == Acad::eOk && curve.getEndPoint(end) == Acad::eOk &&
           curve.getEndParam(endParam) == Acad::eOk && curve.getDistAtParam(endParam, length) == Acad::eOk;
}

// Beyond any drawing: what a nearest search starts from.
constexpr double kFarAway = 1000000;

}  // namespace

CXlChain::CXlChain() : m_dScale(Vemk::GetCtbl()) {}

CXlChain::CXlChain(const AcDbObjectId& picked, const AcGePoint3d& pickPoint)
    : m_bOk(false), m_dScale(Vemk::GetCtbl()), m_dTol(2 * m_dScale / 1000) {
    AcGePoint3d start;
    {
        // The inner block ends this read open before the search below finds and opens the same
        // curve again.
        CurvePointer curve(picked, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk) return;
    }
    AcDbObjectIdArray routes;
    // The picked curve is itself found at its own start, so the search goes on from its end.
    CollectRoutes(start, routes);
    // Walks backwards so that removeAt never shifts an index still to be visited.
    for (int i = routes.length() - 1; i >= 0; --i)
        if (Vemk::IsTempPg(routes[i])) routes.removeAt(i);

    AcDbObjectIdArray path;
    bool allUsed = false;
    // On any early return m_bOk keeps the false set in the initializer list.
    if (!Vemk::GetLongestPath(routes, picked, m_dTol, path, allUsed) || path.isEmpty()) return;
    // SetEnds must come first because BuildSegments starts its walk from m_ptFirst.
    if (!SetEnds(path, pickPoint) || !BuildSegments(path)) return;
    m_bOk = true;
}

bool CXlChain::IsSamePoint(const AcGePoint3d& a, const AcGePoint3d& b) const {
    // Points count as equal when their PlanDistance is at most m_dTol, boundary included.
    return PlanDistance(asDblArray(a), asDblArray(b)) <= m_dTol;
}

// Depth first over route ends. A route found near a point without an end
// there (it passes by within the search window) is not connected at that
// point: it is left for a point where it is.
void CXlChain::CollectRoutes(const AcGePoint3d& from, AcDbObjectIdArray& routes) const {
    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    // Used as a stack (LIFO), so the search runs depth first.
    std::vector<AcGePoint3d> work{from};
    while (!work.empty()) {
        AcGePoint3d p = work.back();
        work.pop_back();
        Vemk::PutPtInView(p);
        AcDbObjectIdArray near;
        // The search radius is Vemk::GetCtbl() itself, not the tolerance used for the end checks
        // below.
        Vemk::FindEntAtPoint(p, filter.data(), Vemk::GetCtbl(), near, -1);
        for (const AcDbObjectId& id : near) {
            // A route is appended once at most, so a ring of routes cannot loop forever.
            if (routes.contains(id)) continue;
            CurvePointer curve(id, AcDb::kForRead);
            AcGePoint3d start, end;
            double length = 0;
            if (curve.openStatus() != Acad::eOk || !ends(*curve, start, end, length)) continue;
            // If both ends sit at p, the start branch wins and the end is pushed. For a curve
            // running from p to q, q becomes the next point searched.
            if (IsSamePoint(start, p)) {
                work.push_back(end);
            } else if (IsSamePoint(end, p)) {
                work.push_back(start);
            } else {
                continue;
            }
            routes.append(id);
        }
    }
}

bool CXlChain::SetEnds(const AcDbObjectIdArray& path, const AcGePoint3d& pickPoint) {
    if (path.length() == 1) {
        CurvePointer curve(path.first(), AcDb::kForRead);
        AcGePoint3d start, end, picked;
        double length = 0, atPick = 0;
        if (curve.openStatus() != Acad::eOk || !ends(*curve, start, end, length) ||
            curve->getClosestPointTo(pickPoint, picked) != Acad::eOk ||
            curve->getDistAtPoint(picked, atPick) != Acad::eOk)
            return false;
        // The chain starts at the end the pick was nearer to.
        const bool nearEnd = length / 2 < atPick;
        m_ptFirst = nearEnd ? end : start;
        m_ptLast = nearEnd ? start : end;
        return true;
    }
    // Each end of the path is the end of its outer curve that the next curve
    // in does not touch.
    auto outerEnd = [&](const AcDbObjectId& outer, const AcDbObjectId& inner, AcGePoint3d& out) {
        CurvePointer curve(outer, AcDb::kForRead);
        CurvePointer next(inner, AcDb::kForRead);
        AcGePoint3d start, end, onNext;
        double length = 0;
        if (curve.openStatus() != Acad::eOk || next.openStatus() != Acad::eOk || !ends(*curve, start, end, length))
            return false;
        const bool touches = next->getClosestPointTo(start, onNext) == Acad::eOk && IsSamePoint(onNext, start);
        out = touches ? end : start;
        return true;
    };
    // path has at least two curves here, so last - 1 is a valid index.
    const int last = path.length() - 1;
    return outerEnd(path[0], path[1], m_ptFirst) && outerEnd(path[last], path[last - 1], m_ptLast);
}

bool CXlChain::BuildSegments(const AcDbObjectIdArray& path) {
    m_segs.clear();
    AcGePoint3d cursor = m_ptFirst;
    double running = 0;
    for (const AcDbObjectId& id : path) {
        CurvePointer curve(id, AcDb::kForRead);
        stuXlChainSeg seg;
        AcGePoint3d start, end;
        if (curve.openStatus() != Acad::eOk || !ends(*curve, start, end, seg.length)) return false;
        seg.id = id;
        // A curve whose start is not at the cursor is taken as reversed; its end is not checked
        // against the cursor. Example: curves (20,20)→(90,20) and (179.7,20)→(90,20) from (20,20)
        // give a forward segment at 0 of length 70, then a reversed one entering at (90,20) at 70
        // of length 89.7, for a total of 159.7.
        seg.forward = IsSamePoint(start, cursor);
        seg.entry = seg.forward ? start : end;
        cursor = seg.forward ? end : start;
        seg.start = running;
        running += seg.length;
        m_segs.push_back(seg);
    }
    m_dTotal = running;
    return true;
}

AcGePoint3dArray CXlChain::GetEntryPoints() const {
    AcGePoint3dArray points;
    for (const stuXlChainSeg& seg : m_segs) points.append(seg.entry);
    points.append(m_ptLast);
    return points;
}

bool CXlChain::GetDistAtPoint(const AcGePoint3d& point, double& distance) const {
    const stuXlChainSeg* nearest = nullptr;
    double best = 0;
    // The first pass picks the segment whose closest point is nearest in plan. The strict < keeps
    // the earlier segment on a tie.
    for (const stuXlChainSeg& seg : m_segs) {
        CurvePointer curve(seg.id, AcDb::kForRead);
        AcGePoint3d closest;
        if (curve.openStatus() != Acad::eOk || curve->getClosestPointTo(point, closest) != Acad::eOk) continue;
        const double d = PlanDistance(asDblArray(point), asDblArray(closest));
        if (!nearest || d < best) {
            nearest = &seg;
            best = d;
        }
    }
    if (!nearest) return false;
    // The winning curve is reopened to turn its closest point into a distance along it.
    CurvePointer curve(nearest->id, AcDb::kForRead);
    AcGePoint3d closest;
    double along = 0;
    if (curve.openStatus() != Acad::eOk || curve->getClosestPointTo(point, closest) != Acad::eOk ||
        curve->getDistAtPoint(closest, along) != Acad::eOk)
        return false;
    // Example: (100,20) on the reversed segment above lies 79.7 along from (179.7,20), so the
    // result is 70 + 89.7 - 79.7 = 80.
    distance = nearest->start + (nearest->forward ? along : nearest->length - along);
    return true;
}

bool CXlChain::GetPointAtDist(double distance, AcGePoint3d& point, AcDbObjectId& curve) const {
    if (distance < 0 || distance > m_dTotal || m_segs.empty()) return false;
    // The intervals below are open at their start, so 0 would match no segment without this case.
    if (distance == 0) {
        point = m_ptFirst;
        curve = m_segs.front().id;
        return true;
    }
    for (const stuXlChainSeg& seg : m_segs) {
        // Each segment owns (start, start + length], so a shared boundary belongs to the earlier
        // segment.
        if (!(seg.start < distance && distance <= seg.start + seg.length)) continue;
        CurvePointer opened(seg.id, AcDb::kForRead);
        // Example: 100 on the reversed segment gives along = 89.7 - 30 = 59.7 from (179.7,20),
        // which is the point (120,20).
        const double along = seg.forward ? distance - seg.start : seg.length - (distance - seg.start);
        AcGePoint3d at;
        if (opened.openStatus() != Acad::eOk || opened->getPointAtDist(along, at) != Acad::eOk) return false;
        point = at;
        curve = seg.id;
        return true;
    }
    return false;
}

bool CXlChain::FindCurveAt(const AcGePoint3d& point, AcDbObjectId& curve) const {
    for (const stuXlChainSeg& seg : m_segs) {
        CurvePointer opened(seg.id, AcDb::kForRead);
        if (opened.openStatus() != Acad::eOk) continue;
        AcGePoint3d closest;
        // A curve that opens but cannot give a closest point ends the whole search with false. A
        // curve that cannot be opened is only skipped.
        if (opened->getClosestPointTo(point, closest) != Acad::eOk) return false;
        if (IsSamePoint(closest, point)) {
            curve = seg.id;
            return true;
        }
    }
    return false;
}

bool CXlChain::GetTangentAt(const AcGePoint3d& point, AcGeVector3d& direction) const {
    AcGeTol tol;
    // isEqualTo below compares in 3D within m_dTol, unlike IsSamePoint, which measures in plan.
    tol.setEqualPoint(m_dTol);
    for (const stuXlChainSeg& seg : m_segs) {
        CurvePointer opened(seg.id, AcDb::kForRead);
        AcGePoint3d closest;
        if (opened.openStatus() != Acad::eOk || opened->getClosestPointTo(point, closest) != Acad::eOk ||
            !closest.isEqualTo(point, tol))
            continue;
        AcGeVector3d derivative;
        if (opened->getFirstDeriv(closest, derivative) != Acad::eOk) return false;
        // The result is the parameter derivative and is not normalized. Turning it by π about Z
        // negates x and y but keeps z.
        direction = seg.forward ? derivative : derivative.rotateBy(M_PI, AcGeVector3d::kZAxis);
        return true;
    }
    return false;
}

bool CXlChain::IntersectLine(const AcGePoint3d& point, const AcGeVector3d& direction, AcGePoint3d& hit,
                             AcGeVector3d& tangent, AcDbObjectId& curve) const {
    if (direction.isZeroLength()) return false;
    // A line that is not in the database serves only as the argument. kExtendArg extends it both
    // ways and leaves the chain's curves as drawn.
    const AcDbLine line(point, point + direction);
    double best = kFarAway;
    bool found = false;
    for (const stuXlChainSeg& seg : m_segs) {
        CurvePointer opened(seg.id, AcDb::kForRead);
        // Here a curve that cannot be opened fails the whole call.
        if (opened.openStatus() != Acad::eOk) return false;
        AcGePoint3dArray meets;
        // Seen from above, so that a line at the road's level meets a trench at another.
        if (opened->intersectWith(&line, AcDb::kExtendArg, AcGePlane::kXYPlane, meets) != Acad::eOk) return false;
        for (const AcGePoint3d& meet : meets) {
            const double d = PlanDistance(asDblArray(meet), asDblArray(point));
            // Meetings no nearer than the best so far are skipped, so on a tie the first one found
            // is kept. Meetings at kFarAway or beyond are never taken.
            if (d >= best) continue;
            AcGeVector3d derivative;
            if (opened->getFirstDeriv(meet, derivative) != Acad::eOk) return false;
            best = d;
            found = true;
            hit = meet;
            tangent = seg.forward ? derivative : -derivative;
            curve = seg.id;
        }
    }
    return found;
}

bool CXlChain::Holds(const AcDbObjectId& route) const {
    return std::any_of(m_segs.begin(), m_segs.end(), [&](const stuXlChainSeg& s) { return s.id == route; });
}

bool CXlChain::ReplaceSegment(const AcDbObjectId& route, const AcDbObjectIdArray& pieces) {
    if (pieces.length() != 2) return false;
    // Linear scan; only the first segment with this id is replaced.
    auto old = std::find_if(m_segs.begin(), m_segs.end(), [&](const stuXlChainSeg& s) { return s.id == route; });
    if (old == m_segs.end()) return false;
    stuXlChainSeg made[2];
    double start = old->start;
    for (int i = 0; i < 2; ++i) {
        // The pieces are in curve order, so a reversed segment takes them swapped. Example: a
        // reversed segment at 70 split into (179.7→120) and (120→90) becomes (120→90) at 70,
        // length 30, then (179.7→120) at 100, length 59.7.
        const AcDbObjectId id = pieces[old->forward ? i : 1 - i];
        CurvePointer piece(id, AcDb::kForRead);
        AcGePoint3d first, last;
        // Failures return before m_segs is touched, so nothing changes.
        if (piece.openStatus() != Acad::eOk || !ends(*piece, first, last, made[i].length)) return false;
        made[i].id = id;
        made[i].forward = old->forward;
        made[i].entry = old->forward ? first : last;
        made[i].start = start;
        start += made[i].length;
    }
    *old = made[0];
    // The starts of later segments are not recomputed. They stay right only when the two pieces'
    // lengths add up to the old length.
    m_segs.insert(old + 1, made[1]);
    return true;
}
