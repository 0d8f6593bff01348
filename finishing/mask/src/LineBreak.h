#pragma once
// Breaking routes at wells ("vemk_tmcl" B): every route ending at a well of
// the region is cut where it crosses the outermost line of the well symbol
// and the piece inside the symbol is erased; the kept piece takes the
// route's place.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"

#include <map>
#include <memory>
#include <vector>

class AcDbBlockReference;
class AcDbCurve;
class AcDbEntity;

namespace wellmask {

// Route ends and wells found by plan position: a point belongs to the first
// node within 1.0 drawing unit of it in X and in Y.
class CPtToEdgeMap {
public:
    struct EndRecord {
        AcDbObjectId route;
        AcGePoint3d point;  // in plan, Z 0
    };
    struct stuEdge {
        EndRecord start, end;
        AcDbObjectId current;  // the entity standing for the route now (it changes when cut)
    };
    struct Node {
        AcGePoint3d key;
        AcDbObjectId well;
        std::map<AcDbObjectId, const EndRecord*> ends;  // by route id
    };

    explicit CPtToEdgeMap(const AcDbObjectIdArray& ids) { Build(ids); }
    virtual ~CPtToEdgeMap() = default;

    void Build(const AcDbObjectIdArray& ids);
    // The nodes holding a well and at least one route end, ordered by
    // position (X, then Y).
    std::vector<const Node*> GetWellNodes() const;
    stuEdge* Edge(AcDbObjectId route);
    void Clear();

private:
    Node& NodeAt(const AcGePoint3d& point);

    std::vector<std::unique_ptr<Node>> m_nodes;
    std::map<AcDbObjectId, std::unique_ptr<stuEdge>> m_edges;
};

// A point of a route: its parameter along the route's plan projection.
struct Crossing {
    double param;
    AcGePoint3d point;
};

bool SelectWellsAndRoutes(AcDbObjectIdArray& ids);
// The cut point of a route end at the node's well: the last crossing along
// the route for its start, the first for its end.
bool FindCrossingPoint(CPtToEdgeMap& map, const CPtToEdgeMap::EndRecord& end, const CPtToEdgeMap::Node& node,
                       AcGePoint3d& point, bool& isStart);
// The first and last crossings of the route's plan line with the well
// symbol; false when none, or the route is more than 300 away.
bool FindWellCrossings(AcDbObjectId well, AcDbObjectId route, Crossing& first, Crossing& last);
// Crossings of the route with the curves of the reference as drawn, nested
// references included; the block definition is not changed.
void CollectBlockCrossings(const AcDbBlockReference* reference, const AcDbCurve* projectedRoute,
                           std::vector<Crossing>& crossings);
bool IntersectInPlan(const AcDbCurve* route, const AcDbEntity* other, AcGePoint3dArray& points);
// Splits the route at p1 (and p2 when apart), the points at the route's
// elevation there; the route erased and the outer pieces kept.
bool TrimRouteAtPoints(AcGePoint3d p1, AcGePoint3d p2, AcDbObjectId route, AcDbObjectId& firstPiece,
                       AcDbObjectId& secondPiece);
// The elevation along the route by plan length between its end elevations.
bool InterpolateRouteElevation(const AcGePoint3d& point, AcDbObjectId route, double& z);
void BreakRoutesAtWells();

}  // namespace wellmask
