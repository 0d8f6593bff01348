/*
 * Finds the longest chain of curves joined end to end. gather reads each curve's end points and
 * merges those within the tolerance into vertices held by VertexTable. It skips curves that do not
 * open as curves, repeated ids, and a second curve running the same way between the same vertices.
 * GetLongestPath builds an undirected Boost graph with one edge per curve, weighted by its plan
 * chord, and runs Dijkstra from every vertex through farthestChain. It keeps the longest chain
 * that holds the required curve, and the outputs are written only when one is found.
 */
#include "VemkBoostFun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "AcDb.h"

namespace {

struct CurveRecord {
    AcGePoint3d start, end;
};

// End points joined within the tolerance. A tolerance comparison is no valid
// ordering, so each point is matched against the vertices found so far.
class VertexTable {
public:
    explicit VertexTable(double tol) : mTol(tol) {}

    // The first stored vertex within the tolerance box in X and in Y wins, and Z is ignored. A
    // point 0.9 off in both X and Y joins under tolerance 1.
    int find(const AcGePoint3d& p) const {
        for (size_t i = 0; i < mPoints.size(); ++i)
            if (std::fabs(mPoints[i].x - p.x) <= mTol && std::fabs(mPoints[i].y - p.y) <= mTol)
                return static_cast<int>(i);
        return -1;
    }
    // A closed curve adds itself twice to the same vertex.
    void add(const AcGePoint3d& p, AcDbObjectId curve) {
        const int i = find(p);
        if (i >= 0) {
            mCurves[i].push_back(curve);
        } else {
            mPoints.push_back(p);
            mCurves.push_back({curve});
        }
    }
    const std::vector<AcDbObjectId>& curvesAt(int i) const { return mCurves[i]; }
    const std::vector<AcGePoint3d>& points() const { return mPoints; }

private:
    double mTol;
    std::vector<AcGePoint3d> mPoints;  // the first point of each vertex stands for it
    // This runs parallel to mPoints and holds the curves having an end at each vertex.
    std::vector<std::vector<AcDbObjectId>> mCurves;
};

struct EdgeData {
    AcDbObjectId curve;
    double weight = 0.0;
};

using Graph = boost::adjacency_list<boost::setS, boost::vecS, boost::undirectedS, boost::no_property, EdgeData>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

void gather(const AcDbObjectIdArray& ids, VertexTable& vertices, std::map<AcDbObjectId, CurveRecord>& curves) {
    for (int k = 0; k < ids.length(); ++k) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, ids[k], AcDb::kForRead) != Acad::eOk) continue;
        CurveRecord record;
        curve->getStartPoint(record.start);
        curve->getEndPoint(record.end);
        curve->close();
        const int s = vertices.find(record.start), e = vertices.find(record.end);
        // Only when both ends are already known can an earlier curve join the same vertices. A
        // curve drawn the opposite way is not caught here, but the graph's edge set later refuses
        // its second edge.
        if (s >= 0 && e >= 0) {
            // A second curve running the same way between the same two vertices.
            const auto& atStart = vertices.curvesAt(s);
            const bool duplicate = std::any_of(atStart.begin(), atStart.end(), [&](AcDbObjectId other) {
                auto it = curves.find(other);
                return it != curves.end() && vertices.find(it->second.end) == e;
            });
            if (duplicate) continue;
        }
        // A repeated id is skipped, so it counts once in the network but still counts in the input
        // length used for allUsed.
        if (!curves.emplace(ids[k], record).second) continue;
        vertices.add(record.start, ids[k]);
        vertices.add(record.end, ids[k]);
    }
}

// The chain from the farthest vertex back to the source and its length; an
// empty chain when the source reaches nothing.
std::pair<double, std::vector<AcDbObjectId>> farthestChain(const Graph& graph, Vertex source) {
    const size_t n = boost::num_vertices(graph);
    std::vector<Vertex> pred(n);
    std::vector<double> dist(n);
    boost::dijkstra_shortest_paths(
        graph, source,
        boost::predecessor_map(pred.data()).distance_map(dist.data()).weight_map(boost::get(&EdgeData::weight, graph)));
    double farthest = -1.0;
    Vertex far = source;
    for (Vertex v = 0; v < n; ++v) {
        // Unreached vertices keep the maximum double as their distance. Because the comparison is
        // strict, a tie keeps the lowest-numbered vertex.
        if (dist[v] >= 0 && dist[v] < std::numeric_limits<double>::max() && dist[v] > farthest) {
            farthest = dist[v];
            far = v;
        }
    }
    std::vector<AcDbObjectId> chain;
    // A source that reaches nothing, or reaches only zero-length edges, yields an empty chain.
    if (farthest <= 0) return {farthest, chain};
    // Follows the predecessors back from the far vertex, so the chain runs from the far end
    // towards the source.
    for (Vertex v = far; v != source && pred[v] != v; v = pred[v])
        chain.push_back(graph[boost::edge(pred[v], v, graph).first].curve);
    return {farthest, chain};
}

}  // namespace

bool VemkBoostFun::GetLongestPath(const AcDbObjectIdArray& curves, const AcDbObjectId& mustContain, double tol,
                                  AcDbObjectIdArray& path, bool& allUsed) {
    VertexTable vertices(tol);
    std::map<AcDbObjectId, CurveRecord> records;
    gather(curves, vertices, records);
    if (records.empty()) return false;

    // Vertices numbered by X, then by Y.
    const auto& points = vertices.points();
    // Sources are numbered by position rather than by input order, so ties resolve the same way
    // for any order of the ids. The T network gets 0 (0,0), 1 (10,0), 2 (10,5) and 3 (20,0).
    std::vector<int> order(points.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return points[a].x != points[b].x ? points[a].x < points[b].x : points[a].y < points[b].y;
    });
    std::vector<Vertex> number(points.size());
    for (size_t k = 0; k < order.size(); ++k) number[order[k]] = k;

    Graph graph(points.size());
    bool anyEdge = false;
    for (const auto& [id, record] : records) {
        const int s = vertices.find(record.start), e = vertices.find(record.end);
        if (s < 0 || e < 0) continue;
        const double dx = record.end.x - record.start.x, dy = record.end.y - record.start.y;
        // The edge set refuses a second edge between the same two vertices. A closed curve becomes
        // a loop on a single vertex, which fails the vertex-count check below.
        anyEdge |= boost::add_edge(number[s], number[e], EdgeData{id, std::hypot(dx, dy)}, graph).second;
    }
    if (!anyEdge || boost::num_vertices(graph) < 2) return false;

    // emplace keeps the first chain of each length, which comes from the lowest-numbered source.
    // rbegin then picks the greatest length.
    std::map<double, std::vector<AcDbObjectId>> candidates;
    for (Vertex source = 0; source < boost::num_vertices(graph); ++source) {
        auto [length, chain] = farthestChain(graph, source);
        if (chain.empty()) continue;
        if (!mustContain.isNull() && std::find(chain.begin(), chain.end(), mustContain) == chain.end()) continue;
        candidates.emplace(length, std::move(chain));
    }
    if (candidates.empty()) return false;
    const auto& best = candidates.rbegin()->second;
    path.removeAll();
    for (const auto& id : best) path.append(id);
    // Counts the ids as given, so repeats and skipped curves make this false.
    allUsed = curves.length() == static_cast<int>(best.size());
    return true;
}
