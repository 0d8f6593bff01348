#include "PipeNetwork.h"
#include "SPTree.h"

#include "AdsResBuf.h"
#include "CommandLineOutput.h"

#include <cmath>
#include <vector>

namespace {

using Ids = std::vector<AcDbObjectId>;
constexpr double kScale = 500;
const char* const kNotConnected = "\n Quorvel提示: 终点井与起点井不连通.";

class SPTree : public PipeNetworkTest {
protected:

    CSPTree tree(AcDbObjectId start, AcDbObjectId end = AcDbObjectId()) {
        return CSPTree(wellFilter(), pipeFilter(), start, end, kScale);
    }

    static Ids path(const CSPTree& tree, AcDbObjectId end, double& length) {
        std::vector<AcDbObjectId> wells;
        EXPECT_TRUE(tree.GetVertices(end, wells, length));
        return wells;
    }

    static Ids settled(const CSPTree& tree) {
        AcDbObjectIdArray wells;
        EXPECT_TRUE(tree.GetAllVertices(wells));
        return Ids(wells.begin(), wells.end());
    }
};

TEST_F(SPTree, TwoWellsJoinedByOnePipeline) {
    const AcDbObjectId a = well(0, 0);
    const AcDbObjectId b = well(30, 0);
    // Plan length 30 whatever the heights.
    const AcDbObjectId joint = pipe3d({AcGePoint3d(0, 0, 2), AcGePoint3d(30, 0, -3)});
    const CSPTree fromA(wellFilter(), pipeFilter(), a, b, kScale);

    double length = 0;
    EXPECT_EQ(path(fromA, b, length), (Ids{a, b}));
    EXPECT_DOUBLE_EQ(length, 30);
    AcDbObjectIdArray wells;
    EXPECT_TRUE(fromA.GetVertices(b, wells));
    EXPECT_EQ(Ids(wells.begin(), wells.end()), (Ids{a, b}));
    AcDbObjectIdArray pipes;
    ASSERT_TRUE(fromA.GetEdges(b, pipes));
    EXPECT_EQ(Ids(pipes.begin(), pipes.end()), (Ids{joint}));
    EXPECT_EQ(path(fromA, a, length), (Ids{a}));
    EXPECT_DOUBLE_EQ(length, 0);
}

// A(0,0), B(6,8), C(12,0): AB and BC are 10; AC runs through (6, -y).
TEST_F(SPTree, TriangleTakesTheShorterWay) {
    struct Case {
        double acLength;
        bool throughB;
        double length;
    };
    for (const Case& c : {Case{25, true, 20}, Case{15, false, 15}, Case{12, false, 12}}) {
        newDrawing();
        const AcDbObjectId a = well(0, 0);
        const AcDbObjectId b = well(6, 8);
        const AcDbObjectId wellC = well(12, 0);
        const AcDbObjectId ab = pipe(a, b);
        const AcDbObjectId bc = pipe(b, wellC);
        const double dip = std::sqrt(c.acLength * c.acLength / 4 - 36);
        const AcDbObjectId ac = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(6, -dip, 0), AcGePoint3d(12, 0, 0)});

        const CSPTree fromA = tree(a, wellC);
        double length = 0;
        EXPECT_EQ(path(fromA, wellC, length), c.throughB ? (Ids{a, b, wellC}) : (Ids{a, wellC})) << c.acLength;
        EXPECT_NEAR(length, c.length, 1e-9) << c.acLength;
        AcDbObjectIdArray pipes;
        ASSERT_TRUE(fromA.GetEdges(wellC, pipes));
        EXPECT_EQ(Ids(pipes.begin(), pipes.end()), c.throughB ? (Ids{ab, bc}) : (Ids{ac})) << c.acLength;
    }
}

