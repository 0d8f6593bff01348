// The one path of every command that cuts a route or turns a well another
// kind: where a cut goes (at the well in reach), what the pieces and the well
// keep, and what becomes of their labels. Output scale 500: a well's reach is
// 1.5 drawing units, the pick reach of a route 1.5 too.

#include "NetworkWells.h"
#include "RouteNetworkFixture.h"
#include "RouteSplit.h"

#include "AcDbLine.h"
#include "DimManager.h"
#include "DimUpdateServ.h"

#include <gtest/gtest.h>

namespace {

class NetworkWells : public RouteNetworkTest {
protected:
    NetworkWells() { setOutputScale(500); }

    // A line recorded on the entity as a label of the kind.
    AcDbObjectId label(AcDbObjectId entity, const wchar_t* kind = CDimManager::kXzDimName) {
        const AcDbObjectId line = append(new AcDbLine(at(0, 30), at(10, 30)));
        CDimManager records(entity);
        EXPECT_EQ(records.dimEntRec(kind, line), Acad::eOk);
        return line;
    }
    static int numberOf(AcDbObjectId well) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        return w.object() && w->isOpen() ? w->readBh() : -1;
    }
    static void setWell(AcDbObjectId well, int number, int type = -1) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        ASSERT_TRUE(w.object() && w->isOpen());
        w->writeBh(number);
        if (type >= 0) w->writeType(type);
    }
};

TEST_F(NetworkWells, APointGoesOntoTheNearestWellInReachElseOntoTheRouteInReach) {
    addWell(at(0, 0));
    addWell(at(3, 0));
    addWell(at(20, -20));
    addTrench({at(20, -20), at(20, 20)});
    struct Case {
        const char* what;
        AcGePoint3d given, onWell, onNetwork;
    } const kCases[] = {
        {"at a well", at(0, 0), at(0, 0), at(0, 0)},
        {"1.25 from one well", at(0, 1.25), at(0, 0), at(0, 0)},
        {"between two, nearer the second", at(1.6, 0), at(3, 0), at(3, 0)},
        {"beyond the reach of both", at(0, 1.6), at(0, 1.6), at(0, 1.6)},
        {"1.25 beside the route", at(21.25, 5), at(21.25, 5), at(20, 5)},
        {"1.6 beside the route", at(21.6, 5), at(21.6, 5), at(21.6, 5)},
        // Onto the route 1.4 from a well standing on it: the well's.
        {"1.25 beside the route, 1.4 along it from a well", at(21.25, -18.6), at(21.25, -18.6), at(20, -20)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(SnapToWellInReach(c.given).isEqualTo(c.onWell));
        EXPECT_TRUE(SnapToNetwork(c.given).isEqualTo(c.onNetwork));
    }
}

// A route cut beside a well is cut at the well: its pieces meet in the well;
// a cut whose well already ends the route cuts nothing.
TEST_F(NetworkWells, ACutWithinReachOfAWellIsMadeAtTheWell) {
    struct Case {
        const char* what;
        AcGePoint3d well, cut;
        std::vector<RouteState> pieces;  // none: the route stays whole
    } const kCases[] = {
        {"1.25 from a well beside the route", at(50, 1.25), at(50.5, 0),
         {{L"Qg", at(0, 0), at(50, 1.25), L"浅沟600×500", 0, kNone, kNone, 0},
          {L"Qg", at(50, 1.25), at(100, 0), L"浅沟600×500", 0, kNone, kNone, 0}}},
        {"at a well on the route", at(50, 0), at(50, 0),
         {{L"Qg", at(0, 0), at(50, 0), L"浅沟600×500", 0, kNone, kNone, 0},
          {L"Qg", at(50, 0), at(100, 0), L"浅沟600×500", 0, kNone, kNone, 0}}},
        {"no well in reach", at(50, 1.6), at(40, 0),
         {{L"Qg", at(0, 0), at(40, 0), L"浅沟600×500", 0, kNone, kNone, 0},
          {L"Qg", at(40, 0), at(100, 0), L"浅沟600×500", 0, kNone, kNone, 0}}},
        {"1.25 from the well at the route's end", at(100, 0), at(98.75, 0), {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        addWell(c.well);
        const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)}, L"浅沟600×500");
        {
            CVemkEntPointer<CVemkXL> xl(trench, AcDb::kForWrite, false);
            xl->writeZxFt(0);
        }
        const AcDbObjectId line = label(trench);
        AcGePoint3dArray points;
        points.append(c.cut);
        AcDbObjectIdArray pieces;
        ASSERT_TRUE(SplitRouteAtPoints(trench, points, pieces));
        ASSERT_EQ(pieces.length(), static_cast<int>(c.pieces.size()));
        for (int i = 0; i < pieces.length(); ++i) EXPECT_EQ(route(pieces[i]), c.pieces[i]) << i;
        // The route's labels go with it, and only with it.
        EXPECT_EQ(isErased(trench), !c.pieces.empty());
        EXPECT_EQ(isErased(line), !c.pieces.empty());
    }
}

