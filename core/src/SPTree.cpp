#include "SPTree.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "Vemk.h"
#include "VemkPlan.h"

#include <algorithm>
#include <limits>

AcDbExtents CSPTree::s_ext;

CSPTree::CSPTree(ArxDbgRbList wellFilter, ArxDbgRbList pipeFilter, AcDbObjectId start, AcDbObjectId end,
                 double scale)
    : m_wellFilter(std::move(wellFilter)), m_pipeFilter(std::move(pipeFilter)) {
    s_ext = AcDbExtents();
    Build(start, end, scale);
}

void CSPTree::Build(const AcDbObjectId& start, const AcDbObjectId& end, double scale) {
    m_settled.clear();
    m_settled.emplace_back(start, AcDbObjectId(), 0.0);
    bool unmeasured = false;
    std::vector<CSPTVertex> open;
    GetAdjacentVertices(m_settled.back(), open, scale, unmeasured);
    while (ProcessShortestVertex(open)) {
        const CSPTVertex settled = m_settled.back();
        if (end.isValid() && settled.well == end) break;
        std::vector<CSPTVertex> candidates;
        GetAdjacentVertices(settled, candidates, scale, unmeasured);
        for (const CSPTVertex& candidate : candidates) {
            const int i = FindVertex(candidate.well, open);
            if (i < 0) {
                open.push_back(candidate);
            } else if (candidate.length < open[static_cast<size_t>(i)].length) {
                open[static_cast<size_t>(i)].previous = candidate.previous;
                open[static_cast<size_t>(i)].length = candidate.length;
            }
        }
    }
    // Such a pipeline would have entered with a huge negative length and
    // pulled every path through it.
    if (unmeasured) acutPrintf(L"\n Quorvel提示: 有管线长度无法计算, 未计入最短路径.");
}

bool CSPTree::GetVertices(const AcDbObjectId& end, std::vector<AcDbObjectId>& wells, double& length) const {
    wells.clear();
    int i = FindVertex(end, m_settled);
    if (i < 0) {
        acutPrintf(L"\n Quorvel提示: 终点井与起点井不连通.");
        return false;
    }
    length = m_settled[static_cast<size_t>(i)].length;
    while (i >= 0) {
        const CSPTVertex& vertex = m_settled[static_cast<size_t>(i)];
        wells.push_back(vertex.well);
        if (vertex.previous.isNull()) break;
        i = FindVertex(vertex.previous, m_settled);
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
        if (!GetEdge(wells[i - 1], wells[i], pipe, m_pipeFilter)) return false;
        pipes.append(pipe);
    }
    return true;
}

bool CSPTree::GetAllVertices(AcDbObjectIdArray& wells) const {
    for (const CSPTVertex& vertex : m_settled) wells.append(vertex.well);
    return true;
}

void CSPTree::reset() { m_settled.clear(); }

bool CSPTree::GetEdgeWeight(const AcDbObjectId& pipe, double& weight) { return GetPmDistOfEdge(pipe, weight); }

bool CSPTree::GetEdge(AcGePoint3d a, AcGePoint3d b, AcDbObjectId& pipe, ArxDbgRbList pipeFilter) {
    pipe = AcDbObjectId();
    AcDbObjectIdArray atA;
    AcDbObjectIdArray atB;
    Vemk::GetAdjacentEdges(a, atA, pipeFilter);
    Vemk::GetAdjacentEdges(b, atB, pipeFilter);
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
        if (!GetVertexAtPoint(farEnd, well, m_wellFilter.data(), scale, 0.5)) continue;
        if (well == u.previous || FindVertex(well, m_settled) >= 0) continue;
        double weight = 0;
        if (!GetEdgeWeight(pipe, weight) || !Vemk::IsValidData(weight)) {
            unmeasured = true;
            continue;
        }
        candidates.emplace_back(well, u.well, u.length + weight);
    }
    return true;
}

bool CSPTree::GetVertexAtPoint(const AcGePoint3d& p, AcDbObjectId& well, const resbuf* filter, double scale,
                               double nearMm) {
    well = AcDbObjectId();
    const AcDbObjectIdArray found = vemk::entitiesAround(p, scale * 2 / 1000, filter);
    if (found.isEmpty()) return false;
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
    if (nearestId.isNull() || (Vemk::IsValidData(nearMm) && nearest > scale * nearMm / 1000)) return false;
    well = nearestId;
    return true;
}

bool CSPTree::ProcessShortestVertex(std::vector<CSPTVertex>& open) {
    if (open.empty()) return false;
    const auto shortest = std::min_element(open.begin(), open.end());
    m_settled.push_back(*shortest);
    open.erase(shortest);
    return true;
}

int CSPTree::FindVertex(const AcDbObjectId& well, const std::vector<CSPTVertex>& list) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const CSPTVertex& v) { return v.well == well; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void CSPTree::PutInView(AcGePoint3d p) { Vemk::PutPtInView(p); }