TEST_F(SPTree, EndWellInAnotherNetwork) {
    const AcDbObjectId a = well(0, 0);
    const AcDbObjectId b = well(20, 0);
    const AcDbObjectId far = well(0, 50);
    const AcDbObjectId other = well(20, 50);
    pipe(a, b);
    pipe(far, other);
    const CSPTree fromA = tree(a, other);
    EXPECT_EQ(settled(fromA), (Ids{a, b}));

    cadhost::CapturedOutput out;
    std::vector<AcDbObjectId> wells{far};
    double length = 7;
    EXPECT_FALSE(fromA.GetVertices(other, wells, length));
    EXPECT_TRUE(wells.empty());
    EXPECT_EQ(length, 7);
    AcDbObjectIdArray pipes;
    pipes.append(far);
    EXPECT_FALSE(fromA.GetEdges(other, pipes));
    EXPECT_EQ(pipes.length(), 1);
    EXPECT_EQ(out.text(), std::string(kNotConnected) + kNotConnected);
}

// Without an end well every reachable well is settled, nearest first; the
// wells are appended to what the array held.
TEST_F(SPTree, NoEndWellCoversTheNetwork) {
    const AcDbObjectId s = well(0, 0);
    const AcDbObjectId c = well(15, 0);
    const AcDbObjectId b = well(0, 12);
    const AcDbObjectId a = well(5, 0);
    well(40, 40);
    pipe(a, c);
    pipe(s, b);
    pipe(s, a);
    CSPTree fromS = tree(s);
    AcDbObjectIdArray wells;
    wells.append(c);
    EXPECT_TRUE(fromS.GetAllVertices(wells));
    EXPECT_EQ(Ids(wells.begin(), wells.end()), (Ids{c, s, a, b, c}));
    double length = 0;
    EXPECT_EQ(path(fromS, c, length), (Ids{s, a, c}));
    EXPECT_DOUBLE_EQ(length, 15);

    fromS.reset();
    EXPECT_TRUE(settled(fromS).empty());
}

// Equal path lengths: the well met first, in the host's selection order of
// the pipelines (creation order) at the well settled first, is settled first.
TEST_F(SPTree, TiesFollowTheCreationOrderOfPipelines) {
    for (bool bFirst : {true, false}) {
        newDrawing();
        const AcDbObjectId s = well(0, 0);
        const AcDbObjectId b = well(10, 0);
        const AcDbObjectId c = well(0, 10);
        const AcDbObjectId d = well(10, 10);
        if (bFirst) {
            pipe(s, b);
            pipe(s, c);
        } else {
            pipe(s, c);
            pipe(s, b);
        }
        pipe(b, d);
        pipe(c, d);
        const CSPTree fromS = tree(s, d);
        double length = 0;
        EXPECT_EQ(path(fromS, d, length), bFirst ? (Ids{s, b, d}) : (Ids{s, c, d}));
        EXPECT_DOUBLE_EQ(length, 20);
        EXPECT_EQ(settled(fromS), bFirst ? (Ids{s, b, c, d}) : (Ids{s, c, b, d}));
    }
}

// At scale 500 the window around a pipeline end is ±1 drawing unit; among
// several wells in it the nearest counts when it lies within 0.25.
TEST_F(SPTree, WellAtAPipelineEndByDistance) {
    struct Case {
        const char* name;
        std::vector<AcGePoint3d> wells;  // offsets from the pipeline's far end, in creation order
        int taken;                       // index of the well reached, -1 for none
    };
    const Case cases[] = {
        {"nearer of two", {AcGePoint3d(0, 0.2, 0), AcGePoint3d(0.1, 0, 0)}, 1},
        {"two too far", {AcGePoint3d(0.3, 0, 0), AcGePoint3d(0, -0.4, 0)}, -1},
        {"single far in the window", {AcGePoint3d(0.9, 0, 0)}, 0},
    };
    for (const Case& c : cases) {
        newDrawing();
        const AcDbObjectId start = well(0, 0);
        pipe(0, 0, 30, 0);
        Ids ends;
        for (const AcGePoint3d& offset : c.wells) ends.push_back(well(30 + offset.x, offset.y));
        const CSPTree fromStart = tree(start);
        EXPECT_EQ(settled(fromStart), c.taken < 0 ? (Ids{start}) : (Ids{start, ends[c.taken]})) << c.name;
    }
}

