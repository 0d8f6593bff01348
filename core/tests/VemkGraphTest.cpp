/*
 * Tests CVemkGraph, whose edges are drawing curves and whose vertices are curve end points, merged
 * when they lie within a tolerance in plan. A graph is built either by flooding the drawing from a
 * point through a selection filter, or from a list of curve ids by flooding from the first curve's
 * start. Building it highlights the curves, and the graph's destruction clears the highlight.
 * Editor input is scripted and command-line output is captured, so prompts, picks, cancels and
 * messages can be checked.
 */
#include "PipeNetwork.h"
#include "VemkConst.h"
#include "VemkGraph.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"
#include "TextEncoding.h"

#include <string>
#include <vector>

namespace {

using Edge = CVemkGraph::tagEDGE_DESCRIPTOR;

// A, B and C lie on the x-axis 10 apart, and D lies 10 above B.
const AcGePoint3d A(0, 0, 0);
const AcGePoint3d B(10, 0, 0);
const AcGePoint3d C(20, 0, 0);
const AcGePoint3d D(10, 10, 0);

class VemkGraph : public PipeNetworkTest {
protected:
    // Appends a plain line, which pipeFilter does not pass.
    AcDbObjectId line(const AcGePoint3d& from, const AcGePoint3d& to) { return append(new AcDbLine(from, to)); }

    static AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
        AcDbObjectIdArray array;
        for (const AcDbObjectId& id : list) array.append(id);
        return array;
    }

    static std::vector<AcDbObjectId> idsOf(const CVemkGraph::EdgeList& edges) {
        std::vector<AcDbObjectId> out;
        for (const Edge& edge : edges) out.push_back(edge.id);
        return out;
    }

    // Also false when the entity cannot be opened, as happens for an erased one.
    static bool highlighted(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk && entity->isHighlighted();
    }
};

// Three pipelines meeting at B, flooded from A through the drawing; at B the
// curves come in the order the host selects them: creation order.
TEST_F(VemkGraph, StarFoundThroughTheFilter) {
    // The curves are created in the order bd, ab, bc, and bc is drawn from C to B.
    const AcDbObjectId bd = pipe(B.x, B.y, D.x, D.y);
    const AcDbObjectId ab = pipe(A.x, A.y, B.x, B.y);
    const AcDbObjectId bc = pipe(C.x, C.y, B.x, B.y);
    ArxDbgRbList filter = pipeFilter();
    {
        CVemkGraph graph(A, filter);
        EXPECT_EQ(graph.num_edges(), 3);
        EXPECT_EQ(graph.num_vertices(), 4);
        EXPECT_EQ(graph.out_degree(B), 3);
        // A point 0.3 off in plan and 5 off in height still finds B.
        EXPECT_EQ(graph.out_degree(AcGePoint3d(10.3, 0.3, 5)), 3);
        EXPECT_EQ(graph.out_degree(AcGePoint3d(30, 0, 0)), 0);
        EXPECT_EQ(graph.min_degree(), 1);
        EXPECT_EQ(graph.max_degree(), 3);

        CVemkGraph::tagVERTEX_DESCRIPTOR atB;
        ASSERT_TRUE(graph.vertex_desc(B, atB));
        // At B the edges come in creation order, not in the order the flood arrived.
        EXPECT_EQ(idsOf(atB.edges), (std::vector<AcDbObjectId>{bd, ab, bc}));
        // bc runs from C to B, yet ptNear is B: near and far follow the vertex, not the curve's
        // direction. The weight is the curve's length.
        EXPECT_EQ(atB.edges.back().ptNear, B);
        EXPECT_EQ(atB.edges.back().ptFar, C);
        EXPECT_DOUBLE_EQ(atB.edges.back().weight, 10);

        AcGePoint3dArray ends;
        // Degree-one vertices come in flood order: A first, then D and C in the order B's edges
        // list them.
        EXPECT_EQ(graph.vertices_of_degree(1, ends), 3);
        EXPECT_EQ(ends[0], A);
        EXPECT_EQ(ends[1], D);
        EXPECT_EQ(ends[2], C);
        for (AcDbObjectId id : {ab, bc, bd}) EXPECT_TRUE(highlighted(id));

        // Old markers are cleared, so the one drawn by the failure can be seen. It is drawn in
        // colour 6 at the vertex with three edges.
        cadhost::clearTemporaryVectors();
        cadhost::CapturedOutput out;
        CVemkGraph::EdgeList edges;
        EXPECT_FALSE(graph.select_edges(edges));
        EXPECT_EQ(out.text(), "\n圆形标志处多于两条边.");
        EXPECT_TRUE(edges.empty());
        ASSERT_FALSE(cadhost::temporaryVectors().empty());
        EXPECT_EQ(cadhost::temporaryVectors().front().color, 6);

        out.clear();
        graph.statistics();
        EXPECT_EQ(out.text(),
                  "\n总 边 数: 3\n边    数: 3\n节 点 数: 4\n最小度数: 1\n最大度数: 3\n度  数: "
                  "\n\t#   0: 1\n\t#   1: 3\n\t#   2: 1\n\t#   3: 1");
    }
    // The graph has left scope, and the highlight went with it.
    for (AcDbObjectId id : {ab, bc, bd}) EXPECT_FALSE(highlighted(id));
}

