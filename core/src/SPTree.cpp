/*
 * Finds shortest paths through a network of wells and pipes drawn in the database. Wells are
 * entities matched by m_wellFilter and located by their insertion points, pipes are curves matched
 * by m_pipeFilter, and a pipe's weight is its plan length. Build runs Dijkstra's algorithm from a
 * start well and settles wells into m_settled in order of path length, each with the well it was
 * reached from. OpenList keeps the unsettled candidates ordered by length. GetVertices and
 * GetEdges follow those back-links from an end well to list the path's wells or pipes.
 */
#include "SPTree.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "Vemk.h"
#include "VemkPlan.h"

#include <algorithm>
#include <limits>

// Shared by all trees and reset by every constructor.
AcDbExtents CSPTree::s_ext;

CSPTree::CSPTree(ArxDbgRbList wellFilter, ArxDbgRbList pipeFilter, AcDbObjectId start, AcDbObjectId end,
                 double scale)
    : m_wellFilter(std::move(wellFilter)), m_pipeFilter(std::move(pipeFilter)) {
    s_ext = AcDbExtents();
    Build(start, end, scale);
}

// m_entries only grows, so places stay valid; m_order sorts places by length, and m_places maps
// each well to the places of its open entries.
void CSPTree::OpenList::append(const CSPTVertex& vertex) {
    const size_t place = m_entries.size();
    m_entries.push_back(vertex);
    m_order.emplace(vertex.length, place);
    m_places[vertex.well].insert(place);
}

void CSPTree::OpenList::merge(const CSPTVertex& candidate) {
    const auto open = m_places.find(candidate.well);
    if (open == m_places.end()) {
        append(candidate);
        return;
    }
    // Only the well's first open entry is compared and shortened; its m_order key contains the
    // length, so the key is removed and added again.
    CSPTVertex& entry = m_entries[*open->second.begin()];
    if (!(candidate.length < entry.length)) return;
    const size_t place = *open->second.begin();
    m_order.erase({entry.length, place});
    entry.previous = candidate.previous;
    entry.length = candidate.length;
    m_order.emplace(entry.length, place);
}

CSPTree::CSPTVertex CSPTree::OpenList::takeShortest() {
    // The caller must ensure the list is not empty; the taken entry stays in m_entries and is
    // returned by value.
    const size_t place = m_order.begin()->second;
    m_order.erase(m_order.begin());
    const CSPTVertex& entry = m_entries[place];
    const auto open = m_places.find(entry.well);
    open->second.erase(place);
    if (open->second.empty()) m_places.erase(open);
    return entry;
}

void CSPTree::Build(const AcDbObjectId& start, const AcDbObjectId& end, double scale) {
    reset();
    // The start well is settled at length 0 with a null previous id, which is where GetVertices
    // stops walking back.
    m_settled.emplace_back(start, AcDbObjectId(), 0.0);
    m_settledIndex.emplace(start, 0);
    bool unmeasured = false;
    std::vector<CSPTVertex> candidates;
    GetAdjacentVertices(m_settled.back(), candidates, scale, unmeasured);
    // The start well's candidates are the open list as they come, a well
    // reached by two pipelines twice.
    OpenList open;
    for (const CSPTVertex& candidate : candidates) open.append(candidate);
    while (ProcessShortestVertex(open)) {
        const CSPTVertex settled = m_settled.back();
        // With a valid end the search stops once that well is settled; without one it settles
        // every reachable well.
        if (end.isValid() && settled.well == end) break;
        GetAdjacentVertices(settled, candidates, scale, unmeasured);
        for (const CSPTVertex& candidate : candidates) open.merge(candidate);
    }
    // Such a pipeline would have entered with a huge negative length and
    // pulled every path through it.
    if (unmeasured) acutPrintf(L"\n Quorvel提示: 有管线长度无法计算, 未计入最短路径.");
}

bool CSPTree::GetVertices(const AcDbObjectId& end, std::vector<AcDbObjectId>& wells, double& length) const {
    wells.clear();
    // Fails when the end well was never settled.
    int i = FindVertex(end);
    if (i < 0) {
        acutPrintf(L"\n Quorvel提示: 终点井与起点井不连通.");
        return false;
    }
    length = m_settled[static_cast<size_t>(i)].length;
    // Walks the previous links back to the start, then reverses the list so it runs from start to
    // end.
    while (i >= 0) {
        const CSPTVertex& vertex = m_settled[static_cast<size_t>(i)];
        wells.push_back(vertex.well);
        if (vertex.previous.isNull()) break;
        i = FindVertex(vertex.previous);
    }
    std::reverse(wells.begin(), wells.end());
    return true;
}

bool CSPTree::GetVertices(const AcDbObjectId& end, AcDbObjectIdArray& wells, double& length) const {
    wells.removeAll();
    std::vector<AcDbObjectId> path;
    if (!GetVertices(end, path, length)) return false;
    for (const AcDbObjectId& well : path) wells.append(well);
    return true;
}

bool CSPTree::GetVertices(const AcDbObjectId& end, AcDbObjectIdArray& wells) const {
    double length = 0;
    return GetVertices(end, wells, length);
}

bool CSPTree::GetEdges(const AcDbObjectId& end, AcDbObjectIdArray& pipes) const {
    std::vector<AcDbObjectId> wells;
    double length = 0;
    if (!GetVertices(end, wells, length)) return false;
    pipes.removeAll();
    for (size_t i = 1; i < wells.size(); ++i) {
        AcDbObjectId pipe;
        // Each pair of consecutive wells must share a pipe found at their insertion points; one
        // missing pipe fails the call with pipes partly filled.
        if (!GetEdge(wells[i - 1], wells[i], pipe, m_pipeFilter)) return false;
        pipes.append(pipe);
    }
    return true;
}

