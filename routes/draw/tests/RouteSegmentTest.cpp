// The segment between two vertices: pieces between the wells it passes and
// the routes it crosses, crossed routes split with their attributes, and a
// well at every cut.

#include "RouteNetworkFixture.h"
#include "RouteSegment.h"
#include "RouteSplit.h"
#include "VertexWells.h"

#include "AcDbPolyline.h"
#include "AcDbUndo.h"
#include "ArxDbgRbList.h"
#include "QvSelSet.h"

#include <map>

namespace {

// Fixture whose build() runs BuildSegment between a journal mark and a scan of the changes made
// since it, sorting those changes into created, erased and retyped, so each test sees what that
// one call did to the drawing.
class RouteSegments : public RouteNetworkTest {
protected:
    // Builds the segment; what it made (and left standing), the routes it
    // erased and the wells whose block it changed, as the drawing's journal
    // tells it.
    bool build(const AcGePoint3d& from, const AcGePoint3d& to, const RouteParams& params) {
        // Each existing well's block name is taken before the build so that a change can be seen
        // afterwards; wells the build makes are not in this map and so never count as retyped.
        std::map<AcDbObjectId, std::wstring> blocks;
        for (const AcDbObjectId& id : allOf(Vemk::BulidWellSelFilter())) blocks[id] = blockOf(id);
        // The mark is set after the snapshot and just before the call, so only the build's own
        // changes are read back.
        db->undoJournal().mark();
        const bool built = BuildSegment(from, to, params);
        // The lists are cleared on every call, so a second build in one test reports only its own
        // changes.
        created.removeAll();
        erased.removeAll();
        retyped.removeAll();
        for (const cadhost::UndoJournal::Change& c : db->undoJournal().changesSinceMark()) {
            // The true argument opens erased entities too, so routes the build erased can still be
            // read and counted; an id that will not open is skipped.
            AcDbObjectPointer<AcDbEntity> entity(c.id, AcDb::kForRead, true);
            if (entity.openStatus() != Acad::eOk) continue;
            const bool route = opensAs<CVemkXL>(entity.object());
            const bool well = opensAs<CVemkWell>(entity.object());
            // A created id counts only if it is still standing and is a route or a well; one made
            // and erased within the build is left out. Only routes that existed before count as
            // erased.
            if (c.created && !entity->isErased() && (route || well)) created.append(c.id);
            if (!c.created && entity->isErased() && route) erased.append(c.id);
            entity.close();
            // The count check comes first, so operator[] adds no entry for wells that were not
            // there before.
            if (!c.created && blocks.count(c.id) && blocks[c.id] != blockOf(c.id)) retyped.append(c.id);
        }
        return built;
    }
    // The created routes and wells, in the order created.
    AcDbObjectIdArray createdRoutes() const { return createdOf(true); }
    // Anything in created that does not open as a CVemkXL is taken as a well, since build() puts
    // only routes and wells there.
    AcDbObjectIdArray createdWells() const { return createdOf(false); }

    // Filled by build() in the order the journal lists the changes.
    AcDbObjectIdArray created, erased, retyped;

private:
    // True when AcquireEnt can wrap the object as T; the wrapper it allocates is deleted at once
    // because only the answer is kept.
    template <class T>
    static bool opensAs(const AcDbObject* object) {
        T* wrapper = nullptr;
        const bool found = CVemkEntPointerBase<T>::AcquireEnt(wrapper, object);
        delete wrapper;
        return found;
    }
    // Every entity that matches the filter; a nonzero allSelect result leaves the array empty.
    static AcDbObjectIdArray allOf(resbuf* filterChain) {
        const ArxDbgRbList filter(filterChain);
        CQvSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(filter.data()) == 0) set.asArray(ids);
        return ids;
    }
    // Splits created by whether each id opens as a CVemkXL, keeping the order.
    AcDbObjectIdArray createdOf(bool routes) const {
        AcDbObjectIdArray ids;
        for (const AcDbObjectId& id : created) {
            CVemkEntPointer<CVemkXL> xl(id, AcDb::kForRead, false);
            if ((xl.object() != nullptr) == routes) ids.append(id);
        }
        return ids;
    }
};

