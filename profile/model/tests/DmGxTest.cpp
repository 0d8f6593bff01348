// The pipeline model: clones owned and copied, segments linked into their own
// pipeline's nodes whatever way the pipeline was made or copied.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DmData.h"
#include "DmGx.h"

namespace {

// Nodes numbered from first (kept in their well clones), and as many
// segments as asked, each with a duct-bank clone named by its index.
std::vector<CDmJd> makeNodes(int count, int first = 1) {
    std::vector<CDmJd> nodes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CVemkWell well;
        well.SetBh(first + i);
        nodes[static_cast<std::size_t>(i)].SetEnt(well);
        nodes[static_cast<std::size_t>(i)].dZh = 10.0 * i;
    }
    return nodes;
}

std::vector<CDmGd> makeSegments(int count) {
    std::vector<CDmGd> segments(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CVemkPg route;
        CString name;
        name.Format(L"G%d", i);
        route.SetGg(name);
        segments[static_cast<std::size_t>(i)].SetEnt(route);
    }
    return segments;
}

// Every segment of gx runs between its own nodes i and i + 1.
void expectLinkedToOwnNodes(const CDmGx& gx) {
    ASSERT_EQ(gx.vecJd.size(), gx.vecGd.size() + 1);
    for (std::size_t i = 0; i < gx.vecGd.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gx.vecGd[i].pStartJd, &gx.vecJd[i]);
        EXPECT_EQ(gx.vecGd[i].pEndJd, &gx.vecJd[i + 1]);
        EXPECT_EQ(gx.vecGd[i].pStartJd->pEnt->GetBh(), gx.vecJd[i].pEnt->GetBh());
    }
}

}  // namespace

TEST(DmGxPipe, PipelineFromVectorsLinksItsOwnNodes) {
    const std::vector<CDmJd> nodes = makeNodes(3);
    const std::vector<CDmGd> segments = makeSegments(2);
    CDmGx gx(segments, nodes);

    expectLinkedToOwnNodes(gx);
    EXPECT_EQ(gx.vecGd[1].pEnt->GetGg(), L"G1");
    EXPECT_TRUE(gx.vecGd[1].pEnt->IsKindOf(&CVemkPg::classCVemkPg));
    EXPECT_EQ(gx.vecJd[2].pEnt->GetBh(), 3);
}

TEST(DmGxPipe, CopyLinksIntoTheCopyAndOutlivesTheSource) {
    auto source = std::make_unique<CDmGx>(makeSegments(2), makeNodes(3));
    CDmGx copy(*source);
    CDmGx assigned;
    assigned = *source;
    CDmGx replaced(makeSegments(1), makeNodes(2, 7));
    ASSERT_EQ(replaced.SetGdJd(source->vecGd, source->vecJd), 1);
    source.reset();

    for (const CDmGx* gx : {&copy, &assigned, &replaced}) {
        expectLinkedToOwnNodes(*gx);
        EXPECT_EQ(gx->vecJd[0].pEnt->GetBh(), 1);
        EXPECT_EQ(gx->vecGd[1].pEndJd->dZh, 20.0);
        EXPECT_EQ(gx->vecGd[0].pEnt->GetGg(), L"G0");
    }
}

TEST(DmGxPipe, ProfileCopyLinksEveryPipelineIntoTheCopy) {
    auto source = std::make_unique<stuDmData>();
    source->vecGx.emplace_back(makeSegments(2), makeNodes(3));
    source->vecGx.emplace_back(makeSegments(1), makeNodes(2, 10));
    source->setNature.vecLines.push_back({{0, 1.5}, {20, 2.5}});
    source->dRefZh = 5;

    stuDmData copy(*source);
    stuDmData assigned;
    assigned = *source;
    source.reset();

    for (const stuDmData* data : {&copy, &assigned}) {
        ASSERT_EQ(data->vecGx.size(), 2u);
        for (const CDmGx& gx : data->vecGx) expectLinkedToOwnNodes(gx);
        EXPECT_EQ(data->vecGx[1].vecJd[1].pEnt->GetBh(), 11);
        ASSERT_EQ(data->setNature.GetSize(), 1);
        EXPECT_EQ(data->setNature.GetAt(0)[1].dElev, 2.5);
        EXPECT_EQ(data->dRefZh, 5);
    }
}

TEST(DmGxPipe, SetGdJdTakesOnlyOneNodeMoreThanSegments) {
    struct Case {
        int segments;
        int nodes;
        int accepted;
    };
    const Case kCases[] = {{2, 2, 0}, {0, 1, 0}, {0, 2, 0}, {2, 3, 1}, {1, 2, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.segments << " segments, " << c.nodes << " nodes");
        CDmGx gx(makeSegments(3), makeNodes(4, 100));
        EXPECT_EQ(gx.SetGdJd(makeSegments(c.segments), makeNodes(c.nodes)), c.accepted);
        const std::size_t wells = c.accepted ? static_cast<std::size_t>(c.nodes) : 4u;
        ASSERT_EQ(gx.vecJd.size(), wells);
        EXPECT_EQ(gx.vecJd[0].pEnt->GetBh(), c.accepted ? 1 : 100);
        expectLinkedToOwnNodes(gx);

        // The constructor from vectors follows the same rule.
        const CDmGx made(makeSegments(c.segments), makeNodes(c.nodes));
        EXPECT_EQ(made.vecJd.size(), c.accepted ? static_cast<std::size_t>(c.nodes) : 0u);
        EXPECT_EQ(made.vecGd.size(), c.accepted ? static_cast<std::size_t>(c.segments) : 0u);
    }
}

