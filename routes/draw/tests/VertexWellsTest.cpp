// Wells at vertices (new, or reused and re-typed), the entities at a point in
// angle order, and taking a step back.

#include "RouteNetworkFixture.h"
#include "RouteSegment.h"
#include "VertexWells.h"

#include <cmath>

namespace {

class VertexWells : public RouteNetworkTest {
protected:
    bool place(const AcGePoint3d& p, std::initializer_list<Vemk::Xltype> kinds, double rotation = 0) {
        CArray<Vemk::Xltype> list;
        for (Vemk::Xltype k : kinds) list.Add(k);
        return PlaceVertexWell(p, list, rotation, out, created, erased, changed);
    }
    AcDbObjectId lastCreated() const { return created.isEmpty() ? AcDbObjectId() : created.last(); }

    AcGePoint3d out;
    AcDbObjectIdArray created, erased;
    AcDbObjectId changed;
};

TEST_F(VertexWells, OnEmptyGroundANewWellOfTheRouteKindAlone) {
    ASSERT_TRUE(place(at(5, 5), {Vemk::PgXl}, 0.3));
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(blockOf(created[0]), L"TempJcqWell");
    EXPECT_DOUBLE_EQ(rotationOf(created[0]), 0.3);
    EXPECT_TRUE(out.isEqualTo(at(5, 5)));
    EXPECT_TRUE(erased.isEmpty());
    EXPECT_TRUE(changed.isNull());
}

TEST_F(VertexWells, OnTheInteriorOfARouteItSplitsItAndCountsItTwice) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 100)}, 10, 20);
    ASSERT_TRUE(place(at(40, 40), {Vemk::PgXl}));
    ASSERT_EQ(erased.length(), 1);
    EXPECT_EQ(erased[0], bank);
    ASSERT_EQ(created.length(), 3);
    EXPECT_EQ(route(created[0]).end, at(40, 40));
    EXPECT_NEAR(route(created[0]).endElev, 14, 1e-9);
    EXPECT_EQ(route(created[1]).start, at(40, 40));
    // The new route's kind and both pieces: three duct banks.
    EXPECT_EQ(blockOf(created[2]), L"SanTongWell");
    EXPECT_NEAR(rotationOf(created[2]), M_PI / 4, 1e-9);
}

TEST_F(VertexWells, OnAWellItReusesItAndRetypesOnlyWhenTheKindChanges) {
    const AcDbObjectId well = addWell(at(10, 10), L"TkWell");
    addTrench({at(10, 10), at(10, 40)});
    ASSERT_TRUE(place(at(10.2, 10), {Vemk::QgXl}));
    EXPECT_TRUE(created.isEmpty());
    EXPECT_TRUE(out.isEqualTo(at(10, 10)));
    EXPECT_TRUE(changed.isNull());
    EXPECT_EQ(blockOf(well), L"TkWell");

    addTrench({at(-20, 10), at(10, 10)});
    ASSERT_TRUE(place(at(10, 10), {Vemk::QgXl}));
    EXPECT_EQ(changed, well);
    EXPECT_EQ(blockOf(well), L"TempWell");
}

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

TEST_F(VertexWells, UndoAfterACrossingRestoresTheCrossedRoute) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10, 20);
    VertexStep step;
    ASSERT_TRUE(BuildSegment(at(40, -30), at(40, 30), ductBankParams(), step.created, step.erased, step.retyped));
    ASSERT_TRUE(isErased(bank));
    EXPECT_EQ(UndoStep(step), UndoResult::Ok);
    EXPECT_FALSE(isErased(bank));
    EXPECT_EQ(route(bank), (RouteState{L"Pg", at(0, 0), at(100, 0), L"3×3", 0.9, 10, 20, 0}));
    for (const AcDbObjectId& id : step.created) EXPECT_TRUE(isErased(id));
}

TEST_F(VertexWells, UndoAfterARetypeRetypesBack) {
    const AcDbObjectId well = addWell(at(25, 0), L"TempJcqWell");
    addDuctBank({at(25, 0), at(25, 30)}, kNone, kNone);
    VertexStep step;
    ASSERT_TRUE(BuildSegment(at(0, 0), at(50, 0), trenchParams(), step.created, step.erased, step.retyped));
    EXPECT_EQ(blockOf(well), L"TkWell");
    ASSERT_EQ(step.retyped.length(), 1);
    EXPECT_EQ(UndoStep(step), UndoResult::Ok);
    EXPECT_EQ(blockOf(well), L"TempJcqWell");
}

TEST_F(VertexWells, UndoReportsWhatItCouldNotDo) {
    VertexStep step;
    step.created.append(addTrench({at(0, 0), at(5, 0)}));
    ASSERT_TRUE(EraseEntities(step.created));
    EXPECT_EQ(UndoStep(step), UndoResult::EraseFailed);

    VertexStep restore;
    restore.erased.append(AcDbObjectId());
    EXPECT_EQ(UndoStep(restore), UndoResult::RestoreFailed);
    EXPECT_FALSE(RestoreEntities(AcDbObjectIdArray()));
}

TEST_F(VertexWells, FinishingARouteGivesItsLastWellTheKindOfTheRoutesMeetingThere) {
    addDuctBank({at(0, 0), at(20, 0)}, kNone, kNone);
    ASSERT_TRUE(place(at(20, 0), {Vemk::PgXl}));
    // Counted once more for a segment that never came.
    EXPECT_EQ(blockOf(lastCreated()), L"PgJcjWell");
    EXPECT_TRUE(FinishRoute(at(20, 0)));
    EXPECT_EQ(blockOf(lastCreated()), L"TempJcqWell");
    EXPECT_FALSE(FinishRoute(at(70, 70)));
}

}  // namespace