// On empty ground a build makes one route with the trench parameters and nothing else, and it
// erases and retypes nothing.
TEST_F(RouteSegments, ASegmentThatMeetsNothingIsOneTwoVertexPolyline) {
    ASSERT_TRUE(build(at(0, 0), at(50, 0), trenchParams()));
    ASSERT_EQ(created.length(), 1);
    EXPECT_EQ(route(created[0]), (RouteState{L"Qg", at(0, 0), at(50, 0), L"浅沟600×500", 0, kNone, kNone, 0}));
    AcDbObjectPointer<AcDbPolyline> polyline(created[0], AcDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Acad::eOk);
    EXPECT_EQ(polyline->numVerts(), 2u);
    EXPECT_TRUE(erased.isEmpty());
    EXPECT_TRUE(retyped.isEmpty());
}

// Equal ends still report success, but nothing is created.
TEST_F(RouteSegments, EqualEndsBuildNothing) {
    ASSERT_TRUE(build(at(5, 5), at(5, 5), trenchParams()));
    EXPECT_TRUE(created.isEmpty());
}

// The well at 25 on the segment from 0 to 50 cuts it into 0–25 and 25–50; the well already
// standing there goes from TempWell to TkWell and is the only retyped id.
TEST_F(RouteSegments, AWellPassedCutsTheSegmentAndIsRetyped) {
    const AcDbObjectId well = addWell(at(25, 0), L"TempWell");
    ASSERT_TRUE(build(at(0, 0), at(50, 0), trenchParams()));
    const AcDbObjectIdArray routes = createdRoutes();
    ASSERT_EQ(routes.length(), 2);
    EXPECT_EQ(route(routes[0]).end, at(25, 0));
    EXPECT_EQ(route(routes[1]).start, at(25, 0));
    // No new well: the one standing there now joins two trenches.
    EXPECT_TRUE(createdWells().isEmpty());
    EXPECT_EQ(blockOf(well), L"TkWell");
    ASSERT_EQ(retyped.length(), 1);
    EXPECT_EQ(retyped[0], well);
}

// The vertical segment at x=40 crosses a bank from 0 to 100 with elevations 10 and 20. The bank is
// erased and replaced by 0–40 and 40–100, and the cut gets 10 + (20−10)·40/100 = 14.
TEST_F(RouteSegments, ACrossedDuctBankIsSplitWithItsElevationsAndAWellJoinsThePieces) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10, 20);
    ASSERT_TRUE(build(at(40, -30), at(40, 30), ductBankParams()));
    ASSERT_EQ(erased.length(), 1);
    EXPECT_EQ(erased[0], bank);
    EXPECT_TRUE(isErased(bank));

    const AcDbObjectIdArray routes = createdRoutes();
    ASSERT_EQ(routes.length(), 4);
    EXPECT_EQ(route(routes[0]), (RouteState{L"Pg", at(0, 0), at(40, 0), L"3×3", 0.9, 10, 14, 0}));
    EXPECT_EQ(route(routes[1]), (RouteState{L"Pg", at(40, 0), at(100, 0), L"3×3", 0.9, 14, 20, 0}));
    // The segment's own pieces come after the crossed bank's; they carry the duct-bank parameters
    // they were built with, not the bank's, and have no elevations.
    EXPECT_EQ(route(routes[2]), (RouteState{L"Pg", at(40, -30), at(40, 0), L"2×3", 0.7, kNone, kNone, 0}));
    EXPECT_EQ(route(routes[3]), (RouteState{L"Pg", at(40, 0), at(40, 30), L"2×3", 0.7, kNone, kNone, 0}));

    // A single new well stands at the cut (40,0), a SiTongWell.
    const AcDbObjectIdArray wells = createdWells();
    ASSERT_EQ(wells.length(), 1);
    AcGePoint3d wellAt;
    ASSERT_TRUE(Vemk::GetBlkInsertPoint(wells[0], wellAt));
    EXPECT_TRUE(wellAt.isEqualTo(at(40, 0)));
    EXPECT_EQ(blockOf(wells[0]), L"SiTongWell");
}

