/*
 * Builds a graph of curves joined end to end, with end points as vertices and curves as edges, and
 * searches it. build_graph walks out from a start point; at each queued point it finds the curves
 * with an end within CVemkConst::s_Tol in plan, queues each newly found curve's far end, and
 * records the point with its edges. The curves come either from the given ids or, under a
 * selection filter, from entities around the point. The given curves are highlighted from
 * construction until destruction. select_edges checks that the graph is one open chain, asks the
 * user which end starts it, and searches between the two ends.
 */
#include "VemkGraph.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "DUDIR.h"
#include "Vemk.h"
#include "VemkConst.h"
#include "VemkPlan.h"

#include <algorithm>
#include <deque>

namespace {

using vemk::planDistance;

// Returned when a curve's length cannot be read.
constexpr double kNoLength = -999999999;

// Length from start to end parameter, or kNoLength if either call fails.
double lengthOf(const AcDbCurve& curve) {
    double endParam = 0;
    double length = 0;
    if (curve.getEndParam(endParam) != Acad::eOk || curve.getDistAtParam(endParam, length) != Acad::eOk)
        return kNoLength;
    return length;
}

}  // namespace

// The walk selects through the filter. Copying m_foundCurves into m_givenCurves makes the
// connectivity test in select_edges pass for this constructor.
CVemkGraph::CVemkGraph(const AcGePoint3d& start, ArxDbgRbList& filter) {
    CVemkConst::s_ext = AcDbExtents();
    build_graph(start, filter);
    m_givenCurves = m_foundCurves;
    highlight(m_givenCurves, true);
}

CVemkGraph::CVemkGraph(const AcDbObjectIdArray& curves) {
    // An empty array leaves an empty graph with nothing highlighted.
    if (curves.isEmpty()) return;
    m_givenCurves = curves;
    highlight(m_givenCurves, true);
    AcGePoint3d start;
    {
        // Scoped so the first curve is closed before the walk reopens it; if it cannot be opened,
        // the graph stays empty while the curves remain highlighted.
        AcDbObjectPointer<AcDbCurve> first(curves.first(), AcDb::kForRead);
        if (first.openStatus() != Acad::eOk || first->getStartPoint(start) != Acad::eOk) return;
    }
    // An empty filter makes build_graph search only m_givenCurves.
    ArxDbgRbList overGivenCurves;
    build_graph(start, overGivenCurves);
}

CVemkGraph::~CVemkGraph() { highlight(m_givenCurves, false); }

int CVemkGraph::num_vertices() const { return static_cast<int>(m_vertices.size()); }

int CVemkGraph::num_edges() const { return m_foundCurves.length(); }

// First vertex within s_Tol in plan of p; Z is ignored, so points stacked at different heights
// count as one.
const CVemkGraph::tagVERTEX_DESCRIPTOR* CVemkGraph::vertexAt(const AcGePoint3d& p) const {
    for (const tagVERTEX_DESCRIPTOR& vertex : m_vertices)
        if (planDistance(vertex.point, p) < CVemkConst::s_Tol) return &vertex;
    return nullptr;
}

bool CVemkGraph::vertex_desc(const AcGePoint3d& p, tagVERTEX_DESCRIPTOR& out) const {
    const tagVERTEX_DESCRIPTOR* vertex = vertexAt(p);
    if (!vertex) return false;
    out = *vertex;
    return true;
}

int CVemkGraph::out_degree(const AcGePoint3d& p) const {
    const tagVERTEX_DESCRIPTOR* vertex = vertexAt(p);
    return vertex ? static_cast<int>(vertex->edges.size()) : 0;
}

// Returns the count of vertices with exactly k edges; points is cleared first.
int CVemkGraph::vertices_of_degree(int k, AcGePoint3dArray& points) const {
    points.removeAll();
    for (const tagVERTEX_DESCRIPTOR& vertex : m_vertices)
        if (static_cast<int>(vertex.edges.size()) == k) points.append(vertex.point);
    return points.length();
}