TEST_F(VemkGraph, MessagesOfCurveListsThatAreNoChain) {
    struct Case {
        const char* name;
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        int vertices;
        const char* message;
    };
    const Case cases[] = {
        {"disconnected", {{A, B}, {AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)}}, 2, "\n非连通图."},
        // Places on a cycle are not merged: the flood meets one corner twice.
        {"ring", {{A, B}, {B, D}, {D, A}}, 4, "\n不是两个端点."},
        {"empty", {}, 0, "\n不是两个端点."},
    };
    for (const Case& c : cases) {
        AcDbObjectIdArray curves;
        for (const auto& [from, to] : c.lines) curves.append(line(from, to));
        CVemkGraph graph(curves);
        // Only what the flood reaches counts as a vertex. In the disconnected case, the second
        // line is never reached, so only two vertices exist.
        EXPECT_EQ(graph.num_vertices(), c.vertices) << c.name;
        cadhost::CapturedOutput out;
        CVemkGraph::EdgeList edges;
        EXPECT_FALSE(graph.select_edges(edges)) << c.name;
        EXPECT_EQ(out.text(), c.message) << c.name;
    }
}

TEST_F(VemkGraph, EmptyGraph) {
    // Braces keep this from parsing as a function declaration.
    CVemkGraph graph{AcDbObjectIdArray()};
    EXPECT_EQ(graph.num_vertices(), 0);
    EXPECT_EQ(graph.num_edges(), 0);
    EXPECT_EQ(graph.min_degree(), 0);
    EXPECT_EQ(graph.max_degree(), 0);
    EXPECT_EQ(graph.out_degree(A), 0);
    CVemkGraph::tagVERTEX_DESCRIPTOR vertex;
    EXPECT_FALSE(graph.vertex_desc(A, vertex));
}

TEST_F(VemkGraph, EndsMeetWithinTheToleranceInPlan) {
    struct Case {
        double gap;
        int vertices;
        int edges;
    };
    // A gap of 0.4 in plan joins the two curves, while 0.6 leaves the second unreached. The
    // heights 3 and -7 at the joint do not matter.
    for (const Case& c : {Case{0.4, 3, 2}, Case{0.6, 2, 1}}) {
        const AcDbObjectId first = line(A, AcGePoint3d(10, 0, 3));
        const AcDbObjectId second = line(AcGePoint3d(10 + c.gap, 0, -7), AcGePoint3d(20, 0, 0));
        CVemkGraph graph(ids({first, second}));
        EXPECT_EQ(graph.num_vertices(), c.vertices) << c.gap;
        EXPECT_EQ(graph.num_edges(), c.edges) << c.gap;
    }
}

// A chain given out of order and direction comes back from the end picked.
TEST_F(VemkGraph, SelectEdgesOrdersAChainFromThePickedEnd) {
    const AcGePoint3d E(30, 0, 0);
    const AcDbObjectId bc = line(C, B);
    const AcDbObjectId ce = line(C, E);
    const AcDbObjectId ab = line(A, B);
    CVemkGraph graph(ids({bc, ce, ab}));
    // The flood starts at the first curve's start point, C, and meets E before A.
    AcGePoint3dArray ends;
    ASSERT_EQ(graph.vertices_of_degree(1, ends), 2);
    EXPECT_EQ(ends[0], E);
    EXPECT_EQ(ends[1], A);

    struct Case {
        const wchar_t* pick;
        std::vector<AcDbObjectId> order;
        AcGePoint3d start;
    };
    // "29,1" lies about 1.4 from E and "-2,0" lies 2 from A. "15,0" is 15 from both ends.
    const Case cases[] = {
        {L"29,1", {ce, bc, ab}, E},
        {L"-2,0", {ab, bc, ce}, A},
        // Halfway between the ends is a tie: the later end starts.
        {L"15,0", {ab, bc, ce}, A},
    };
    for (const Case& c : cases) {
        cadhost::editorInput().setScript({c.pick});
        cadhost::clearTemporaryVectors();
        CVemkGraph::EdgeList edges;
        ASSERT_TRUE(graph.select_edges(edges)) << cadhost::wideToUtf8(c.pick);
        EXPECT_EQ(idsOf(edges), c.order);
        AcGePoint3d reached = c.start;
        // Each edge must start where the previous one ended, so the chain runs unbroken from the
        // chosen end.
        for (const Edge& edge : edges) {
            EXPECT_EQ(edge.ptNear, reached);
            reached = edge.ptFar;
        }
        // The markers are gone with the redraw.
        EXPECT_TRUE(cadhost::temporaryVectors().empty());
    }
    // A cancelled pick fails and leaves no edges.
    cadhost::editorInput().setScript({L"^C"});
    CVemkGraph::EdgeList edges;
    EXPECT_FALSE(graph.select_edges(edges));
    EXPECT_TRUE(edges.empty());
}