// Met twice, against its own direction: each piece still gets the elevations
// of its own ends.
TEST_F(RouteSegments, ARouteCrossedTwiceKeepsJoiningElevations) {
    // Along its path (0,10)→(0,−10)→(20,−10)→(20,10) the bank is 60 long, with elevations from 10
    // to 16. The line y=0 cuts it 10 along, at (0,0), and 50 along, at (20,0). That gives
    // 10+6·10/60 = 11 and 10+6·50/60 = 15, so its pieces run 10–11, 11–15 and 15–16.
    const AcDbObjectId bank = addDuctBank({at(0, 10), at(0, -10), at(20, -10), at(20, 10)}, 10, 16);
    ASSERT_TRUE(build(at(30, 0), at(-10, 0), trenchParams()));
    ASSERT_EQ(erased.length(), 1);
    EXPECT_EQ(erased[0], bank);
    const AcDbObjectIdArray routes = createdRoutes();
    ASSERT_EQ(routes.length(), 6);
    EXPECT_EQ(route(routes[0]), (RouteState{L"Pg", at(0, 10), at(0, 0), L"3×3", 0.9, 10, 11, 0}));
    EXPECT_EQ(route(routes[1]), (RouteState{L"Pg", at(0, 0), at(20, 0), L"3×3", 0.9, 11, 15, 0}));
    EXPECT_EQ(route(routes[2]), (RouteState{L"Pg", at(20, 0), at(20, 10), L"3×3", 0.9, 15, 16, 0}));
    // The segment is built from x=30 towards x=−10, so its pieces follow that direction and end at
    // 20, 0 and −10.
    EXPECT_EQ(route(routes[3]).end, at(20, 0));
    EXPECT_EQ(route(routes[4]).end, at(0, 0));
    EXPECT_EQ(route(routes[5]).end, at(-10, 0));
    // One new well at each of the two cuts.
    EXPECT_EQ(createdWells().length(), 2);
}

// A trench that ends at (25,0) on the segment cuts the segment there, but the trench itself is
// neither erased nor split.
TEST_F(RouteSegments, ARouteEndingOnTheSegmentCutsOnlyTheSegment) {
    const AcDbObjectId trench = addTrench({at(25, 0), at(25, 30)}, L"浅沟400×400");
    ASSERT_TRUE(build(at(0, 0), at(50, 0), trenchParams()));
    EXPECT_TRUE(erased.isEmpty());
    EXPECT_FALSE(isErased(trench));
    const AcDbObjectIdArray routes = createdRoutes();
    ASSERT_EQ(routes.length(), 2);
    EXPECT_EQ(route(routes[0]).end, at(25, 0));
    const AcDbObjectIdArray wells = createdWells();
    ASSERT_EQ(wells.length(), 1);
    // Three trenches meet there: no kind of its own.
    EXPECT_EQ(blockOf(wells[0]), L"TempWell");
}

// An end that coincides with the segment's start vertex is no crossing: nothing is erased and the
// segment stays one piece.
TEST_F(RouteSegments, RoutesThatOnlyEndAtTheVerticesAreNotCrossed) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(0, 30)});
    ASSERT_TRUE(build(at(0, 0), at(50, 0), trenchParams()));
    EXPECT_FALSE(isErased(trench));
    EXPECT_EQ(created.length(), 1);
}

// With 1.0 as the last argument, an interval exactly 1 long returns false, while one 1.01 long
// finds the trench at x=0.4. A build only 0.8 long likewise leaves the trench whole.
TEST_F(RouteSegments, AnIntervalOfOneUnitOrLessIsNotSearched) {
    const AcDbObjectId trench = addTrench({at(0.4, -5), at(0.4, 5)});
    AcDbObjectIdArray found;
    EXPECT_FALSE(FindCrossingRoutes(at(0, 0), at(1, 0), 1.0, found));
    EXPECT_TRUE(FindCrossingRoutes(at(0, 0), at(1.01, 0), 1.0, found));
    ASSERT_EQ(found.length(), 1);

    ASSERT_TRUE(build(at(0, 0), at(0.8, 0), trenchParams()));
    EXPECT_FALSE(isErased(trench));
    EXPECT_EQ(created.length(), 1);
}

