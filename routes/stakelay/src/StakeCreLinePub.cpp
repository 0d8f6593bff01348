// The guide curve, segment vertices, segment polyline, crossings and point
// order of laying routes along a road stake line.

#include "StakeCreLinePub.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AcDbArc.h"
#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbRay.h"
#include "AcDbXline.h"
#include "AdsResBuf.h"
#include "AcEdCommandStack.h"
#include "AcEdSelection.h"
#include "AcEdView.h"
#include "CurvePath.h"
#include "DUDIR.h"
#include "RouteMath.h"
#include "Vemk.h"
#include "VIDora.h"
#include "VemkStake.h"
#include "layerInfo.h"

namespace {

using Pub = CStakeCreLinePub;
using CurvePtr = std::unique_ptr<AcDbCurve>;

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    return PlanDistance(pa, pb);
}

AcGePoint3d startOf(const AcDbCurve& c) {
    AcGePoint3d p;
    c.getStartPoint(p);
    return p;
}

AcGePoint3d endOf(const AcDbCurve& c) {
    AcGePoint3d p;
    c.getEndPoint(p);
    return p;
}

// Rays, construction lines and circles have no ends to chain by.
bool hasEnds(const AcDbCurve& c) { return !AcDbRay::cast(&c) && !AcDbXline::cast(&c) && !AcDbCircle::cast(&c); }

// Of the items, the one with an end nearest to `at` within tol; `atStart`
// tells which end. -1 when none is near enough.
template <class Item, class Start, class End>
int nearestEnd(const std::vector<Item>& items, const AcGePoint3d& at, double tol, Start start, End end,
               bool& atStart) {
    int best = -1;
    double bestDistance = tol;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (const bool first : {true, false}) {
            const double d = planDistance(first ? start(items[i]) : end(items[i]), at);
            if (d <= bestDistance && (best < 0 || d < bestDistance)) {
                best = static_cast<int>(i);
                bestDistance = d;
                atStart = first;
            }
        }
    }
    return best;
}

// ---- Joining the centre line's copies ----

using Chain = std::vector<CurvePtr>;

