/*
 * Tests CVemkStake, which maps points to chainages and chainages to points along a road assembled
 * from tagged centre-line pieces, and tests its label text. StakeTest draws road G1 in an order
 * that differs from its chainage order, and draws one piece backwards, so results depend on the
 * stake ordering and orienting the pieces itself. Further cases cover a centre line with heights,
 * lookup by name, the report for a broken road, copying and assignment, and label precision.
 */
#include "VemkStake.h"

#include <cmath>

#include "CommandLineOutput.h"
#include "RoadFixture.h"

#include "AcDb3dPolyline.h"
#include "AcGeArrays.h"

namespace {

constexpr double kPi = 3.141592653589793;
// This is the length of a quarter arc of radius 50, about 78.54. Road G1 therefore runs from 1000
// to 1100 on the line, from 1100 to 1100 + kArc on the arc, and on to 1200 + kArc along the
// 100-long polyline.
const double kArc = 50.0 * kPi / 2.0;

// Road "G1" from chainage 1000: a line east, a quarter arc turning north, and
// a polyline north drawn against the chainage direction.
class StakeTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        // The arc runs from (100,0) to (150,50), so it meets the line's end. The polyline runs
        // from (150,150) down to (150,50), against the chainage.
        arc = addPiece(new AcDbArc(AcGePoint3d(100, 50, 0), 50, -kPi / 2, 0), L"G1", 1000);
        line = addPiece(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), L"G1", 1000, true);
        back = addPiece(polyline({AcGePoint2d(150, 150), AcGePoint2d(150, 50)}), L"G1", 1000);
    }
    AcDbObjectId line, arc, back;
};

TEST_F(StakeTest, ChainageAtPointsAndPointsAtChainages) {
    CVemkStake stake(arc);  // built from any piece, the road starts at its marked piece
    ASSERT_TRUE(stake.IsOk(false));
    double start = 0, end = 0;
    ASSERT_TRUE(stake.GetStakeRange(start, end));
    EXPECT_DOUBLE_EQ(start, 1000);
    EXPECT_NEAR(end, 1200 + kArc, 1e-6);

    struct Case {
        AcGePoint3d point;
        double zh;
    } cases[] = {
        {{50, 0, 0}, 1050},
        {{100 + 50 * std::cos(-kPi / 4), 50 + 50 * std::sin(-kPi / 4), 0}, 1100 + kArc / 2},
        {{150, 100, 7}, 1150 + kArc},
        {{150, 150, 0}, 1200 + kArc},
    };
    for (const auto& c : cases) {
        double zh = -1;
        ASSERT_TRUE(stake.GetZhAtPoint(c.point, zh));
        EXPECT_NEAR(zh, c.zh, 1e-6) << c.point.x << "," << c.point.y;
        AcGePoint3d at;
        ASSERT_TRUE(stake.GetPointAtZh(c.zh, at));
        EXPECT_NEAR(at.x, c.point.x, 1e-6);
        EXPECT_NEAR(at.y, c.point.y, 1e-6);
    }
    // Beside an end the chainage is the end's; past it the road gives none
    // and leaves the answer as it was.
    struct Beside {
        AcGePoint3d point;
        bool reached;
        double zh;
    } besides[] = {
        {{0, 30, 0}, true, 1000},
        {{160, 150, 0}, true, 1200 + kArc},
        {{-10, 0, 0}, false, 0},
        {{-1, 30, 0}, false, 0},
        {{150, 160, 0}, false, 0},
        {{170, 170, 0}, false, 0},
    };
    for (const auto& b : besides) {
        SCOPED_TRACE(testing::Message() << b.point.x << "," << b.point.y);
        double zh = -1;
        ASSERT_EQ(stake.GetZhAtPoint(b.point, zh), b.reached);
        // A point that is not reached must leave zh at the -1 it was set to.
        EXPECT_NEAR(zh, b.reached ? b.zh : -1, 1e-6);
    }

    double angle = 0;
    ASSERT_TRUE(stake.GetRoadAng(1150 + kArc, angle));
    // At 1150 + kArc the road heads north, along the chainage, even though the polyline was drawn
    // southwards.
    EXPECT_NEAR(angle, kPi / 2, 1e-9);

    AcDbObjectIdArray pieces;
    // The null stays at index 0, so the four entries show that the sorted pieces are appended
    // after it: line, arc, back.
    pieces.append(AcDbObjectId::kNull);
    ASSERT_TRUE(stake.GetSortAxisArr(pieces));
    ASSERT_EQ(pieces.length(), 4);
    EXPECT_EQ(pieces[1], line);
    EXPECT_EQ(pieces[2], arc);
    EXPECT_EQ(pieces[3], back);
}

