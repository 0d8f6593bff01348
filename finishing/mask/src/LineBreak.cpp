/*
 * Cuts routes back to the outer edge of the well symbols they end at. SelectWellsAndRoutes gathers
 * the region's wells and the routes found at their insertion points. CPtToEdgeMap groups route
 * ends and wells by plan position. BreakRoutesAtWells walks the well nodes in X, Y order and, for
 * each route end there, finds where the route crosses the symbol's drawn curves, splits the route
 * at that point and erases the piece on the well's side. Each edge's current id follows the kept
 * piece, so a route ending at two wells is cut the second time on what the first cut left.
 */
#include "LineBreak.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcGePlane.h"
#include "ArxDbgUtils.h"
#include "DUDIR.h"
#include "QvRbList.h"
#include "Vemk.h"
#include "WellMask.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace wellmask {

namespace {

// Two points share a node when they differ by at most this in X and in Y, a square rather than a
// circle: (0,0) and (0.9,-1.0) share one, (1.01,0) does not.
constexpr double kNodeTol = 1.0;
// A route whose plan projection passes farther than this from the well's insertion point is not
// cut at that well.
constexpr double kFarthestRoute = 300.0;
// Two split points closer than this count as one, giving a single split.
constexpr double kSamePoint = 0.001;

// Dropping Z lets ends of routes at different elevations meet in the same node.
AcGePoint3d inPlan(AcGePoint3d p) {
    p.z = 0.0;
    return p;
}

// The plan projection of a curve, or a copy when it has none; the caller owns it.
std::unique_ptr<AcDbCurve> planCurve(const AcDbCurve* curve) {
    // When the projection fails, the clone keeps the route's own Z values.
    AcDbCurve* projected = nullptr;
    if (curve->getOrthoProjectedCurve(AcGePlane::kXYPlane, projected) == Acad::eOk && projected)
        return std::unique_ptr<AcDbCurve>(projected);
    return std::unique_ptr<AcDbCurve>(AcDbCurve::cast(curve->clone()));
}

// Equal parameters by exact position: a strict order whatever the data.
bool before(const Crossing& a, const Crossing& b) {
    // Ties on the parameter fall back to X and then Y, so the first and last crossings do not
    // depend on the order they were collected in.
    return std::tie(a.param, a.point.x, a.point.y) < std::tie(b.param, b.point.x, b.point.y);
}

}  // namespace

// Node end records point into the edges, so both containers are emptied together.
void CPtToEdgeMap::Clear() {
    m_nodes.clear();
    m_edges.clear();
}

// Linear search in which the first matching node wins, and the key stays the first point added.
// For example, with key (0,0), the point (0.8,0.8) joins, but (1.6,1.6) starts a new node even
// though it is within 1.0 of (0.8,0.8).
CPtToEdgeMap::Node& CPtToEdgeMap::NodeAt(const AcGePoint3d& point) {
    for (const auto& node : m_nodes)
        if (std::fabs(node->key.x - point.x) <= kNodeTol && std::fabs(node->key.y - point.y) <= kNodeTol)
            return *node;
    m_nodes.push_back(std::make_unique<Node>());
    m_nodes.back()->key = point;
    return *m_nodes.back();
}

// Curves give an edge with plan start and end records, each registered at its node under the route
// id. Block references mark their node's well, and other entities are ignored. When a curve's
// start and end fall in one node, the second assignment leaves only the end record there. A later
// well in the same node replaces an earlier one.
void CPtToEdgeMap::Build(const AcDbObjectIdArray& ids) {
    Clear();
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) continue;
        if (const auto* curve = AcDbCurve::cast(entity.object())) {
            AcGePoint3d start, end;
            curve->getStartPoint(start);
            curve->getEndPoint(end);
            // Each edge is heap-held, so the record addresses handed to nodes stay valid.
            auto& edge = m_edges[id];
            if (!edge) edge = std::make_unique<stuEdge>();
            edge->current = id;
            edge->start = {id, inPlan(start)};
            edge->end = {id, inPlan(end)};
            NodeAt(edge->start.point).ends[id] = &edge->start;
            NodeAt(edge->end.point).ends[id] = &edge->end;
        } else if (const auto* reference = AcDbBlockReference::cast(entity.object())) {
            NodeAt(inPlan(reference->position())).well = id;
        }
    }
}

// Sorting by key makes the cutting order depend on position, not on selection order.
std::vector<const CPtToEdgeMap::Node*> CPtToEdgeMap::GetWellNodes() const {
    std::vector<const Node*> result;
    for (const auto& node : m_nodes)
        if (node->well.isValid() && !node->ends.empty()) result.push_back(node.get());
    std::sort(result.begin(), result.end(), [](const Node* a, const Node* b) {
        return std::tie(a->key.x, a->key.y) < std::tie(b->key.x, b->key.y);
    });
    return result;
}