// Walks from `at` through the copies that meet end to end, taking each one
// out of `left` and adding it to the chain.
void walk(Chain& chain, std::vector<CurvePtr>& left, AcGePoint3d at) {
    for (;;) {
        std::vector<std::size_t> index;
        std::vector<const AcDbCurve*> chainable;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (!hasEnds(*left[i])) continue;
            index.push_back(i);
            chainable.push_back(left[i].get());
        }
        bool atStart = false;
        const int next = nearestEnd(chainable, at, Pub::kJoinTol, [](const AcDbCurve* c) { return startOf(*c); },
                                    [](const AcDbCurve* c) { return endOf(*c); }, atStart);
        if (next < 0) return;
        const std::size_t i = index[static_cast<std::size_t>(next)];
        at = atStart ? endOf(*left[i]) : startOf(*left[i]);
        chain.push_back(std::move(left[i]));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::vector<Chain> joinIntoChains(std::vector<CurvePtr> copies) {
    std::vector<Chain> chains;
    while (!copies.empty()) {
        Chain chain;
        chain.push_back(std::move(copies.front()));
        copies.erase(copies.begin());
        const AcDbCurve& first = *chain.front();
        if (hasEnds(first)) {
            walk(chain, copies, startOf(first));
            std::reverse(chain.begin(), chain.end());
            walk(chain, copies, endOf(first));
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

// A plane piece of a chain: a line (bulge 0) or an arc.
struct Piece {
    AcGePoint3d start, end;
    double bulge = 0.0;
    Piece reversed() const { return {end, start, -bulge}; }
};

std::vector<Piece> piecesOf(const AcDbCurve& curve) {
    std::vector<Piece> pieces;
    const cadhost::curves::Path* path = curve.curvePath();
    if (!path) return pieces;
    const AcGeVector3d up(0, 0, 1);
    for (const cadhost::curves::Segment& s : path->segments()) {
        if (s.length <= 0.0) continue;
        pieces.push_back({AcGePoint3d(s.start.x, s.start.y, 0), AcGePoint3d(s.end.x, s.end.y, 0), s.bulge(up)});
    }
    return pieces;
}

// Takes from `left` the piece whose end is nearest to `at` (within the join
// tolerance), turned so that it leaves `at` (forward) or arrives at it.
bool takeNext(std::vector<Piece>& left, const AcGePoint3d& at, bool forward, Piece& next) {
    bool atStart = false;
    const int i = nearestEnd(left, at, Pub::kJoinTol, [](const Piece& p) { return p.start; },
                             [](const Piece& p) { return p.end; }, atStart);
    if (i < 0) return false;
    next = atStart == forward ? left[i] : left[i].reversed();
    left.erase(left.begin() + i);
    return true;
}

// The chain as one lightweight polyline of its line and arc pieces, ordered
// end to end from the first one.
std::unique_ptr<AcDbPolyline> polylineOf(const Chain& chain) {
    std::vector<Piece> left;
    for (const CurvePtr& c : chain)
        for (const Piece& p : piecesOf(*c)) left.push_back(p);
    auto polyline = std::make_unique<AcDbPolyline>();
    if (left.empty()) return polyline;
    std::vector<Piece> ordered{left.front()};
    left.erase(left.begin());
    bool atStart = false;
    if (nearestEnd(left, ordered.front().end, Pub::kJoinTol, [](const Piece& p) { return p.start; },
                   [](const Piece& p) { return p.end; }, atStart) < 0)
        ordered.front() = ordered.front().reversed();
    for (Piece next; takeNext(left, ordered.back().end, /*forward=*/true, next);) ordered.push_back(next);
    // Pieces before the first one (a polyline copy drawn against the chain)
    // are reached walking back from its start.
    for (Piece next; takeNext(left, ordered.front().start, /*forward=*/false, next);)
        ordered.insert(ordered.begin(), next);
    unsigned int index = 0;
    for (const Piece& p : ordered) polyline->addVertexAt(index++, AcGePoint2d(p.start.x, p.start.y), p.bulge);
    polyline->addVertexAt(index, AcGePoint2d(ordered.back().end.x, ordered.back().end.y), 0.0);
    polyline->setClosed(planDistance(ordered.back().end, ordered.front().start) <= Pub::kJoinTol);
    return polyline;
}

// The chain's one curve: a lone line, arc or lightweight polyline as it is,
// anything else as a new lightweight polyline.
CurvePtr curveOf(Chain& chain) {
    if (chain.size() == 1) {
        AcDbCurve* only = chain.front().get();
        if (AcDbLine::cast(only) || AcDbArc::cast(only) || AcDbPolyline::cast(only)) return std::move(chain.front());
    }
    return polylineOf(chain);
}

AcDbObjectId lastEntity() {
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}

// Offsets the curve toward the side point with the host's OFFSET on layer
// "0"; the new curve, null when OFFSET made none.
AcDbObjectId offsetCurve(const AcDbObjectId& curve, const AcGePoint3d& sidePoint, double offset) {
    const AcDbObjectId before = lastEntity();
    ads_name name;
    if (acdbGetAdsName(name, curve) != Acad::eOk) return AcDbObjectId();
    const AcGePoint3d side = cadhost::wcsToUcs(sidePoint);
    const ads_point sideUcs = {side.x, side.y, side.z};
    {
        layerInfo layer;
        layer.SetCurLayer(L"0");
        acedCommand(RTSTR, L"offset", RTREAL, offset, RTENAME, name, RT3DPOINT, sideUcs, RTSTR, L"", RTNONE);
    }
    const AcDbObjectId after = lastEntity();
    return after == before ? AcDbObjectId() : after;
}

// ---- Segment vertices ----

// The bulge of the part of an arc piece that covers the fraction of its
// length: the included angle scales, not the bulge.
double partialBulge(double bulge, double fraction) {
    return fraction == 1.0 ? bulge : std::tan(fraction * std::atan(bulge));
}

void add(Pub::PolyLine& vertices, const AcGePoint3d& pt, double bulge) { vertices.Add({pt, bulge}); }

void polylineVertices(const AcDbPolyline& guide, int lineType, AcGePoint3d a, AcGePoint3d b, bool straight,
                      Pub::PolyLine& vertices) {
    double dA = 0.0, dB = 0.0;
    const bool measured = guide.getDistAtPoint(a, dA) == Acad::eOk && guide.getDistAtPoint(b, dB) == Acad::eOk;
    if (measured && dA - dB > Pub::kVertexTol) {
        std::swap(a, b);
        std::swap(dA, dB);
    }
    // A start off the guide (a continuation's first chord) has no distance along it.
    if (straight || lineType == Pub::kDuctBank || !measured) {
        add(vertices, a, 0.0);
        add(vertices, b, 0.0);
        return;
    }
    const unsigned int count = guide.numVerts();
    const unsigned int segments = guide.isClosed() ? count : count - 1;
    std::vector<double> at(count + 1, 0.0);  // distance of each vertex, and of the closing end
    for (unsigned int i = 0; i <= segments; ++i) guide.getDistAtParam(i, at[i]);
    auto bulgeAt = [&](unsigned int i) {
        double bulge = 0.0;
        guide.getBulgeAt(i, bulge);
        return bulge;
    };

    double first = 0.0;  // at a vertex the later segment counts
    for (unsigned int i = 0; i < segments; ++i) {
        const double di = at[i], di1 = at[i + 1], length = di1 - di;
        if (length <= 0.0 || dA - di <= -Pub::kVertexTol || dA - di1 >= Pub::kVertexTol) continue;
        const double p = (dB - dA) / length, q = (di1 - dA) / length;
        const double covered = (p < Pub::kVertexTol || p - q > Pub::kVertexTol) ? q : p;
        first = partialBulge(bulgeAt(i), covered);
    }
    add(vertices, a, first);
    // Vertices within the tolerance of either end are the end itself.
    for (unsigned int i = 0; i < segments; ++i) {
        const double li = at[i];
        if (li - dA < Pub::kVertexTol || li - dB > -Pub::kVertexTol) continue;
        double covered = (dB - li) / (at[i + 1] - li);
        if (covered > Pub::kFractionClamp || covered < Pub::kVertexTol) covered = 1.0;
        AcGePoint3d vertex;
        guide.getPointAt(i, vertex);
        add(vertices, vertex, partialBulge(bulgeAt(i), covered));
    }
    add(vertices, b, 0.0);
}

void arcVertices(const AcDbArc& guide, const AcGePoint3d& a, const AcGePoint3d& b, Pub::PolyLine& vertices) {
    double pa = 0.0, pb = 0.0;
    guide.getParamAtPoint(a, pa);
    guide.getParamAtPoint(b, pb);
    // The arc turns counter-clockwise about its normal; seen from above the
    // bulge takes the normal's side.
    const double sense = guide.normal().z < 0 ? -1.0 : 1.0;
    add(vertices, a, sense * std::tan((pb - pa) / 4.0));
    add(vertices, b, 0.0);
}

// The guide is the command's drawing aid, not a piece of the road: with the
// road's data its copy came with, every chainage taken while it stands (a
// well label redrawn) would find the road beside itself.
void dropExtendedData(AcDbObject& object) {
    resbuf* all = object.xData();
    for (const resbuf* rb = all; rb; rb = rb->rbnext) {
        if (rb->restype != AcDb::kDxfRegAppName) continue;
        resbuf* nameOnly = acutBuildList(AcDb::kDxfRegAppName, rb->resval.rstring, 0);
        object.setXData(nameOnly);
        acutRelRb(nameOnly);
    }
    acutRelRb(all);
}

}  // namespace

bool CStakeCreLinePub::BuildGuideCurve(CVemkStake& stake, const AcGePoint3d& sidePoint, double offset,
                                        AcDbObjectId& guide) {
    AcDbObjectIdArray pieces;
    stake.GetSortAxisArr(pieces);
    return BuildGuideCurve(pieces, sidePoint, offset, guide);
}

bool CStakeCreLinePub::BuildGuideCurve(const AcDbObjectIdArray& pieces, const AcGePoint3d& sidePoint, double offset,
                                        AcDbObjectId& guide) {
    guide = AcDbObjectId();
    std::vector<CurvePtr> copies;
    for (const AcDbObjectId& id : pieces) {
        AcDbObjectPointer<AcDbCurve> piece(id, AcDb::kForRead);
        if (piece.openStatus() != Acad::eOk) continue;
        if (auto* copy = AcDbCurve::cast(piece->clone())) {
            dropExtendedData(*copy);
            copies.emplace_back(copy);
        }
    }
    std::vector<Chain> chains = joinIntoChains(std::move(copies));
    if (chains.size() != 1) return false;
    CurvePtr curve = curveOf(chains.front());
    curve->setLayer(L"0");
    const AcDbObjectId joined = QV::Append(curve.get());
    if (joined.isNull()) return false;
    curve.release();
    if (QV::IsDoubleEQ(std::fabs(offset), 0.0, kOffsetTol)) {
        guide = joined;
        return true;
    }
    guide = offsetCurve(joined, sidePoint, offset);
    QV::Erase(joined);
    return !guide.isNull();
}

bool CStakeCreLinePub::IsPointOnCurve(const AcGePoint3d& point, const AcDbObjectId& curve) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    double distance = 0.0;
    return c.openStatus() == Acad::eOk && c->getDistAtPoint(point, distance) != Acad::eInvalidInput;
}

void CStakeCreLinePub::GetSegmentVertices(int lineType, const AcDbObjectId& guideId, const AcGePoint3d& start,
                                          const AcGePoint3d& end, PolyLine& vertices, bool straight) {
    vertices.RemoveAll();
    AcDbObjectPointer<AcDbCurve> guide(guideId, AcDb::kForRead);
    if (guide.openStatus() != Acad::eOk) return;
    if (auto* polyline = AcDbPolyline::cast(guide.object())) {
        polylineVertices(*polyline, lineType, start, end, straight, vertices);
        return;
    }
    const bool chord = straight || lineType == kDuctBank;
    if (AcDbLine::cast(guide.object()) || (chord && AcDbArc::cast(guide.object()))) {
        add(vertices, start, 0.0);
        add(vertices, end, 0.0);
    } else if (auto* arc = AcDbArc::cast(guide.object())) {
        arcVertices(*arc, start, end, vertices);
    }
}

void CStakeCreLinePub::BuildSegmentPolyline(const PolyLine& vertices, AcGiWorldDraw* draw, AcDbObjectId& id,
                                            AcGePoint3d& end) {
    if (vertices.GetSize() < 2) return;
    auto polyline = std::make_unique<AcDbPolyline>();
    for (INT_PTR i = 0; i < vertices.GetSize(); ++i) {
        const AcGePoint3d& pt = vertices[i].pt;
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(pt.x, pt.y), vertices[i].bulge);
    }
    polyline->setColorIndex(1);
    const AcDbObjectId dashed = Vemk::GetLineTypeId(L"DASHED");
    if (!dashed.isNull()) polyline->setLinetype(dashed);
    polyline->setConstantWidth(1.0);
    polyline->getEndPoint(end);
    if (draw) {
        polyline->worldDraw(draw);
        return;
    }
    const AcDbObjectId added = QV::Append(polyline.get());
    if (added.isNull()) return;
    polyline.release();
    id = added;
}

bool CStakeCreLinePub::GetCrossPoints(const AcDbObjectId& existing, const AcDbObjectId& added,
                                      AcGePoint3dArray& points, double tol) {
    points.setLogicalLength(0);
    AcDbObjectPointer<AcDbCurve> e(existing, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> n(added, AcDb::kForRead);
    if (e.openStatus() != Acad::eOk || n.openStatus() != Acad::eOk) return false;
    AcGePoint3dArray all;
    e->intersectWith(n.object(), AcDb::kExtendBoth, all);
    auto on = [](const AcDbCurve& c, const AcGePoint3d& p) {
        double distance = 0.0;
        return c.getDistAtPoint(p, distance) != Acad::eInvalidInput;
    };
    auto near = [&](const AcDbCurve& c, const AcGePoint3d& p) {
        AcGePoint3d closest;
        return c.getClosestPointTo(p, closest) == Acad::eOk && closest.distanceTo(p) < tol + kCrossSlack;
    };
    for (const AcGePoint3d& x : all) {
        const bool onE = on(*e, x), onN = on(*n, x);
        if ((onE && onN) || (onE && near(*n, x)) || (onN && near(*e, x))) points.append(x);
    }
    return !points.isEmpty();
}

bool CStakeCreLinePub::SortPointsAlongCurve(AcGePoint3dArray& points, const AcDbObjectId& curveId) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return true;
    std::vector<double> params;
    for (const AcGePoint3d& p : points) {
        AcGePoint3d on;
        double param = 0.0;
        if (curve->getClosestPointTo(p, on) == Acad::eOk && curve->getParamAtPoint(on, param) == Acad::eOk)
            params.push_back(param);
    }
    std::sort(params.begin(), params.end());
    points.setLogicalLength(0);
    for (double param : params) {
        AcGePoint3d p;
        if (curve->getPointAtParam(param, p) == Acad::eOk) points.append(p);
    }
    return true;
}