// A tree: A–B–C and A–D–E, given in that order.
TEST_F(VemkGraph, BreadthAndDepthFirstSearches) {
    const AcGePoint3d E(0, 20, 0);
    const AcGePoint3d up(0, 10, 0);
    const AcDbObjectId ab = line(A, B);
    const AcDbObjectId bc = line(B, C);
    const AcDbObjectId ad = line(A, up);
    const AcDbObjectId de = line(up, E);
    CVemkGraph graph(ids({ab, bc, ad, de}));
    using Ids = std::vector<AcDbObjectId>;

    CVemkGraph::EdgeList edges;
    // The search returns edges in discovery order, not a path. From A it finds ab and ad, then bc
    // from B and de from the vertex above A, before C is expanded.
    EXPECT_TRUE(graph.breadth_first_search(A, C, edges));
    EXPECT_EQ(idsOf(edges), (Ids{ab, ad, bc, de}));
    // The depth search continues from the vertex found last, so after ab and ad it takes de and
    // then bc. ptNear is the vertex each edge was reached from.
    EXPECT_TRUE(graph.depth_first_search(A, C, edges));
    EXPECT_EQ(idsOf(edges), (Ids{ab, ad, de, bc}));
    EXPECT_EQ(edges.back().ptNear, B);

    // The goal is expanded before the search stops.
    EXPECT_TRUE(graph.breadth_first_search(C, B, edges));
    EXPECT_EQ(idsOf(edges), (Ids{bc, ab}));

    // When start and goal are the same, the search succeeds with no edges.
    EXPECT_TRUE(graph.breadth_first_search(A, A, edges));
    EXPECT_TRUE(edges.empty());

    // A goal that is no vertex is never reached.
    EXPECT_FALSE(graph.breadth_first_search(A, AcGePoint3d(5, 5, 0), edges));
    EXPECT_TRUE(edges.empty());
    EXPECT_FALSE(graph.depth_first_search(A, AcGePoint3d(5, 5, 0), edges));
    EXPECT_TRUE(edges.empty());
    // Nor is a start that is no vertex.
    EXPECT_FALSE(graph.depth_first_search(AcGePoint3d(5, 5, 0), A, edges));
    EXPECT_TRUE(edges.empty());
}

TEST_F(VemkGraph, HighlightPassesOverEntitiesThatDoNotOpen) {
    const AcDbObjectId first = line(A, B);
    const AcDbObjectId gone = line(B, C);
    const AcDbObjectId last = line(C, D);
    {
        AcDbObjectPointer<AcDbEntity> entity(gone, AcDb::kForWrite);
        ASSERT_EQ(entity->erase(), Acad::eOk);
    }
    // The erased curve cannot be opened and is passed over, while the curves after it are still
    // highlighted.
    CVemkGraph::highlight(ids({first, gone, last}), true);
    EXPECT_TRUE(highlighted(first));
    EXPECT_TRUE(highlighted(last));
    CVemkGraph::highlight(ids({first, gone, last}), false);
    EXPECT_FALSE(highlighted(last));

    // A list that starts with something that is no curve gives no vertices.
    CVemkGraph graph(ids({gone, first, last}));
    EXPECT_EQ(graph.num_vertices(), 0);
    // Although no vertex is built, the constructor still highlights the listed curves that open.
    EXPECT_TRUE(highlighted(last));
}

TEST_F(VemkGraph, WeightIsTheCurveLength) {
    // A trench through A, B and D is 10 + 10 = 20 long, and the line to (3, 4) is 5 long. A well
    // is no curve, so it gives the negative constant shown instead of a length.
    EXPECT_DOUBLE_EQ(CVemkGraph::weight(addTrench({A, B, D})), 20);
    EXPECT_DOUBLE_EQ(CVemkGraph::weight(line(A, AcGePoint3d(3, 4, 0))), 5);
    EXPECT_DOUBLE_EQ(CVemkGraph::weight(well(0, 0)), -999999999);
}

TEST_F(VemkGraph, UserSelectTakesWhatPassesTheFilter) {
    const AcDbObjectId route = pipe(A.x, A.y, B.x, B.y);
    line(A, C);
    AcDbObjectIdArray selected;
    // ALL selects everything and the empty answer ends the selection. ^C then cancels the second
    // call.
    cadhost::editorInput().setScript({L"ALL", L"", L"^C"});
    cadhost::CapturedOutput out;
    // Only the pipe passes the filter, so the plain line from A to C is dropped.
    EXPECT_EQ(CVemkGraph::user_select(pipeFilter(), selected), 1);
    EXPECT_EQ(selected, ids({route}));
    EXPECT_EQ(out.text().rfind("\n选择管线: ", 0), 0u);
    // A cancelled selection returns 0 and empties the array rather than keeping the earlier id.
    EXPECT_EQ(CVemkGraph::user_select(pipeFilter(), selected), 0);
    EXPECT_TRUE(selected.isEmpty());
}

}  // namespace