TEST(DmGxPipe, EditRangeIsTheWholePipelineAfterEveryConstruction) {
    CDmGx edited(makeSegments(2), makeNodes(3));
    edited.nEditFirst = 1;
    edited.nEditLast = 1;

    const CDmGx byDefault;
    const CDmGx fromVectors(makeSegments(1), makeNodes(2));
    const CDmGx copied(edited);
    for (const CDmGx* gx : {&byDefault, &fromVectors, &copied}) {
        EXPECT_EQ(gx->nEditFirst, 0);
        EXPECT_EQ(gx->nEditLast, 9999999);
    }

    CDmGx assigned;
    assigned = edited;
    EXPECT_EQ(assigned.nEditFirst, 1);
    EXPECT_EQ(assigned.nEditLast, 1);
}

TEST(DmGxSegment, StandsAloneOnItsOwnNodes) {
    CDmGd segment;
    EXPECT_EQ(segment.GetStartJd(), &segment.jdStart);
    EXPECT_EQ(segment.GetEndJd(), &segment.jdEnd);

    CDmJd other;
    segment.SetStartJd(&other);
    segment.SetEndJd(&other);
    EXPECT_EQ(segment.GetStartJd(), &other);
    segment.SetStartJd(nullptr);
    segment.SetEndJd(nullptr);
    EXPECT_EQ(segment.GetStartJd(), &segment.jdStart);
    EXPECT_EQ(segment.GetEndJd(), &segment.jdEnd);

    // A copy of a segment on its own nodes uses the copy's own nodes.
    segment.jdEnd.dZh = 42;
    const CDmGd copy(segment);
    EXPECT_EQ(copy.pStartJd, &copy.jdStart);
    EXPECT_EQ(copy.pEndJd, &copy.jdEnd);
    EXPECT_EQ(copy.pEndJd->dZh, 42);
}

TEST(DmGxSegment, AssignmentKeepsLinksIntoAPipelineOnly) {
    CDmGx gx(makeSegments(2), makeNodes(3));

    // A default segment (on its own nodes) leaves the linked target's links.
    CDmGd fresh;
    fresh.dReserved1 = 7;
    gx.vecGd[0] = fresh;
    expectLinkedToOwnNodes(gx);
    EXPECT_EQ(gx.vecGd[0].dReserved1, 7);

    // A linked segment gives its links into the pipeline to a segment on its
    // own, also when copied out of the pipeline.
    CDmGd assigned;
    assigned = gx.vecGd[1];
    const CDmGd& target = assigned;
    const CDmGd copiedOut(gx.vecGd[1]);
    for (const CDmGd* segment : {&target, &copiedOut}) {
        EXPECT_EQ(segment->pStartJd, &gx.vecJd[1]);
        EXPECT_EQ(segment->pEndJd, &gx.vecJd[2]);
        EXPECT_EQ(segment->pEnt->GetGg(), L"G1");
    }

    CDmGd& self = gx.vecGd[1];
    self = gx.vecGd[1];
    expectLinkedToOwnNodes(gx);
}

TEST(DmGxEntEx, ClonesFollowTheSource) {
    // A default holder has an empty object of its class.
    const CDmJd fresh;
    ASSERT_NE(fresh.pEnt, nullptr);
    EXPECT_EQ(fresh.pEnt->GetBh(), -1);
    const CDmGd freshSegment;
    ASSERT_NE(freshSegment.pEnt, nullptr);
    EXPECT_FALSE(freshSegment.pEnt->IsKindOf(&CVemkPg::classCVemkPg));

    // The clone keeps the most derived class and the cached values.
    CDmGd segment;
    CVemkQg trench;
    trench.SetLong(12.5);
    segment.SetEnt(trench);
    EXPECT_TRUE(segment.pEnt->IsKindOf(&CVemkQg::classCVemkQg));
    EXPECT_EQ(segment.pEnt->GetLong(), 12.5);
    EXPECT_NE(segment.pEnt, &trench);
    segment.SetEnt(*segment.pEnt);  // its own clone
    EXPECT_EQ(segment.pEnt->GetLong(), 12.5);

    // A source without a clone gives none, by copy and by assignment.
    CDmJd bare;
    delete bare.pEnt;
    bare.pEnt = nullptr;
    const CDmJd copied(bare);
    CDmJd assigned;
    assigned = bare;
    EXPECT_EQ(copied.pEnt, nullptr);
    EXPECT_EQ(assigned.pEnt, nullptr);

    // Copies own separate clones.
    CDmJd node = makeNodes(1, 5)[0];
    CDmJd other(node);
    other.pEnt->SetBh(6);
    EXPECT_EQ(node.pEnt->GetBh(), 5);
}

TEST(DmGxEntEx, NodesCopyTheirBranchPipes) {
    CDmJd node;
    CDmSubGd branch;
    branch.strBh = L"3-4";
    CVemkXL route;
    route.SetLong(8);
    branch.SetEnt(route);
    node.vecSubGd.push_back(branch);
    node.vecSubGd.push_back(branch);

    auto source = std::make_unique<CDmJd>(node);
    const CDmJd copy(*source);
    source.reset();
    ASSERT_EQ(copy.vecSubGd.size(), 2u);
    for (const CDmSubGd& sub : copy.vecSubGd) {
        EXPECT_EQ(sub.strBh, L"3-4");
        EXPECT_EQ(sub.pEnt->GetLong(), 8);
        EXPECT_EQ(sub.pStartJd, &sub.jdStart);
        EXPECT_EQ(sub.pEndJd, &sub.jdEnd);
    }
}