// Wells are found at a pipeline's end by crossing their symbol: every kind
// of the block library, at the symbol size the package inserts it with, is
// found at its insertion point, three- and four-way wells included.
TEST_F(SPTree, EveryWellKindIsFoundAtAPipelineEnd) {
    const wchar_t* const kBlocks[] = {L"TkWell",      L"QjWell",     L"PgJcjWell", L"TempJcqWell",
                                      L"SanTongWell", L"SiTongWell", L"TempWell"};
    for (const wchar_t* block : kBlocks) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(block)));
        newDrawing();
        auto insert = [&](double x) {
            AcDbObjectId id;
            EXPECT_EQ(Vemk::InsertBlk(blockFile(block), block, AcGePoint3d(x, 0, 0), 0, Vemk::GetWellScale(), id,
                                      nullptr),
                      1);
            EXPECT_EQ(CVemkWell().GetTypeManager()->WriteType(id), 1);
            return id;
        };
        const AcDbObjectId a = insert(0);
        const AcDbObjectId junction = insert(40);
        const AcDbObjectId b = insert(80);
        pipe(a, junction);
        pipe(junction, b);
        double length = 0;
        EXPECT_EQ(path(tree(a, b), b, length), (Ids{a, junction, b}));
        EXPECT_DOUBLE_EQ(length, 80);
    }
}

// A tree whose weights come from an override: the constructor measures with
// the class's own, so the test grows the tree again.
class UnmeasuredPipes : public CSPTree {
public:
    UnmeasuredPipes(AcDbObjectId start, AcDbObjectIdArray pipes)
        : CSPTree(ArxDbgRbList(Vemk::BulidWellSelFilter()), ArxDbgRbList(Vemk::BulidXlSelFilter()), start,
                  AcDbObjectId(), kScale),
          m_unmeasured(std::move(pipes)) {}
    bool GetEdgeWeight(const AcDbObjectId& pipe, double& weight) override {
        if (!m_unmeasured.contains(pipe)) return CSPTree::GetEdgeWeight(pipe, weight);
        weight = -999999999;
        return false;
    }

private:
    AcDbObjectIdArray m_unmeasured;
};

}  // namespace

struct CSPTreePeer {
    static void Build(CSPTree& tree, AcDbObjectId start, AcDbObjectId end) { tree.Build(start, end, kScale); }
};

namespace {

// S–A and A–C cannot be measured; they are left out (instead of pulling
// every path through them with a huge negative length), said once.
TEST_F(SPTree, PipelineWithoutLengthIsLeftOut) {
    const AcDbObjectId s = well(0, 0);
    const AcDbObjectId a = well(10, 0);
    const AcDbObjectId b = well(0, 10);
    const AcDbObjectId c = well(10, 10);
    AcDbObjectIdArray unmeasurable;
    unmeasurable.append(pipe(s, a));
    pipe(s, b);
    pipe(b, c);
    unmeasurable.append(pipe(a, c));
    UnmeasuredPipes fromS(s, unmeasurable);
    cadhost::CapturedOutput out;
    CSPTreePeer::Build(fromS, s, AcDbObjectId());
    EXPECT_EQ(out.text(), "\n Quorvel提示: 有管线长度无法计算, 未计入最短路径.");
    EXPECT_EQ(settled(fromS), (Ids{s, b, c}));
    double length = 0;
    EXPECT_EQ(path(fromS, c, length), (Ids{s, b, c}));
    EXPECT_DOUBLE_EQ(length, 20);
}

TEST_F(SPTree, EdgeWeightIsThePlanLength) {
    CSPTree fromNowhere(wellFilter(), pipeFilter(), AcDbObjectId(), AcDbObjectId(), kScale);
    double weight = 0;
    const AcDbObjectId climbing = pipe3d({AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 9), AcGePoint3d(3, 10, 0)});
    EXPECT_TRUE(fromNowhere.GetEdgeWeight(climbing, weight));
    EXPECT_DOUBLE_EQ(weight, 11);
    auto* point = new AcDbPolyline;
    point->addVertexAt(0, AcGePoint2d(1, 1));
    EXPECT_FALSE(fromNowhere.GetEdgeWeight(append(point), weight));
    EXPECT_EQ(weight, -999999999);
    EXPECT_FALSE(fromNowhere.GetEdgeWeight(well(0, 0), weight));
    EXPECT_EQ(settled(fromNowhere), (Ids{AcDbObjectId()}));
}

}  // namespace
