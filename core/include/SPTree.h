#pragma once
// Shortest paths over the cable network of the plan: wells are the vertices,
// pipelines joining two wells end to end are the edges. The tree grows from
// a start well in order of path length (Dijkstra) and stops once the end
// well is settled, or settles every reachable well when no end well is given.
// Wells and pipelines are found by small crossing selections around points,
// so each point is brought into view first. Among equal lengths the well met
// first wins; pipelines at a well are met in the host's selection order.

#include "AcDbExtents.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "ArxDbgRbList.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class CSPTree {
public:
    // One settled well.
    struct CSPTVertex {
        CSPTVertex(const AcDbObjectId& wellId, const AcDbObjectId& previousId, double pathLength)
            : well(wellId), previous(previousId), length(pathLength) {}
        bool operator<(const CSPTVertex& other) const { return length < other.length; }

        AcDbObjectId well;
        AcDbObjectId previous;  // null for the start well
        double length;          // from the start well, drawing units
    };

    // The filters select wells and pipelines; end may be null; scale is the
    // drawing output scale, which sizes the window that looks for a well at a
    // pipeline end (±2 paper millimetres; among several wells the nearest,
    // within 0.5 paper millimetres). Resets s_ext.
    CSPTree(ArxDbgRbList wellFilter, ArxDbgRbList pipeFilter, AcDbObjectId start, AcDbObjectId end, double scale);
    CSPTree(const CSPTree&) = default;
    CSPTree& operator=(const CSPTree&) = default;
    virtual ~CSPTree() = default;

    // The path's wells from the start well to end, and its length; false with
    // a message when end was not reached.
    bool GetVertices(const AcDbObjectId& end, std::vector<AcDbObjectId>& wells, double& length) const;
    bool GetVertices(const AcDbObjectId& end, AcDbObjectIdArray& wells, double& length) const;
    bool GetVertices(const AcDbObjectId& end, AcDbObjectIdArray& wells) const;
    // The path's pipelines in path order; false (pipes unchanged) when end was
    // not reached, false with the pipelines found so far when two wells of
    // the path have no pipeline between them.
    bool GetEdges(const AcDbObjectId& end, AcDbObjectIdArray& pipes) const;
    // Appends every settled well in the order settled (the start well first).
    bool GetAllVertices(AcDbObjectIdArray& wells) const;
    void reset();

    // Plan length of the pipeline; false when it cannot be measured.
    virtual bool GetEdgeWeight(const AcDbObjectId& pipe, double& weight);

    // The first pipeline at a (in selection order) that also has an end at b
    // (within 1 drawing unit in plan).
    static bool GetEdge(AcGePoint3d a, AcGePoint3d b, AcDbObjectId& pipe, ArxDbgRbList pipeFilter);
    // The same between the insertion points of two wells.
    static bool GetEdge(AcDbObjectId wellA, AcDbObjectId wellB, AcDbObjectId& pipe, ArxDbgRbList pipeFilter);

    // The well (passing filter) whose block crosses the window p ± 2 paper
    // millimetres at the output scale: the only one, or the one whose
    // insertion point is nearest p (the first found on a tie), if within
    // nearMm paper millimetres (any distance when nearMm is no value).
    static bool GetVertexAtPoint(const AcGePoint3d& p, AcDbObjectId& well, const resbuf* filter, double scale,
                                 double nearMm);

    // Kept for callers; nothing here reads it.
    static AcDbExtents s_ext;

private:
    friend struct CSPTreePeer;

    // The wells met but not settled, each entry keeping the place it took
    // when it was met; a network of thousands of wells is grown without
    // scanning the list for every well.
    class OpenList {
    public:
        bool empty() const { return m_order.empty(); }
        void append(const CSPTVertex& vertex);
        // Appended when the well is not open; an open well takes the
        // candidate's previous well and length when they are shorter.
        void merge(const CSPTVertex& candidate);
        // Removes the shortest entry, the first among equal lengths.
        CSPTVertex takeShortest();

    private:
        std::vector<CSPTVertex> m_entries;                   // in the order met
        std::set<std::pair<double, size_t>> m_order;         // (length, place) of the open entries
        std::map<AcDbObjectId, std::set<size_t>> m_places;  // of each open well
    };

    // Grows the tree from start (Dijkstra) until end is settled or no well
    // is left open.
    void Build(const AcDbObjectId& start, const AcDbObjectId& end, double scale);
    bool GetPmDistOfEdge(const AcDbObjectId& pipe, double& length);
    // The wells one pipeline away from u that are neither u's previous well
    // nor settled, with their path lengths through u; unmeasured is set when
    // a pipeline was left out because its length cannot be computed.
    bool GetAdjacentVertices(const CSPTVertex& u, std::vector<CSPTVertex>& candidates, double scale,
                             bool& unmeasured);
    // Moves the shortest open entry (the first among equals) to the settled
    // wells; false when open is empty.
    bool ProcessShortestVertex(OpenList& open);
    // Index of the well's first settled entry, -1 when it is not settled.
    int FindVertex(const AcDbObjectId& well) const;
    static void PutInView(AcGePoint3d p);

    ArxDbgRbList m_wellFilter;
    ArxDbgRbList m_pipeFilter;
    std::vector<CSPTVertex> m_settled;
    std::map<AcDbObjectId, size_t> m_settledIndex;  // each well's first settled entry
};