// Null for any id that Build did not record as a curve.
CPtToEdgeMap::stuEdge* CPtToEdgeMap::Edge(AcDbObjectId route) {
    const auto found = m_edges.find(route);
    return found == m_edges.end() ? nullptr : found->second.get();
}

// Wells come first in ids, then each route once: the set drops routes found at several wells. A
// well whose insertion point cannot be read adds neither itself nor routes.
bool SelectWellsAndRoutes(AcDbObjectIdArray& ids) {
    ids.removeAll();
    AcDbObjectIdArray wells;
    if (!SelectRegionWells(L"指定要处理区域第一点 或[全图(A)]", wells)) return false;
    CQvRbList routeFilter(Vemk::BulidXlSelFilter());
    std::set<AcDbObjectId> routes;
    for (const AcDbObjectId& well : wells) {
        AcGePoint3d at;
        if (!Vemk::GetBlkInsertPoint(well, at)) continue;
        AcDbObjectIdArray found;
        Vemk::FindEntAtPoint(at, routeFilter.data(), Vemk::GetCtbl(), found, -1.0);
        routes.insert(found.begin(), found.end());
        ids.append(well);
    }
    for (const AcDbObjectId& route : routes) ids.append(route);
    return !ids.isEmpty();
}

// Both curves are flattened to XY. kOnBothOperands keeps only points lying on both curves, not on
// their extensions.
bool IntersectInPlan(const AcDbCurve* route, const AcDbEntity* other, AcGePoint3dArray& points) {
    points.removeAll();
    const auto* otherCurve = AcDbCurve::cast(other);
    if (!route || !otherCurve) return false;
    const std::unique_ptr<AcDbCurve> a = planCurve(route);
    const std::unique_ptr<AcDbCurve> b = planCurve(otherCurve);
    if (!a || !b) return false;
    a->intersectWith(b.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    return !points.isEmpty();
}

// Each member is copied through the parent's transform. A nested reference's blockTransform then
// already includes the parent placement, so recursion composes the transforms.
void CollectBlockCrossings(const AcDbBlockReference* reference, const AcDbCurve* projectedRoute,
                           std::vector<Crossing>& crossings) {
    // The symbol as drawn: the reference's whole transform (a well stretched
    // to its real size has two scale factors).
    const AcGeMatrix3d placement = reference->blockTransform();
    AcDbObjectPointer<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) != Acad::eOk) return;
    std::unique_ptr<AcDbBlockTableRecordIterator> owned(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) continue;
        AcDbEntity* copy = nullptr;
        if (!AcDbCurve::cast(entity.object()) && !AcDbBlockReference::cast(entity.object())) continue;
        if (entity->getTransformedCopy(placement, copy) != Acad::eOk || !copy) continue;
        std::unique_ptr<AcDbEntity> placed(copy);
        if (const auto* nested = AcDbBlockReference::cast(placed.get())) {
            CollectBlockCrossings(nested, projectedRoute, crossings);
            continue;
        }
        AcGePoint3dArray points;
        if (!IntersectInPlan(projectedRoute, placed.get(), points)) continue;
        for (const AcGePoint3d& p : points) {
            AcGePoint3d on = p;
            // The intersection point is snapped onto the route before its parameter is taken; if
            // snapping fails, the raw point is used.
            if (projectedRoute->getClosestPointTo(p, on, false) != Acad::eOk) on = p;
            double param = 0.0;
            projectedRoute->getParamAtPoint(on, param);
            crossings.push_back({param, on});
        }
    }
}

// The route is projected and closed in its own scope before the well is opened. First has the
// smallest parameter and last the largest, in the sense of the before() order.
bool FindWellCrossings(AcDbObjectId well, AcDbObjectId route, Crossing& first, Crossing& last) {
    std::unique_ptr<AcDbCurve> projected;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        projected = planCurve(curve.object());
    }
    if (!projected) return false;
    AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return false;
    const AcGePoint3d at = inPlan(reference->position());
    AcGePoint3d closest;
    if (projected->getClosestPointTo(at, closest, false) != Acad::eOk || closest.distanceTo(at) > kFarthestRoute)
        return false;
    std::vector<Crossing> crossings;
    CollectBlockCrossings(reference.object(), projected.get(), crossings);
    if (crossings.empty()) return false;
    std::sort(crossings.begin(), crossings.end(), before);
    first = crossings.front();
    last = crossings.back();
    return true;
}

