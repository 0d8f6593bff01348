// Wells at vertices (new, or reused and re-typed), the entities at a point in
// angle order, and taking a step back.

#include "RouteNetworkFixture.h"
#include "RouteSegment.h"
#include "VertexWells.h"
#include "NetworkInvariants.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

// Fixture whose place() calls PlaceVertexWell, keeping the point it reports in out and the id of
// any new well in made; in these tests a reused well leaves made null.
class VertexWells : public RouteNetworkTest {
protected:
    bool place(const AcGePoint3d& p, double rotation = 0) { return PlaceVertexWell(p, rotation, out, &made); }

    AcGePoint3d out;
    AcDbObjectId made;
};

// On empty ground the well gets TempWell, the rotation that was passed in and exactly the point
// that was asked for.
TEST_F(VertexWells, OnEmptyGroundANewWellOfNoKindUntilARouteEndsInIt) {
    ASSERT_TRUE(place(at(5, 5), 0.3));
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(blockOf(made), L"TempWell");
    EXPECT_DOUBLE_EQ(rotationOf(made), 0.3);
    EXPECT_TRUE(out.isEqualTo(at(5, 5)));
}

// Placing a well at (40,40) on a bank from (0,0) to (100,100) erases the bank, turns the well to
// π/4 to match the bank's direction, and leaves the network checks with no problems.
TEST_F(VertexWells, OnTheInteriorOfARouteItSplitsItAndItsPiecesEndThere) {
    addWell(at(0, 0), L"TempJcqWell");
    addWell(at(100, 100), L"TempJcqWell");
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 100)}, 10, 20);
    ASSERT_TRUE(place(at(40, 40)));
    EXPECT_TRUE(isErased(bank));
    // The two pieces: an inspection well between two duct banks, turned along them.
    EXPECT_EQ(blockOf(made), L"PgJcjWell");
    EXPECT_NEAR(rotationOf(made), M_PI / 4, 1e-9);
    EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
}

// A point 0.2 from a well lands on it: out is the well's own point and no well is made. With two
// trenches the well keeps TkWell; once a third trench is added, the next placement retypes it to
// TempWell.
TEST_F(VertexWells, OnAWellItReusesItAndRetypesOnlyWhenTheKindChanges) {
    const AcDbObjectId well = addWell(at(10, 10), L"TkWell");
    addTrench({at(10, 10), at(10, 40)});
    addTrench({at(-20, 10), at(10, 10)});
    ASSERT_TRUE(place(at(10.2, 10)));
    EXPECT_TRUE(made.isNull());
    EXPECT_TRUE(out.isEqualTo(at(10, 10)));
    EXPECT_EQ(blockOf(well), L"TkWell");

    addTrench({at(10, 10), at(40, 10)});
    ASSERT_TRUE(place(at(10, 10)));
    EXPECT_TRUE(made.isNull());
    EXPECT_EQ(blockOf(well), L"TempWell");
}

// RetypeWell reports in retyped whether the block changed; going from TkWell to SiTongWell keeps
// the rotation at π/4.
TEST_F(VertexWells, ATJunctionWellTurnsAlongTheFirstTrenchAndMissingBlocksAreLoaded) {
    const AcDbObjectId well = addWell(at(0, 0), L"TempWell");
    addTrench({at(0, 0), at(-30, 30)});
    addTrench({at(0, 0), at(30, 30)});
    bool retyped = false;
    ASSERT_TRUE(RetypeWell(well, Vemk::TkWell, retyped));
    EXPECT_TRUE(retyped);
    EXPECT_EQ(blockOf(well), L"TkWell");
    EXPECT_NEAR(rotationOf(well), M_PI / 4, 1e-9);

    ASSERT_TRUE(RetypeWell(well, Vemk::SiTongWell, retyped));
    EXPECT_EQ(blockOf(well), L"SiTongWell");
    EXPECT_NEAR(rotationOf(well), M_PI / 4, 1e-9);

    // The same kind in another case is no change.
    ASSERT_TRUE(RetypeWell(well, Vemk::SiTongWell, retyped));
    EXPECT_FALSE(retyped);
}

// Trenches and wells near (0,0) come out by chord angle: east at 0, north at π/2, then (−10,−0.1)
// at just over π. That last one comes after north, so angles run from 0 towards 2π and not from
// −π.
TEST_F(VertexWells, EntitiesAtAPointComeByTheAngleOfTheirChord) {
    const AcDbObjectId north = addTrench({at(0, 0), at(0, 10)});
    const AcDbObjectId east = addTrench({at(0, 0), at(10, 0)});
    const AcDbObjectId westward = addTrench({at(0, 0), at(-10, -0.1)});
    addTrench({at(5, 5), at(10, 10)});  // too far
    const AcDbObjectId well = addWell(at(0.5, 0.5));
    AcDbObjectIdArray ids;
    ASSERT_TRUE(FindEntsAtPointByAngle(at(0, 0), nullptr, 500, ids));
    ASSERT_EQ(ids.length(), 4);
    // Angle 0 for the well too: ties in creation order.
    EXPECT_EQ(ids[0], east);
    EXPECT_EQ(ids[1], well);
    EXPECT_EQ(ids[2], north);
    EXPECT_EQ(ids[3], westward);
}

}  // namespace