TEST_F(StakeTest, ReversedPieceDirectionAndSides) {
    CVemkStake stake(line);
    CVemkStake::tdfClosestPoint closest{};
    ASSERT_TRUE(stake.GetZhAtPoint(AcGePoint3d(160, 100, 0), closest));
    EXPECT_EQ(closest.curveId, back);
    EXPECT_TRUE(closest.reversed);
    // The direction follows the chainage (north) even though the piece is reversed, and the point
    // lies 10 east of x = 150.
    EXPECT_NEAR(closest.direction.y / closest.direction.length(), 1.0, 1e-9);
    EXPECT_NEAR(closest.distance, 10, 1e-9);
    EXPECT_NEAR(closest.zh, 1150 + kArc, 1e-6);

    struct Side {
        AcGePoint3d point;
        bool found;
        bool left;
    } sides[] = {
        {{160, 100, 0}, true, false},
        {{140, 100, 0}, true, true},
        {{50, 5, 0}, true, true},
        {{50, -5, 0}, true, false},
        {{160, 150, 0}, true, false},  // beside the end
        {{150, 160, 0}, false, true},  // beyond the end: no side, the flag as it was
        {{-10, 0, 0}, false, false},   // before the start
    };
    for (const auto& s : sides) {
        SCOPED_TRACE(testing::Message() << s.point.x << "," << s.point.y);
        // When a side is expected, the flag starts opposite to the answer, so the call must write
        // it. When none is expected, the flag already holds the expected value, so the check shows
        // it was left alone.
        bool left = s.found ? !s.left : s.left;
        ASSERT_EQ(stake.PointIsOnLeft(s.point, left), s.found);
        EXPECT_EQ(left, s.left);
    }
}

// On a centre line drawn with heights, the point a chainage or a direction
// is taken at is the plan foot of the point asked about, wherever the point
// lies in height: road "H" rises from (0,300,10) to (100,300,30) and
// (200,300,50), chainage = x.
TEST_F(RoadTest, OnACentreLineWithHeightsThePlanFootIsTaken) {
    AcGePoint3dArray vertices;
    // Heights are 10, 30 and 50, so at x = 105 the line is at 10 + 0.2 × 105 = 31 whatever height
    // the asked point has.
    for (const double x : {0.0, 100.0, 200.0}) vertices.append(AcGePoint3d(x, 300, 10 + 0.2 * x));
    const AcDbObjectId road = addPiece(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices), L"H", 0, true);
    CVemkStake stake(road);
    ASSERT_TRUE(stake.IsOk(false));
    for (const double z : {0.0, 40.0, -25.0}) {
        SCOPED_TRACE(z);
        AcGeVector3d direction;
        AcGePoint3d foot;
        bool reversed = false;
        double zh = 0;
        ASSERT_TRUE(stake.GetDirectionForwardZh(AcGePoint3d(105, 305, z), direction, reversed, zh, foot));
        EXPECT_NEAR(zh, 105, 1e-6);
        EXPECT_NEAR(foot.x, 105, 1e-6);
        EXPECT_NEAR(foot.y, 300, 1e-6);
        EXPECT_NEAR(foot.z, 31, 1e-6);
        EXPECT_NEAR(direction.y, 0, 1e-9);
        EXPECT_GT(direction.x, 0);
    }
}

TEST_F(StakeTest, FindsRoadByNameOrCodeInAnyCase) {
    CVemkStake stake;
    // The lower-case g1 finds road G1, and both the name and the code come back in the stored
    // case.
    stake.initStake(CString(L"g1"));
    ASSERT_TRUE(stake.IsOk(false));
    EXPECT_EQ(stake.GetRoadName(), CString(L"G1"));
    EXPECT_EQ(stake.GetRoadStakeCode(), CString(L"G1"));
    EXPECT_EQ(CVemkStake::GetRoadName(AcDbObjectId::kNull), CString());

    // A wildcard in the name is taken literally.
    stake.initStake(CString(L"G*"));
    EXPECT_FALSE(stake.IsOk(false));
    stake.initStake(CString(L"?1"));
    EXPECT_FALSE(stake.IsOk(false));
    stake.initStake(CString());
    EXPECT_FALSE(stake.IsOk(false));
}