int CVemkGraph::min_degree() const {
    if (m_vertices.empty()) return 0;
    // An empty graph gives 0 for min_degree and max_degree.
    return static_cast<int>(std::min_element(m_vertices.begin(), m_vertices.end(), fewerEdges)->edges.size());
}

int CVemkGraph::max_degree() const {
    if (m_vertices.empty()) return 0;
    return static_cast<int>(std::max_element(m_vertices.begin(), m_vertices.end(), fewerEdges)->edges.size());
}

// Orders vertices by edge count for min_element and max_element.
bool CVemkGraph::fewerEdges(const tagVERTEX_DESCRIPTOR& a, const tagVERTEX_DESCRIPTOR& b) {
    return a.edges.size() < b.edges.size();
}

void CVemkGraph::statistics() const {
    acutPrintf(L"\n总 边 数: %d", m_givenCurves.length());
    acutPrintf(L"\n边    数: %d", m_foundCurves.length());
    acutPrintf(L"\n节 点 数: %d", num_vertices());
    acutPrintf(L"\n最小度数: %d", min_degree());
    acutPrintf(L"\n最大度数: %d", max_degree());
    acutPrintf(L"\n度  数: ");
    for (int i = 0; i < num_vertices(); ++i)
        acutPrintf(L"\n\t#%4d: %d", i, static_cast<int>(m_vertices[static_cast<size_t>(i)].edges.size()));
}

bool CVemkGraph::breadth_first_search(const AcGePoint3d& from, const AcGePoint3d& to, EdgeList& edges) const {
    return search(from, to, edges, false);
}

bool CVemkGraph::depth_first_search(const AcGePoint3d& from, const AcGePoint3d& to, EdgeList& edges) const {
    return search(from, to, edges, true);
}

// Vertices are taken from the back of pending for depth-first order or from the front for
// breadth-first. edges gathers every unvisited edge of each vertex taken until the goal is taken,
// so it can also hold edges off the path. Each edge id is followed once. If from equals to, the
// loop never runs and the result is true with no edges.
bool CVemkGraph::search(const AcGePoint3d& from, const AcGePoint3d& to, EdgeList& edges, bool depthFirst) const {
    edges.clear();
    AcDbObjectIdArray visited;
    std::deque<AcGePoint3d> pending{from};
    AcGePoint3d current = from;
    // Points are compared with isEqualTo, which is exact within the default geometry tolerance,
    // while vertexAt matches within s_Tol in plan.
    while (!pending.empty() && !current.isEqualTo(to)) {
        if (depthFirst) {
            current = pending.back();
            pending.pop_back();
        } else {
            current = pending.front();
            pending.pop_front();
        }
        const tagVERTEX_DESCRIPTOR* vertex = vertexAt(current);
        // A queued point with no vertex was never recorded by build_graph, so the search gives up
        // with no edges.
        if (!vertex) {
            edges.clear();
            return false;
        }
        for (const tagEDGE_DESCRIPTOR& edge : vertex->edges) {
            if (visited.contains(edge.id)) continue;
            pending.push_back(edge.ptFar);
            visited.append(edge.id);
            edges.push_back(edge);
        }
    }
    if (current.isEqualTo(to)) return true;
    edges.clear();
    return false;
}