// Distance is measured in plan, so (10,0,50) counts as 10 from the base despite its height. It and
// (10,0) both stay, giving five points, and they fill slots 1 and 2 in an order the test does not
// fix.
TEST_F(RouteSegments, PointsAreSortedByPlanDistanceAndDuplicatesDropped) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {at(30, 0), AcGePoint3d(10, 0, 50), at(20, 0), at(10, 0), at(0, 0)}) points.append(p);
    ASSERT_TRUE(SortPointsFromBase(points, at(0, 0)));
    ASSERT_EQ(points.length(), 5);
    EXPECT_EQ(points[0], at(0, 0));
    EXPECT_DOUBLE_EQ(points[1].x, 10);
    EXPECT_EQ(points[3], at(20, 0));
    EXPECT_EQ(points[4], at(30, 0));

    // The repeated (5,0) is kept only once, which leaves two points.
    AcGePoint3dArray twice;
    for (const AcGePoint3d& p : {at(5, 0), at(1, 0), at(5, 0)}) twice.append(p);
    ASSERT_TRUE(SortPointsFromBase(twice, at(0, 0)));
    EXPECT_EQ(twice.length(), 2);

    // An empty array returns false.
    AcGePoint3dArray none;
    EXPECT_FALSE(SortPointsFromBase(none, at(0, 0)));
}

// Success here means the call did not fail: pieces stays empty and the bank stays in the drawing.
TEST_F(RouteSegments, ARouteWithoutLengthHasNothingToSplit) {
    AcDbObjectIdArray pieces;
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(0, 0)}, 12, 18);
    AcGePoint3dArray points;
    points.append(at(0, 0));
    // Nothing lies inside a route without length: it stays whole.
    ASSERT_TRUE(SplitRouteAtPoints(bank, points, pieces));
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_FALSE(isErased(bank));
}

// The bank has no start elevation and an end elevation of 20. A cut 0.01 from its end still makes
// two pieces; the cut gets kNone, because nothing is interpolated, and the far end keeps its 20.
TEST_F(RouteSegments, ADuctBankWithoutElevationsGivesItsPiecesNone) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, kNone, 20);
    AcGePoint3dArray points;
    points.append(at(99.99, 0));
    AcDbObjectIdArray pieces;
    ASSERT_TRUE(SplitRouteAtPoints(bank, points, pieces));
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_EQ(route(pieces[0]).endElev, kNone);
    EXPECT_EQ(route(pieces[1]).startElev, kNone);
    EXPECT_EQ(route(pieces[1]).endElev, 20);
}

// A plain polyline is no route, so the call returns false, appends nothing and leaves the polyline
// standing.
TEST_F(RouteSegments, WhatIsNoRouteIsNotSplit) {
    const AcDbObjectId polyline = addPolyline({at(0, 0), at(10, 0)});
    AcGePoint3dArray points;
    points.append(at(5, 0));
    AcDbObjectIdArray pieces;
    EXPECT_FALSE(SplitRouteAtPoints(polyline, points, pieces));
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_FALSE(isErased(polyline));
}

// A piece made with the existing flag set, a cover of 0 and the specification 浅沟800×600. Split at
// (4,3), which lands at (4,0), it gives pieces 0–4 and 4–10, and both carry all three settings.
TEST_F(RouteSegments, ExistingStateSpecificationAndCoverGoToThePieces) {
    RouteParams existing = trenchParams(L"浅沟800×600");
    existing.existing = true;
    existing.cover = 0.0;
    AcDbObjectId id;
    ASSERT_TRUE(AddRoutePiece(at(0, 0), at(10, 0), existing, id));
    AcDbObjectIdArray pieces;
    AcGePoint3dArray points;
    points.append(at(4, 3));  // taken to the nearest point of the route
    ASSERT_TRUE(SplitRouteAtPoints(id, points, pieces));
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_EQ(route(pieces[0]), (RouteState{L"Qg", at(0, 0), at(4, 0), L"浅沟800×600", 0, kNone, kNone, 1}));
    EXPECT_EQ(route(pieces[1]), (RouteState{L"Qg", at(4, 0), at(10, 0), L"浅沟800×600", 0, kNone, kNone, 1}));
}

}  // namespace