TEST_F(RoadTest, BlanksAroundTheStoredNameAreNoPartOfTheCode) {
    const AcDbObjectId piece =
        addPiece(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), L"R2", 0, true, L"  R2\t ");
    CVemkStake stake(piece);
    ASSERT_TRUE(stake.IsOk(false));
    // The code and the name are both expected without the blanks that surround the stored name.
    EXPECT_EQ(stake.GetRoadStakeCode(), CString(L"R2"));
    EXPECT_EQ(stake.GetRoadName(), CString(L"R2"));
}

TEST_F(StakeTest, IsOkReportsOnlyABrokenCentreLine) {
    cadhost::CapturedOutput out;
    CVemkStake missing;
    missing.initStake(CString(L"NOROAD"));
    EXPECT_FALSE(missing.IsOk(true));
    // A road that is not found makes IsOk(true) print nothing.
    EXPECT_EQ(out.text(), "");

    // The two pieces of GAP leave a 100-long gap between x = 100 and x = 200.
    addPiece(new AcDbLine(AcGePoint3d(0, 500, 0), AcGePoint3d(100, 500, 0)), L"GAP", 0, true);
    const AcDbObjectId far = addPiece(new AcDbLine(AcGePoint3d(200, 500, 0), AcGePoint3d(300, 500, 0)), L"GAP", 0);
    CVemkStake broken(far);
    EXPECT_FALSE(broken.IsOk(false));
    EXPECT_EQ(out.text(), "");
    EXPECT_FALSE(broken.IsOk(true));
    // Only IsOk(true) on the broken road prints its message; the earlier calls printed nothing,
    // since the captured text holds just this message.
    EXPECT_EQ(out.text(), "道路不连续或者中心线实体有UCS拉伸,请检查中心线.");
    double zh = 42;
    EXPECT_FALSE(broken.GetZhAtPoint(AcGePoint3d(0, 500, 0), zh));
    EXPECT_EQ(zh, 42);
    EXPECT_EQ(broken.GetRoadName(), CString(L"GAP"));
}

TEST_F(StakeTest, CopyAndAssignment) {
    CVemkStake usable(line);
    CVemkStake& self = usable;
    // Self-assignment must leave the stake usable.
    usable = self;
    double zh = 0;
    EXPECT_TRUE(usable.GetZhAtPoint(AcGePoint3d(10, 0, 0), zh));
    EXPECT_NEAR(zh, 1010, 1e-9);

    CVemkStake copy(usable);
    EXPECT_TRUE(copy.GetZhAtPoint(AcGePoint3d(20, 0, 0), zh));
    EXPECT_NEAR(zh, 1020, 1e-9);

    CVemkStake empty;
    CVemkStake emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.IsOk(false));
    // Assigning an empty stake makes the target unusable and leaves the source empty.
    usable = empty;
    EXPECT_FALSE(usable.IsOk(false));
    EXPECT_FALSE(empty.IsOk(false));
}

TEST(StakeLabels, TextAndPrecision) {
    int decimals = -1;
    ASSERT_TRUE(CVemkStakeDim::GetDimPrec(decimals));
    EXPECT_EQ(decimals, 3);
    // 1234.5 splits into kilometre 1 and metres 234.500 at the default three decimals.
    EXPECT_EQ(CVemkStake::StakeToDimStr(1234.5, nullptr, nullptr, nullptr), CString(L"K1+234.500"));
    EXPECT_TRUE(CVemkStakeDim::SetDimPrec(1));
    // The metres are padded to three digits, so 56.04 at one decimal gives K0+056.0.
    EXPECT_EQ(CVemkStake::StakeToDimStr(56.04, nullptr, nullptr, nullptr), CString(L"K0+056.0"));
    EXPECT_FALSE(CVemkStakeDim::SetDimPrec(-1));
    // The precision is shared static state, so it is put back to 3 for later tests.
    EXPECT_TRUE(CVemkStakeDim::SetDimPrec(3));
}

}  // namespace