bool CVemkGraph::select_edges(EdgeList& edges) const {
    edges.clear();
    // Fewer found than given means the walk from the first curve's start did not reach every given
    // curve.
    if (m_foundCurves.length() < m_givenCurves.length()) {
        acutPrintf(L"\n非连通图.");
        return false;
    }
    bool branched = false;
    // Every branching vertex is marked before returning, so the user sees all of them at once.
    for (const tagVERTEX_DESCRIPTOR& vertex : m_vertices) {
        if (vertex.edges.size() <= 2) continue;
        Vemk::DrawVectorCircle(vertex.edges.front().ptNear, 8.0, 16, 6, 1.0);
        branched = true;
    }
    if (branched) {
        acutPrintf(L"\n圆形标志处多于两条边.");
        return false;
    }
    AcGePoint3dArray ends;
    // Both ends are marked even when there are not two of them, to show where the count comes
    // from.
    vertices_of_degree(1, ends);
    for (const AcGePoint3d& end : ends) Vemk::DrawVectorCircle(end, 6.0, 16, 3, 1.0);
    if (ends.length() != 2) {
        acutPrintf(L"\n不是两个端点.");
        return false;
    }
    ads_point answer;
    const int result = acedGetPoint(nullptr, L"\n确定起点: ", answer);
    // A redraw clears the temporary circle marks whether or not a point was picked.
    acedCommand(RTSTR, L"redraw", RTNONE);
    if (result != RTNORM) return false;
    // The picked point is in the UCS, and the ends are converted to world coordinates before
    // comparing.
    const AcGePoint3d picked = QV::ucs2wcsPt3(AcGePoint3d(answer[0], answer[1], answer[2]));
    const bool firstIsStart = Vemk::IsFirstPointNear(ends.first(), ends.last(), picked);
    const AcGePoint3d& start = firstIsStart ? ends.first() : ends.last();
    const AcGePoint3d& goal = firstIsStart ? ends.last() : ends.first();
    return breadth_first_search(start, goal, edges);
}

void CVemkGraph::clear() { m_vertices.clear(); }

// Breadth-first walk. A point with no curve at its end is not recorded as a vertex.
void CVemkGraph::build_graph(const AcGePoint3d& start, ArxDbgRbList& filter) {
    std::deque<AcGePoint3d> queue{start};
    while (!queue.empty()) {
        AcGePoint3d p = queue.front();
        queue.pop_front();
        EdgeList found;
        if (filter.isEmpty()) {
            adjacent_edges(p, m_givenCurves, found);
        } else {
            // A crossing selection only sees what is on screen.
            Vemk::PutPtInView(p);
            adjacent_edges(p, filter, found);
        }
        if (found.empty()) continue;
        for (const tagEDGE_DESCRIPTOR& edge : found) {
            // A curve already found is skipped, so each curve is queued from one end only; this
            // ends the walk on closed loops.
            if (m_foundCurves.contains(edge.id)) continue;
            queue.push_back(edge.ptFar);
            m_foundCurves.append(edge.id);
        }
        m_vertices.emplace_back(p, std::move(found));
    }
}

void CVemkGraph::adjacent_edges(const AcGePoint3d& p, const AcDbObjectIdArray& curves, EdgeList& edges) {
    edges.clear();
    for (const AcDbObjectId& id : curves) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3d start;
        AcGePoint3d end;
        if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk) continue;
        const double toStart = planDistance(p, start);
        const double toEnd = planDistance(p, end);
        // A curve is adjacent when its nearer end lies within s_Tol in plan; ptNear is that end
        // and ptFar the other.
        if (std::min(toStart, toEnd) > CVemkConst::s_Tol) continue;
        // On a tie, the start is the near end.
        const bool endIsNear = toEnd < toStart;
        edges.push_back({id, endIsNear ? end : start, endIsNear ? start : end, lengthOf(*curve)});
    }
}

void CVemkGraph::adjacent_edges(const AcGePoint3d& p, const ArxDbgRbList& filter, EdgeList& edges) {
    // Only entities found around p within s_Tol and passing the filter are tested.
    adjacent_edges(p, vemk::entitiesAround(p, CVemkConst::s_Tol, filter.data()), edges);
}

int CVemkGraph::user_select(const ArxDbgRbList& filter, AcDbObjectIdArray& ids) {
    ids.removeAll();
    ArxDbgSelSet selection;
    // Any result other than kSelected, such as a cancel, gives 0 and leaves ids empty.
    if (selection.userSelect(L"\n选择管线: ", nullptr, filter.data()) != ArxDbgSelSet::kSelected) return 0;
    selection.asArray(ids);
    return ids.length();
}

void CVemkGraph::highlight(const AcDbObjectIdArray& ids, bool on) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        // Entities that cannot be opened are skipped silently.
        if (entity.openStatus() != Acad::eOk) continue;
        if (on)
            entity->highlight();
        else
            entity->unhighlight();
    }
}

double CVemkGraph::weight(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk ? lengthOf(*curve) : kNoLength;
}
