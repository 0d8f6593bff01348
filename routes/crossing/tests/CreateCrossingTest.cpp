// One crossing: the duct bank, its wells, the trench split under it and the
// chain that follows.

#include "BzPgParam.h"
#include "CreateCrossing.h"
#include "CrossingFixture.h"
#include "NetworkInvariants.h"
#include "NetworkWells.h"
#include "XlChain.h"

#include "AcDbLine.h"
#include "CommandLineOutput.h"
#include "DimManager.h"
#include "InstallRoot.h"
#include "ScratchFiles.h"
#include "TextEncoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class CreateCrossingTest : public CrossingTest {
protected:
    CreateCrossingTest() {
        param.length = 30;
        param.slope = 0.01;
        param.cover = 0.8;
        param.spec = L"2×3";
    }

    // The one temporary duct bank of the drawing, and what it carries.
    void expectCrossing(const AcGePoint3d& from, const AcGePoint3d& to) {
        const AcDbObjectIdArray crossings = temporaryDuctBanks();
        ASSERT_EQ(crossings.length(), 1);
        const AcDbObjectId id = crossings.first();
        EXPECT_TRUE(startOf(id).isEqualTo(from));
        EXPECT_TRUE(endOf(id).isEqualTo(to));
        CVemkEntPointer<CVemkXL> bank(id, AcDb::kForRead, false);
        ASSERT_TRUE(bank.object() && bank->isOpen());
        EXPECT_TRUE(bank->IsKindOf(&CVemkPg::classCVemkPg));
        EXPECT_EQ(bank->readGg(), CString(L"2×3"));
        EXPECT_DOUBLE_EQ(bank->readZxFt(), 0.8);
        EXPECT_DOUBLE_EQ(bank->readStartElev(), 0);
        EXPECT_NEAR(bank->readEndElev(), 0.3, 1e-12);
        const AcDbObjectId farWell = wellAt(to);
        EXPECT_EQ(blockOf(farWell), L"TempJcqWell");
        EXPECT_NEAR(rotationOf(farWell), std::atan2(to.y - from.y, to.x - from.x) + (to.y < from.y ? 2 * M_PI : 0),
                    1e-9);
    }

    stuBzPgParam param;
};

TEST_F(CreateCrossingTest, MidTrenchTheTrenchIsSplitAndATJunctionWellJoinsIt) {
    const AcDbObjectId trench = addTrench({at(0, 20), at(100, 20)}, L"浅沟600×500");
    CXlChain chain(trench, at(10, 20));
    ASSERT_TRUE(chain.IsOk());
    ASSERT_TRUE(CreateCrossing(at(40, 20), AcGeVector3d(0, -1, 0), param, trench, chain));

    EXPECT_TRUE(isErased(trench));
    expectCrossing(at(40, 20), at(40, -10));
    const AcDbObjectIdArray trenches = allRoutes(Vemk::BulidQgSelFilter());
    ASSERT_EQ(trenches.length(), 2);
    EXPECT_TRUE(startOf(trenches[0]).isEqualTo(at(0, 20)) && endOf(trenches[0]).isEqualTo(at(40, 20)));
    EXPECT_TRUE(startOf(trenches[1]).isEqualTo(at(40, 20)) && endOf(trenches[1]).isEqualTo(at(100, 20)));
    for (const AcDbObjectId& piece : trenches) {
        CVemkEntPointer<CVemkXL> route(piece, AcDb::kForRead, false);
        ASSERT_TRUE(route.object() && route->isOpen());
        EXPECT_EQ(route->readGg(), CString(L"浅沟600×500"));
    }
    const AcDbObjectId junction = wellAt(at(40, 20));
    EXPECT_EQ(blockOf(junction), L"TkWell");
    EXPECT_NEAR(rotationOf(junction), 0, 1e-9);  // along the trench
    EXPECT_EQ(allWells().length(), 2);

    // The chain runs on through the pieces.
    double d = 0;
    ASSERT_TRUE(chain.GetDistAtPoint(at(70, 20), d));
    EXPECT_NEAR(d, 70, 1e-9);
    AcDbObjectId curve;
    ASSERT_TRUE(chain.FindCurveAt(at(70, 20), curve));
    EXPECT_EQ(curve, trenches[1]);
}