bool CSPTree::GetAllVertices(AcDbObjectIdArray& wells) const {
    for (const CSPTVertex& vertex : m_settled) wells.append(vertex.well);
    return true;
}

void CSPTree::reset() {
    m_settled.clear();
    m_settledIndex.clear();
}

bool CSPTree::GetEdgeWeight(const AcDbObjectId& pipe, double& weight) { return GetPmDistOfEdge(pipe, weight); }

bool CSPTree::GetEdge(AcGePoint3d a, AcGePoint3d b, AcDbObjectId& pipe, ArxDbgRbList pipeFilter) {
    pipe = AcDbObjectId();
    AcDbObjectIdArray atA;
    AcDbObjectIdArray atB;
    Vemk::GetAdjacentEdges(a, atA, pipeFilter);
    Vemk::GetAdjacentEdges(b, atB, pipeFilter);
    // Returns the first pipe touching both points.
    for (const AcDbObjectId& id : atA) {
        if (!atB.contains(id)) continue;
        pipe = id;
        return true;
    }
    return false;
}

bool CSPTree::GetEdge(AcDbObjectId wellA, AcDbObjectId wellB, AcDbObjectId& pipe, ArxDbgRbList pipeFilter) {
    AcGePoint3d a;
    AcGePoint3d b;
    if (!Vemk::GetBlkInsertPoint(wellA, a) || !Vemk::GetBlkInsertPoint(wellB, b)) {
        pipe = AcDbObjectId();
        return false;
    }
    return GetEdge(a, b, pipe, std::move(pipeFilter));
}

bool CSPTree::GetPmDistOfEdge(const AcDbObjectId& pipe, double& length) {
    // When the curve cannot be opened or measured, the call returns false and length keeps this
    // value.
    length = -999999999;
    AcDbObjectPointer<AcDbCurve> curve(pipe, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && Vemk::JSCurvePMLength(curve.object(), length) == Acad::eOk;
}

bool CSPTree::GetAdjacentVertices(const CSPTVertex& u, std::vector<CSPTVertex>& candidates, double scale,
                                  bool& unmeasured) {
    candidates.clear();
    AcGePoint3d p;
    if (!Vemk::GetBlkInsertPoint(u.well, p)) return false;
    PutInView(p);
    AcDbObjectIdArray pipes;
    if (!Vemk::GetAdjacentEdges(p, pipes, m_pipeFilter)) return false;
    for (const AcDbObjectId& pipe : pipes) {
        AcGePoint3d farEnd;
        Vemk::GetAnotherPoint(pipe, p, farEnd);
        PutInView(farEnd);
        AcDbObjectId well;
        // A pipe whose far end has no well is skipped.
        if (!GetVertexAtPoint(farEnd, well, m_wellFilter.data(), scale, 0.5)) continue;
        // The well just come from and every settled well are skipped, so no candidate leads
        // backwards.
        if (well == u.previous || FindVertex(well) >= 0) continue;
        double weight = 0;
        // An unmeasurable pipe is left out rather than given a weight, and it is flagged for
        // Build's message.
        if (!GetEdgeWeight(pipe, weight) || !Vemk::IsValidData(weight)) {
            unmeasured = true;
            continue;
        }
        // A candidate's length is the path length so far plus this pipe's weight.
        candidates.emplace_back(well, u.well, u.length + weight);
    }
    return true;
}

bool CSPTree::GetVertexAtPoint(const AcGePoint3d& p, AcDbObjectId& well, const resbuf* filter, double scale,
                               double nearMm) {
    well = AcDbObjectId();
    // The search radius is scale*2/1000: a scale of 500 gives 1 drawing unit.
    const AcDbObjectIdArray found = vemk::entitiesAround(p, scale * 2 / 1000, filter);
    if (found.isEmpty()) return false;
    // A single hit is accepted without the distance check.
    if (found.length() == 1) {
        well = found.first();
        return true;
    }
    double nearest = std::numeric_limits<double>::max();
    AcDbObjectId nearestId;
    for (const AcDbObjectId& id : found) {
        AcGePoint3d position;
        if (!Vemk::GetBlkInsertPoint(id, position)) continue;
        const double distance = vemk::planDistance(p, position);
        if (distance < nearest) {
            nearest = distance;
            nearestId = id;
        }
    }
    // Among several hits the nearest insertion point wins, but when nearMm is valid it must lie
    // within scale*nearMm/1000: 500 and 0.5 give 0.25.
    if (nearestId.isNull() || (Vemk::IsValidData(nearMm) && nearest > scale * nearMm / 1000)) return false;
    well = nearestId;
    return true;
}

bool CSPTree::ProcessShortestVertex(OpenList& open) {
    if (open.empty()) return false;
    m_settled.push_back(open.takeShortest());
    // If the well already has an index, emplace keeps the earlier one.
    m_settledIndex.emplace(m_settled.back().well, m_settled.size() - 1);
    return true;
}

int CSPTree::FindVertex(const AcDbObjectId& well) const {
    const auto found = m_settledIndex.find(well);
    return found == m_settledIndex.end() ? -1 : static_cast<int>(found->second);
}

void CSPTree::PutInView(AcGePoint3d p) { Vemk::PutPtInView(p); }