// Whether the end is the route's start is decided by the record's address, not its position. The
// search runs on edge->current, so after an earlier cut the crossings belong to the remaining
// piece.
bool FindCrossingPoint(CPtToEdgeMap& map, const CPtToEdgeMap::EndRecord& end, const CPtToEdgeMap::Node& node,
                       AcGePoint3d& point, bool& isStart) {
    CPtToEdgeMap::stuEdge* edge = map.Edge(end.route);
    if (!edge) return false;
    isStart = &end == &edge->start;
    Crossing first{}, last{};
    if (!FindWellCrossings(node.well, edge->current, first, last)) return false;
    point = isStart ? last.point : first.point;
    return true;
}

// Z is linear in plan distance between the end elevations. Example: start z 10, end z 20, plan
// length 100, point 25 along gives 10 + 10 × 25/100 = 12.5. If the closest point is not found,
// along stays 0 and z is the start elevation.
bool InterpolateRouteElevation(const AcGePoint3d& point, AcDbObjectId route, double& z) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d s, e;
    curve->getStartPoint(s);
    curve->getEndPoint(e);
    AcDbCurve* projectedCurve = nullptr;
    if (curve->getProjectedCurve(AcGePlane::kXYPlane, AcGeVector3d::kZAxis, projectedCurve) != Acad::eOk ||
        !projectedCurve)
        projectedCurve = AcDbCurve::cast(curve->clone());
    std::unique_ptr<AcDbCurve> projected(projectedCurve);
    if (!projected) return false;
    double endParam = 0.0, length = 0.0, along = 0.0;
    projected->getEndParam(endParam);
    projected->getDistAtParam(endParam, length);
    AcGePoint3d on;
    if (projected->getClosestPointTo(inPlan(point), on, true) == Acad::eOk) projected->getDistAtPoint(on, along);
    // A route without plan length keeps its start elevation.
    z = length > 0.0 ? s.z + (e.z - s.z) * along / length : s.z;
    return true;
}

// Giving the points the route's elevation first places the split points on the 3D curve. Pieces
// are held by unique_ptr, so any piece not added to the drawing, such as a middle one, is deleted
// on return. The route itself is erased only after both kept pieces are in the drawing.
bool TrimRouteAtPoints(AcGePoint3d p1, AcGePoint3d p2, AcDbObjectId route, AcDbObjectId& firstPiece,
                       AcDbObjectId& secondPiece) {
    firstPiece = secondPiece = AcDbObjectId();
    if (!InterpolateRouteElevation(p1, route, p1.z) || !InterpolateRouteElevation(p2, route, p2.z)) return false;
    AcDbVoidPtrArray pieces;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        AcGePoint3dArray at;
        at.append(p1);
        // BreakRoutesAtWells passes one point twice, which gives one split and two pieces.
        if (p1.distanceTo(p2) > kSamePoint) at.append(p2);
        if (curve->getSplitCurves(at, pieces) != Acad::eOk) return false;
    }
    std::vector<std::unique_ptr<AcDbEntity>> owned;
    for (void* piece : pieces) owned.emplace_back(static_cast<AcDbEntity*>(piece));
    // Fewer than two pieces leaves the drawing unchanged.
    if (owned.size() < 2) return false;
    // Two pieces are both kept; of three (two split points) the outer ones.
    auto keep = [&](size_t index, AcDbObjectId& id) {
        if (ArxDbgUtils::addToCurrentSpace(owned[index].get()) != Acad::eOk) return;
        // The drawing now owns the piece, so it is released from unique_ptr and closed.
        AcDbEntity* added = owned[index].release();
        id = added->objectId();
        added->close();
    };
    keep(0, firstPiece);
    keep(owned.size() == 2 ? 1 : 2, secondPiece);
    if (firstPiece.isNull() || secondPiece.isNull()) return false;
    AcDbObjectPointer<AcDbEntity> split(route, AcDb::kForWrite);
    return split.openStatus() == Acad::eOk && split->erase() == Acad::eOk;
}

// A route starting at the well loses its first piece, from the start to the cut; one ending there
// loses its second. The edge then points at the kept piece.
void BreakRoutesAtWells() {
    AcDbObjectIdArray ids;
    if (!SelectWellsAndRoutes(ids)) return;
    CPtToEdgeMap map(ids);
    bool cut = false;
    for (const CPtToEdgeMap::Node* node : map.GetWellNodes()) {
        for (const auto& [routeId, end] : node->ends) {
            AcGePoint3d point;
            bool isStart = false;
            if (!FindCrossingPoint(map, *end, *node, point, isStart)) continue;
            CPtToEdgeMap::stuEdge* edge = map.Edge(routeId);
            AcDbObjectId first, second;
            if (!TrimRouteAtPoints(point, point, edge->current, first, second)) continue;
            QV::Erase(isStart ? first : second);
            edge->current = isStart ? second : first;
            cut = true;
        }
    }
    // The message appears only when at least one route was cut.
    if (cut) acutPrintf(L"\n 图面处理完成");
}

}  // namespace wellmask