// A label kind whose redraws are counted, for the labels a switch redraws.
class CountingFacade : public CDimFacade {
public:
    explicit CountingFacade(int& redraws) : m_redraws(redraws) {}
    int Redraw(const StuUDMessage*) override { return ++m_redraws, 1; }

private:
    int& m_redraws;
};

// A well turned another kind where it stands keeps its entity, number and
// labels: the block is loaded when the drawing lacks it, a kind it stores
// follows, a number that kind has elsewhere gives way to the next, and its
// labels are redrawn.
TEST_F(NetworkWells, AWellTurnedAnotherKindKeepsItselfItsNumberAndItsLabels) {
    int redraws = 0;
    ASSERT_TRUE(CDimUpdateServ::getInstance()->getDimRegServ()->regist(L"CountedDim", new CountingFacade(redraws)));
    struct Case {
        const char* what;
        std::vector<int> siTongNumbers;  // of the four-way wells elsewhere
        int number;                      // the well's afterwards
    } const kCases[] = {
        {"no well of the new kind yet: its block is loaded", {}, 2},
        {"its number free in the new kind", {1, 3}, 2},
        {"its number taken in the new kind", {2, 3}, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        redraws = 0;
        const AcDbObjectId well = addWell(at(0, 0), L"QjWell");
        setWell(well, 2, Vemk::QjWell);
        label(well, L"CountedDim");
        double x = 100;
        for (int n : c.siTongNumbers) setWell(addWell(at(x += 20, 0), L"SiTongWell"), n);
        bool changed = false;
        const double rotation = 1.0;
        ASSERT_TRUE(SwitchWellBlock(well, Vemk::SiTongWell, changed, &rotation));
        EXPECT_TRUE(changed);
        EXPECT_EQ(blockOf(well), L"SiTongWell");
        EXPECT_DOUBLE_EQ(rotationOf(well), 1.0);
        EXPECT_EQ(Vemk::GetWellType(well), Vemk::SiTongWell);
        EXPECT_EQ(numberOf(well), c.number);
        EXPECT_EQ(redraws, 1);

        // Already of that kind's block, in any letter case: nothing changes.
        ASSERT_TRUE(SwitchWellBlock(well, Vemk::SiTongWell, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(redraws, 1);
        EXPECT_EQ(WellTypeOfBlock(well), Vemk::SiTongWell);
    }
    CDimUpdateServ::getInstance()->getDimRegServ()->logout(L"CountedDim");
}

TEST_F(NetworkWells, WhatIsNoWellOrAKindWithoutBlockIsLeftAsItWas) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(10, 0)});
    bool changed = true;
    EXPECT_FALSE(SwitchWellBlock(trench, Vemk::TkWell, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(WellTypeOfBlock(trench), Vemk::UnknownWell);
}

// The places where a new route meets the network: a point within reach of
// a well standing is the well's, one within reach of a place taken before is
// that place (the nearest), any other its own.
TEST_F(NetworkWells, AJunctionWithinReachOfAWellOrOfAnotherIsMadeThere) {
    addWell(at(0, 0));
    AcGePoint3dArray ends;
    ends.append(at(100, 0));
    JunctionPlaces junctions(ends);
    struct Case {
        const char* what;
        AcGePoint3d given, place;
    } const kCases[] = {
        {"1.4 from the well", at(1.4, 0), at(0, 0)},
        {"1.0 from an end taken", at(99, 0), at(100, 0)},
        {"on its own", at(50, 0), at(50, 0)},
        {"1.4 from the one before", at(51.4, 0), at(50, 0)},
        {"1.5 from it", at(48.5, 0), at(48.5, 0)},
        {"nearer the later of two", at(49.2, 0), at(48.5, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(junctions.Take(c.given).isEqualTo(c.place));
    }
}

// A cut's pieces meet at the point given when it lies within reach of the
// route (a junction a step away bends them to it), on the route when it
// lies farther off.
TEST_F(NetworkWells, ThePiecesOfACutMeetAtAJunctionWithinReach) {
    struct Case {
        const char* what;
        AcGePoint3d given, meet;
    } const kCases[] = {
        {"1.0 beside the route", at(50, 1), at(50, 1)},
        {"1.6 beside it", at(50, 1.6), at(50, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)});
        AcGePoint3dArray points;
        points.append(c.given);
        AcDbObjectIdArray pieces;
        ASSERT_TRUE(SplitRouteAtPoints(trench, points, pieces));
        ASSERT_EQ(pieces.length(), 2);
        EXPECT_EQ(route(pieces[0]).end, c.meet);
        EXPECT_EQ(route(pieces[1]).start, c.meet);
    }
}

// A route's end given beside a polyline's middle, far from its chord, goes
// onto it and cuts it there; beside a well it goes onto the well and cuts
// nothing.
TEST_F(NetworkWells, AnEndGoesOntoTheNetworkAndCutsTheRouteItFallsOn) {
    addWell(at(0, 0));
    addWell(at(50, 50));
    const AcDbObjectId bend = addTrench({at(0, 0), at(50, 0), at(50, 50)});
    EXPECT_TRUE(PutEndOnNetwork(at(51, 25)).isEqualTo(at(50, 25)));
    EXPECT_TRUE(isErased(bend));
    EXPECT_EQ(RouteKindsAt(at(50, 25)).GetSize(), 2);
    EXPECT_TRUE(PutEndOnNetwork(at(0.5, 1)).isEqualTo(at(0, 0)));
    EXPECT_EQ(RouteKindsAt(at(0, 0)).GetSize(), 1);
}

TEST_F(NetworkWells, TheKindsOfTheRoutesEndingAtAPointLeaveOutTheOneExcluded) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(0, 40)}, 10, 9);
    addTrench({at(0, 0), at(40, 0)});
    addTrench({at(-40, 0), at(0, 0)});
    addTrench({at(0, 1.6), at(0, 30)});  // ends beyond the search window
    const CArray<Vemk::Xltype> all = RouteKindsAt(at(0, 0));
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(Vemk::GetWellType(all), Vemk::TkWell);
    const CArray<Vemk::Xltype> trenches = RouteKindsAt(at(0, 0), bank);
    ASSERT_EQ(trenches.GetSize(), 2);
    EXPECT_EQ(trenches[0], Vemk::QgXl);
    EXPECT_EQ(trenches[1], Vemk::QgXl);
}

// A route ending in a well 1.5 away (within the search window, not within
// the well's reach) ends there, not in the well beside it: each well counts
// its own routes, the neighbour's made no part of its kind.
TEST_F(NetworkWells, RoutesEndingInAWellBesideThePointCountThere) {
    for (const double away : {1.5, 1.6}) {
        SCOPED_TRACE(away);
        newDrawing();
        setOutputScale(500);
        addWell(at(0, 0));
        addWell(at(away, 0));
        addTrench({at(0, 0), at(0, 40)});
        addTrench({at(0, 0), at(-40, 0)});
        addDuctBank({at(0, 0), at(away, 0)}, kNone, kNone);
        addTrench({at(away, 0), at(40, 0)});
        addTrench({at(away, 0), at(away, -40)});
        EXPECT_EQ(Vemk::GetWellType(RouteKindsAt(at(away, 0))), Vemk::TkWell);
        EXPECT_EQ(Vemk::GetWellType(RouteKindsAt(at(0, 0))), Vemk::TkWell);
    }
}

}  // namespace