TEST_F(CreateCrossingTest, AtAWellTheCrossingStartsThereAndTheWellIsRetyped) {
    const AcDbObjectId left = addTrench({at(0, 20), at(40, 20)});
    const AcDbObjectId right = addTrench({at(40, 20), at(100, 20)});
    const AcDbObjectId well = addWell(at(40, 20), L"QjWell");
    CXlChain chain(left, at(10, 20));
    ASSERT_TRUE(chain.IsOk());
    // A point near the well: the crossing starts at its insertion point.
    ASSERT_TRUE(CreateCrossing(at(40.3, 20), AcGeVector3d(0, -2, 0), param, right, chain));
    expectCrossing(at(40, 20), at(40, -10));
    EXPECT_EQ(blockOf(well), L"TkWell");
    EXPECT_EQ(allWells().length(), 2);
    EXPECT_FALSE(isErased(left));
    EXPECT_FALSE(isErased(right));

    // The same direction (within 0.5) again: nothing more, and success.
    ASSERT_TRUE(CreateCrossing(at(40, 20), AcGeVector3d(0.3, -1, 0), param, right, chain));
    EXPECT_EQ(temporaryDuctBanks().length(), 1);
    EXPECT_EQ(allWells().length(), 2);
}

TEST_F(CreateCrossingTest, ADuctBankSplitGivesItsPiecesInterpolatedElevations) {
    const AcDbObjectId bank = addDuctBank({at(0, 20), at(100, 20)}, 10, 15);
    CXlChain chain(bank, at(10, 20));
    ASSERT_TRUE(chain.IsOk());
    ASSERT_TRUE(SplitRouteAtPoint(bank, at(40, 20.2), chain));
    EXPECT_TRUE(isErased(bank));
    const AcDbObjectIdArray pieces = allRoutes(Vemk::BulidPgSelFilter());
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_DOUBLE_EQ(startElevOf(pieces[0]), 10);
    EXPECT_DOUBLE_EQ(endElevOf(pieces[0]), 12);
    EXPECT_DOUBLE_EQ(startElevOf(pieces[1]), 12);
    EXPECT_DOUBLE_EQ(endElevOf(pieces[1]), 15);

    // A missing elevation is not interpolated into a made-up one.
    const AcDbObjectId open = CableNetworkTest::addDuctBank({at(0, 60), at(100, 60)});
    CXlChain other(open, at(10, 60));
    ASSERT_TRUE(SplitRouteAtPoint(open, at(50, 60), other));
    const AcDbObjectIdArray all = allRoutes(Vemk::BulidPgSelFilter());
    ASSERT_EQ(all.length(), 4);
    EXPECT_EQ(endElevOf(all[2]), kNone);
    EXPECT_EQ(startElevOf(all[3]), kNone);
}

// The route's label: a line recorded on it as its "XzDim" label.
class LabelledRoute : public CreateCrossingTest {
protected:
    AcDbObjectId label(AcDbObjectId route) {
        const AcDbObjectId line = append(new AcDbLine(at(0, 30), at(10, 30)));
        CDimManager records(route);
        EXPECT_EQ(records.dimEntRec(CDimManager::kXzDimName, line), Acad::eOk);
        return line;
    }
};

TEST_F(LabelledRoute, ASplitAtAnEndSplitsNothingAndKeepsTheLabels) {
    const AcDbObjectId trench = addTrench({at(0, 20), at(100, 20)});
    const AcDbObjectId line = label(trench);
    CXlChain chain(trench, at(10, 20));
    ASSERT_TRUE(SplitRouteAtPoint(trench, at(100, 20.5), chain));
    EXPECT_FALSE(isErased(trench));
    EXPECT_FALSE(isErased(line));
    EXPECT_EQ(allRoutes().length(), 1);

    ASSERT_TRUE(SplitRouteAtPoint(trench, at(50, 20), chain));
    EXPECT_TRUE(isErased(trench));
    EXPECT_TRUE(isErased(line));
}

TEST_F(LabelledRoute, ASplitTheChainCannotFollowLeavesTheRouteWholeAndNoPiece) {
    const AcDbObjectId trench = addTrench({at(0, 20), at(100, 20)});
    const AcDbObjectId line = label(trench);
    CXlChain elsewhere;  // the route is none of its segments
    EXPECT_FALSE(SplitRouteAtPoint(trench, at(50, 20), elsewhere));
    EXPECT_FALSE(isErased(trench));
    EXPECT_FALSE(isErased(line));
    const AcDbObjectIdArray routes = allRoutes();
    ASSERT_EQ(routes.length(), 1);
    EXPECT_EQ(routes.first(), trench);
}

