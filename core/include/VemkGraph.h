#pragma once
// The route network of the plan as an undirected graph: every curve is an
// edge, and the places where curve ends meet (in plan, within
// CVemkConst::s_Tol) are its vertices. The graph is flooded breadth-first from
// one point, over a list of curves or over what a filter finds in the drawing.

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"

#include <list>
#include <vector>

class ArxDbgRbList;

class CVemkGraph {
public:
    // One curve as met at a vertex.
    struct tagEDGE_DESCRIPTOR {
        AcDbObjectId id;
        AcGePoint3d ptNear;  // the curve's end at the vertex
        AcGePoint3d ptFar;   // its other end
        double weight = 0;   // its length
    };
    using EdgeList = std::list<tagEDGE_DESCRIPTOR>;

    // One vertex: the curves whose near end lies at the point, in the order found.
    struct tagVERTEX_DESCRIPTOR {
        tagVERTEX_DESCRIPTOR() = default;
        tagVERTEX_DESCRIPTOR(const AcGePoint3d& at, EdgeList found) : point(at), edges(std::move(found)) {}
        tagVERTEX_DESCRIPTOR(const tagVERTEX_DESCRIPTOR&) = default;
        tagVERTEX_DESCRIPTOR& operator=(const tagVERTEX_DESCRIPTOR&) = default;
        virtual ~tagVERTEX_DESCRIPTOR() = default;

        AcGePoint3d point;
        EdgeList edges;
    };

    // Floods from start over the curves that filter finds around each point
    // (bringing each point into view first); the curves found become the
    // given curves and are highlighted. Resets CVemkConst::s_ext.
    CVemkGraph(const AcGePoint3d& start, ArxDbgRbList& filter);
    // Floods over these curves only, from the start point of the first one
    // (no vertices when the list is empty or the first id is no curve); the
    // curves are highlighted while the graph lives.
    explicit CVemkGraph(const AcDbObjectIdArray& curves);
    CVemkGraph(const CVemkGraph&) = delete;
    CVemkGraph& operator=(const CVemkGraph&) = delete;
    virtual ~CVemkGraph();

    // Vertex records, in creation order. A place on a cycle may hold more
    // than one record; in a chain or tree every place holds exactly one.
    int num_vertices() const;
    // Curves met while building, each once.
    int num_edges() const;
    // The first vertex whose point lies below the tolerance from p in plan.
    bool vertex_desc(const AcGePoint3d& p, tagVERTEX_DESCRIPTOR& out) const;
    // 0 when no vertex lies at p.
    int out_degree(const AcGePoint3d& p) const;
    // Points of the vertices of degree k, in creation order; their number.
    int vertices_of_degree(int k, AcGePoint3dArray& points) const;
    // 0 for a graph without vertices.
    int min_degree() const;
    int max_degree() const;
    // Prints the counts and the degree of every vertex.
    void statistics() const;

    // Every edge met on the way from `from` until `to` was expanded, in
    // visiting order, each with its near end towards the side it was reached
    // from. False with no edges when a point reached is no vertex or when
    // `to` was never reached; true with no edges when from equals to.
    bool breadth_first_search(const AcGePoint3d& from, const AcGePoint3d& to, EdgeList& edges) const;
    bool depth_first_search(const AcGePoint3d& from, const AcGePoint3d& to, EdgeList& edges) const;
    // For a graph that is one chain: asks the user for the end to start
    // from and gives the chain's curves from there, near ends towards the
    // start. Marks branching vertices and chain ends on the screen; false
    // with a message when the curves are not one chain.
    bool select_edges(EdgeList& edges) const;
    // Removes all vertices.
    void clear();

    // Curves among ids with an end within the tolerance of p in plan, in
    // the order of ids; ids that do not open as curves are skipped.
    static void adjacent_edges(const AcGePoint3d& p, const AcDbObjectIdArray& curves, EdgeList& edges);
    // The same over the curves that a small crossing selection with filter
    // finds around p.
    static void adjacent_edges(const AcGePoint3d& p, const ArxDbgRbList& filter, EdgeList& edges);
    // Lets the user select pipelines passing filter; their number (0 when
    // nothing was selected or the user cancelled).
    static int user_select(const ArxDbgRbList& filter, AcDbObjectIdArray& ids);
    // Entities that cannot be opened are passed over.
    static void highlight(const AcDbObjectIdArray& ids, bool on);
    // Length of the curve; -999999999 when the id is no curve.
    static double weight(const AcDbObjectId& id);

private:
    void build_graph(const AcGePoint3d& start, ArxDbgRbList& filter);
    // Both searches; depthFirst takes the newest point reached, else the oldest.
    bool search(const AcGePoint3d& from, const AcGePoint3d& to, EdgeList& edges, bool depthFirst) const;
    // vertex_desc without the copy; null when no vertex lies at p.
    const tagVERTEX_DESCRIPTOR* vertexAt(const AcGePoint3d& p) const;
    static bool fewerEdges(const tagVERTEX_DESCRIPTOR& a, const tagVERTEX_DESCRIPTOR& b);

    std::vector<tagVERTEX_DESCRIPTOR> m_vertices;
    AcDbObjectIdArray m_givenCurves;
    AcDbObjectIdArray m_foundCurves;
};
