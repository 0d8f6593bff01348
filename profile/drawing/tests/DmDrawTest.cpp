// The drawing engine: duct-bank elevations completed before the first
// drawing.

#include "DmDraw.h"

#include "DrawingFixture.h"
#include "RegisteredProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const double none = kDmNoValue;

// One segment of a test pipeline: a duct bank (with its section height in
// mm) or a trench, and the elevations of its start well (down) and end
// well (up).
struct SegmentSpec {
    bool ductBank;
    double down = none, up = none;
    double pipeSize = 0;
};

CDmGx MakePipeline(const std::vector<double>& zhs, const std::vector<SegmentSpec>& specs) {
    std::vector<CDmJd> nodes(zhs.size());
    std::vector<CDmGd> segments(specs.size());
    for (std::size_t i = 0; i < zhs.size(); ++i) nodes[i].dZh = zhs[i];
    for (std::size_t i = 0; i < specs.size(); ++i) {
        nodes[i].pEnt->SetDownbg(specs[i].down);
        nodes[i + 1].pEnt->SetUpbg(specs[i].up);
        if (specs[i].ductBank) segments[i].SetEnt(CVemkPg());
        else segments[i].SetEnt(CVemkQg());
        segments[i].nXlType = specs[i].ductBank ? 2 : 1;
        segments[i].dPipeSize = specs[i].pipeSize;
    }
    return CDmGx(segments, nodes);
}

// Natural ground rising from 20 at chainage 0 to 23 at 300, nothing else.
class DmDrawTest : public EditorDrawingTest {
protected:
    DmDrawTest() {
        p.data.setNature.vecLines = {{{0, 20}, {300, 23}}};
        p.data.vecNatureCalc = {{0, 20}, {300, 23}};
    }
    double Down(int gx, int node) { return p.data.vecGx[gx].vecJd[node].pEnt->GetDownbg(); }
    double Up(int gx, int node) { return p.data.vecGx[gx].vecJd[node].pEnt->GetUpbg(); }

    RegisteredProfile p;
};

TEST_F(DmDrawTest, DuctBanksWithoutElevationsFollowTheGroundAndOthersAreRaised) {
    // Two duct banks without elevations, a trench, a duct bank with both.
    p.data.vecGx = {MakePipeline({0, 100, 200, 250, 300},
                                 {{true}, {true}, {false}, {true, 10.0, 11.0, 400}})};
    p.Register();
    ASSERT_TRUE(CompletePgElevs(&p.data));
    // Ground less 0.18 curb less 0.5 at 0 and 200, the line between.
    EXPECT_DOUBLE_EQ(Down(0, 0), 19.32);
    EXPECT_DOUBLE_EQ(Up(0, 1), 20.32);
    EXPECT_DOUBLE_EQ(Down(0, 1), 20.32);
    EXPECT_DOUBLE_EQ(Up(0, 2), 21.32);
    EXPECT_EQ(Down(0, 2), none);  // the trench keeps what it had
    EXPECT_DOUBLE_EQ(Down(0, 3), 10.4);
    EXPECT_DOUBLE_EQ(Up(0, 4), 11.4);
}

TEST_F(DmDrawTest, DuctBankRunsEndAtADuctBankWithElevationsAndUseTheCurbHeight) {
    p.pub.dCurbHeight = 0.3;
    p.data.vecGx = {MakePipeline({0, 100, 200, 300}, {{true}, {true, 5.0, 6.0, 0}, {true, none, 7.0}})};
    p.Register();
    ASSERT_TRUE(CompletePgElevs(&p.data));
    EXPECT_DOUBLE_EQ(Down(0, 0), 19.2);
    EXPECT_DOUBLE_EQ(Up(0, 1), 20.2);
    EXPECT_DOUBLE_EQ(Down(0, 1), 5.0);  // raised by nothing
    // A single duct bank with one elevation is a run of its own.
    EXPECT_DOUBLE_EQ(Down(0, 2), 21.2);
    EXPECT_DOUBLE_EQ(Up(0, 3), 22.2);
}

TEST_F(DmDrawTest, DesignGroundComesBeforeNaturalGround) {
    p.data.vecDesignCalc = {{0, 30, none, none}, {300, 30, none, none}};
    p.data.vecGx = {MakePipeline({0, 300}, {{true}})};
    p.Register();
    ASSERT_TRUE(CompletePgElevs(&p.data));
    EXPECT_DOUBLE_EQ(Down(0, 0), 29.32);
    EXPECT_DOUBLE_EQ(Up(0, 1), 29.32);
}

TEST_F(DmDrawTest, DuctBanksWithoutGroundCannotBeCompleted) {
    p.data.vecNatureCalc.clear();
    p.data.vecGx = {MakePipeline({0, 100, 200}, {{false}, {true}})};
    p.Register();
    EXPECT_FALSE(CompletePgElevs(&p.data));
    // Trenches need nothing.
    p.data.vecGx = {MakePipeline({0, 100}, {{false}})};
    p.Register();
    EXPECT_TRUE(CompletePgElevs(&p.data));
}

}  // namespace