// A crossing placed near a well on the trench, across the road (south):
// within the well's reach it starts at the well, and places nothing where a
// route already leaves the well that way (a duct bank, not only a
// crossing): a second would lie over it, through the well at its far end.
// From the reach on it starts on the trench, in a well of the kind its
// routes call for: the trench's two pieces and the crossing make a T口,
// whatever routes end in the well beside it. One passing a well beyond ends
// in it; one passing over a route only runs on.
TEST_F(CreateCrossingTest, NearAWellItStartsThereAndNeverRunsOverARouteOrThroughAWell) {
    struct Case {
        const char* what;
        double from;          // along the trench from the well at x = 40
        bool ductBankSouth;   // one leaves the well across the road
        AcGePoint3d farWell;  // a well the crossing passes (none at the origin)
        int crossings;
        AcGePoint3d start, end;
    } const kCases[] = {
        {"at the well, a duct bank leaving that way", 0, true, {}, 0, {}, {}},
        {"1.4 from it, a duct bank leaving that way", 1.4, true, {}, 0, {}, {}},
        {"1.5 from it", 1.5, true, {}, 1, at(41.5, 20), at(41.5, -10)},
        {"1.6 from it", 1.6, true, {}, 1, at(41.6, 20), at(41.6, -10)},
        {"1.4 from a well no route leaves that way", 1.4, false, {}, 1, at(40, 20), at(40, -10)},
        {"1.5 from it", 1.5, false, {}, 1, at(41.5, 20), at(41.5, -10)},
        {"passing a well beyond", 20, false, at(60, 5), 1, at(60, 20), at(60, 5)},
        {"over a route beyond", 20, false, {}, 1, at(60, 20), at(60, -10)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        addWell(at(0, 20));
        addWell(at(40, 20), L"TkWell");
        addWell(at(100, 20));
        const AcDbObjectId west = addTrench({at(0, 20), at(40, 20)}, L"浅沟600×500");
        const AcDbObjectId east = addTrench({at(40, 20), at(100, 20)}, L"浅沟600×500");
        if (c.ductBankSouth) {
            addWell(at(40, 0), L"TempJcqWell");
            addDuctBank({at(40, 20), at(40, 0)}, L"2×3");
        }
        if (!c.farWell.isEqualTo(AcGePoint3d::kOrigin)) {
            addWell(c.farWell, L"TempJcqWell");
            addWell(c.farWell + AcGeVector3d(0, -20, 0), L"TempJcqWell");
            addDuctBank({c.farWell, c.farWell + AcGeVector3d(0, -20, 0)}, L"2×3");
        } else if (std::string(c.what) == "over a route beyond") {
            addWell(at(50, -5));
            addWell(at(70, -5));
            addTrench({at(50, -5), at(70, -5)}, L"浅沟600×500");
        }
        CXlChain chain(west, at(10, 20));
        ASSERT_TRUE(chain.IsOk());
        const AcGePoint3d point = at(40 + c.from, 20);
        ASSERT_TRUE(CreateCrossing(point, AcGeVector3d(0, -1, 0), param, c.from > 0 ? east : west, chain));
        const AcDbObjectIdArray made = temporaryDuctBanks();
        ASSERT_EQ(made.length(), c.crossings);
        if (c.crossings) {
            EXPECT_TRUE(startOf(made[0]).isEqualTo(c.start));
            EXPECT_TRUE(endOf(made[0]).isEqualTo(c.end));
            EXPECT_EQ(Vemk::GetWellType(RouteKindsAt(c.start)), Vemk::TkWell);
            EXPECT_EQ(blockOf(wellAt(c.start)), L"TkWell");
        }
        EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
    }
}

TEST_F(CreateCrossingTest, AWellBlockMissingFromTheLibraryIsSaid) {
    ScratchFiles files;
    files.write("install/Sys/VemkSet.ini", L"");
    cadhost::setInstallRoot(std::wstring(files.path("install/")));
    cadhost::CapturedOutput out;
    AcDbObjectId well;
    EXPECT_FALSE(InsertWellAt(at(0, 0), Vemk::TkWell, 0, well));
    cadhost::setInstallRoot(L"");
    // The library drawing is named first, with why.
    EXPECT_EQ(out.text(), cadhost::wideToUtf8(L"\n图块文件" + std::wstring(files.path("install/dwg/TkWell.dwg")) +
                                              L"不能使用(文件不存在)!\n插入井图块失败!"));
}

}  // namespace
