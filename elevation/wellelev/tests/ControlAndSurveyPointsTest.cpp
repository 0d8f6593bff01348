// Control points (K) and survey points (L) of both menus.

#include "ControlPoints.h"
#include "WellElevFixture.h"

#include "AcDbPoint.h"
#include "ArxDbgRbList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Helpers for the control point tests: picking a well by handle, drawing a two-point route, and
// making a point on the z = 0 plane.
class ControlPointsTest : public WellElevTest {
protected:
    // The answer that picks the entity by its handle.
    static std::wstring pick(AcDbObjectId id) {
        ACHAR handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle);
        // The script answer "#" followed by the handle selects that entity.
        return std::wstring(L"#") + handle;
    }
    AcDbObjectId trench(AcGePoint3d from, AcGePoint3d to) { return addTrench({from, to}); }
    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }
};

// The route runs from a to c, 30 + 10 = 40 long, with b at 30. So b = 10 + (12 − 10) × 30 / 40 =
// 11.5. The second route is drawn reversed, which shows that route direction does not matter.
TEST_F(ControlPointsTest, AWellBetweenTwoControlPointsIsInterpolatedByLength) {
    const AcDbObjectId a = wellAt(0, 100, 3.0);
    const AcDbObjectId b = wellAt(30, 100, 5.0);
    const AcDbObjectId c = wellAt(40, 100);
    trench(at(0, 100), at(30, 100));
    trench(at(40, 100), at(30, 100));  // drawn the other way
    run({pick(a), L"10", pick(c), L"12", L""}, [] { ElevByControlPoints(kDesign); });
    EXPECT_DOUBLE_EQ(elevationOf(a), 10.0);
    EXPECT_DOUBLE_EQ(elevationOf(b), 11.5);
    EXPECT_DOUBLE_EQ(elevationOf(c), 12.0);
    // Writing design elevations leaves the natural elevation untouched.
    EXPECT_EQ(elevationOf(b, kNatural), kNone);
}

TEST_F(ControlPointsTest, TheFirstChainFoundInAngleOrderIsUsed) {
    struct Case {
        const char* name;
        bool deadEnd;   // a branch east of the junction, tried first, that leads nowhere
        bool twoWells;  // a second well at the junction
        double junction;
    };
    // The route from a through j to end is 20 + 20 = 40 long, so j = 10 + 2 × 20 / 40 = 11. With a
    // second well at the junction, j is expected to stay empty while the end still gets 12.
    const Case kCases[] = {
        {"junction", false, false, 11.0},
        {"dead end, backtracking", true, false, 11.0},
        {"a route end with two wells", false, true, kNone},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        // `newDrawing` clears the road, so each case adds it again.
        road = addPiece(polyline({{0, 0}, {200, 0}}), L"R1", 0, true);
        const AcDbObjectId a = wellAt(0, 100);
        const AcDbObjectId j = wellAt(20, 100);
        const AcDbObjectId end = wellAt(20, 120);
        trench(at(0, 100), at(20, 100));
        trench(at(20, 100), at(20, 120));
        if (c.twoWells) wellAt(20, 100);
        AcDbObjectId branch;
        // A branch leaving the junction east ends at a well that is not the target. The search
        // must back out of it, and the branch well keeps no value.
        if (c.deadEnd) {
            branch = wellAt(35, 100);
            wellAt(35, 90);
            trench(at(20, 100), at(35, 100));
            trench(at(35, 100), at(35, 90));
        }
        run({pick(a), L"10", pick(end), L"12", L""}, [] { ElevByControlPoints(kNatural); });
        EXPECT_DOUBLE_EQ(elevationOf(j, kNatural), c.junction);
        EXPECT_DOUBLE_EQ(elevationOf(end, kNatural), 12.0);
        if (c.deadEnd) {
            EXPECT_EQ(elevationOf(branch, kNatural), kNone);
        }
    }
}

// The pairs are a–c, c–d and d–f. No route joins c at x 40 to d at x 100, so the message is
// printed once. The a–c pair before it is still interpolated, and the d–f pair after it is not
// reached.
TEST_F(ControlPointsTest, AnUnconnectedPairEndsTheMethodAfterThePairsBefore) {
    const AcDbObjectId a = wellAt(0, 100);
    const AcDbObjectId b = wellAt(30, 100);
    const AcDbObjectId c = wellAt(40, 100);
    const AcDbObjectId d = wellAt(100, 100);
    const AcDbObjectId e = wellAt(120, 100);
    const AcDbObjectId f = wellAt(140, 100);
    trench(at(0, 100), at(30, 100));
    trench(at(30, 100), at(40, 100));
    trench(at(100, 100), at(120, 100));
    trench(at(120, 100), at(140, 100));
    const std::string out =
        run({pick(a), L"10", pick(c), L"12", pick(d), L"20", pick(f), L"30", L""}, [] { ElevByControlPoints(kDesign); });
    EXPECT_EQ(count(out, "两点间没有连接的线路\n"), 1) << out;
    EXPECT_DOUBLE_EQ(elevationOf(b), 11.5);
    // Each control well gets its typed value at the moment it is picked, before any pair is
    // interpolated.
    EXPECT_DOUBLE_EQ(elevationOf(d), 20.0);  // written when picked
    EXPECT_EQ(elevationOf(e), kNone);        // the pair after is not reached
}

// Two runs: one that is cancelled at the first elevation, and one where Enter at the last point
// drops that point.
TEST_F(ControlPointsTest, NoElevationTypedWritesNothingForThatPoint) {
    const AcDbObjectId a = wellAt(0, 100, 1.0);
    const AcDbObjectId b = wellAt(30, 100);
    const AcDbObjectId c = wellAt(40, 100);
    const AcDbObjectId d = wellAt(60, 100);
    trench(at(0, 100), at(30, 100));
    trench(at(30, 100), at(40, 100));
    trench(at(40, 100), at(60, 100));

    // At the first point the method ends.
    run({pick(a), L"^C"}, [] { ElevByControlPoints(kDesign); });
    EXPECT_DOUBLE_EQ(elevationOf(a), 1.0);
    // Later the point is dropped, the picking ends and the pairs before are
    // interpolated.
    run({pick(a), L"10", pick(c), L"12", pick(d), L""}, [] { ElevByControlPoints(kDesign); });
    EXPECT_DOUBLE_EQ(elevationOf(b), 11.5);
    EXPECT_EQ(elevationOf(d), kNone);
}

// Picking a block that is not a well ends the method. The elevation already typed for a stays, but
// b, which lies between them, gets nothing.
TEST_F(ControlPointsTest, ABlockThatIsNoWellEndsTheMethodWithoutInterpolation) {
    const AcDbObjectId a = wellAt(0, 100);
    const AcDbObjectId b = wellAt(30, 100);
    AcDbObjectId plain;
    ASSERT_EQ(Vemk::InsertBlk(blockFile(L"TkWell"), L"TkWell", at(40, 100), 0, 1, plain, nullptr), 1);
    trench(at(0, 100), at(30, 100));
    trench(at(30, 100), at(40, 100));
    run({pick(a), L"10", pick(plain), L"12"}, [] { ElevByControlPoints(kDesign); });
    EXPECT_DOUBLE_EQ(elevationOf(a), 10.0);
    EXPECT_EQ(elevationOf(b), kNone);
}

// Both chain lengths are far below the tolerance, so instead of interpolating, every listed well
// takes the end well t's 12. This includes s itself.
TEST_F(ControlPointsTest, AChainShorterThanTheToleranceTakesTheEndWellsElevation) {
    const AcDbObjectId s = wellAt(0, 100, 10.0);
    const AcDbObjectId t = wellAt(50, 100, 12.0);
    const AcDbObjectId between = wellAt(20, 100);
    InterpolateAlongChain(kDesign, s, t, {{0.000001, between}, {0.000005, s}});
    EXPECT_DOUBLE_EQ(elevationOf(between), 12.0);
    EXPECT_DOUBLE_EQ(elevationOf(s), 12.0);
}

// 3000 touching routes from x 0 to x 30000. The first route is found at the start point using the
// drawing-scale tolerance and marked visited. The search must walk the whole row to reach the
// target and return a chain of 3000 routes.
TEST_F(ControlPointsTest, SearchingALongNetworkNeedsNoDeepRecursion) {
    // 3000 routes in a row, each ending at a well.
    constexpr int kRoutes = 3000;
    for (int i = 0; i < kRoutes; ++i) trench(at(i * 10.0, 100), at(i * 10.0 + 10, 100));
    std::map<double, AcDbObjectId> wells;
    std::set<AcDbObjectId> visited;
    AcDbObjectIdArray chain;
    bool found = false;
    const AcDbObjectIdArray first = [&] {
        AcDbObjectIdArray ids;
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        Vemk::FindEntAtPoint(at(0, 100), filter.data(), Vemk::GetCtbl(), ids, -1);
        return ids;
    }();
    ASSERT_EQ(first.length(), 1);
    visited.insert(first[0]);
    SearchRouteChain(first[0], at(0, 100), visited, chain, at(kRoutes * 10.0, 100), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(chain.length(), kRoutes);
}

// The survey points lie on a known plane, so the expected heights can be computed by hand.
class SurveyPointsTest : public ControlPointsTest {
protected:
    // A survey point at (x, y) with z on the plane z = 5 + 0.1x.
    void survey(double x, double y, const wchar_t* tag) { survey(AcGePoint3d(x, y, 5 + 0.1 * x), tag); }
    void survey(const AcGePoint3d& at, const wchar_t* tag) {
        // The application name is registered before the extended data that uses it is attached.
        registerApp(tag);
        auto* point = new AcDbPoint(at);
        // The tag is the application name (group 1001), followed by an empty string (group 1000).
        resbuf* xdata = acutBuildList(1001, tag, 1000, L"", 0);
        point->setXData(xdata);
        acutRelRb(xdata);
        append(point);
    }
    // Four corners of a 100 × 100 square and its centre.
    void square(const wchar_t* tag) {
        for (const auto& [x, y] : {std::pair{0.0, 50.0}, {100.0, 50.0}, {100.0, 150.0}, {0.0, 150.0}, {50.0, 100.0}})
            survey(x, y, tag);
    }
};

// Only two design points exist, so the natural points are used. The inside well at x 30 gets 5 +
// 0.1 × 30 = 8. The final "N" keeps the 1.0 already on the other well.
TEST_F(SurveyPointsTest, WellsInsideTheModelGetItsHeight) {
    square(L"ZRBG");
    survey(0, 50, L"SJBG");
    survey(100, 50, L"SJBG");
    const AcDbObjectId inside = wellAt(30, 80);
    const AcDbObjectId kept = wellAt(70, 120, 1.0);
    // Two design points only: the natural ones are used, all of them (Enter).
    const std::string out = run({L"", kAllWells, L"", L"N"}, [] { ElevByDiscretePoints(kDesign); });
    EXPECT_NE(out.find("没有设计离散点或个数小于三，程序将选择自然离散点计算！\n"), std::string::npos) << out;
    EXPECT_NE(out.find("选择离散点 或[回车取所有离散点]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("已选择所有离散点...\n"), std::string::npos) << out;
    EXPECT_NEAR(elevationOf(inside), 8.0, 1e-9);
    EXPECT_DOUBLE_EQ(elevationOf(kept), 1.0);
}

// A point of a drawing from another program whose elevation is not finite
// or beyond any road is left out of the model: nan made every well nan.
TEST_F(SurveyPointsTest, APointOfAnElevationOutOfRangeIsLeftOut) {
    // The three heights tested are NaN, infinity and −1e9. In each case the extra point is dropped
    // with a one-point message, and the inside well still gets 8 from the square.
    for (const double z : {std::nan(""), HUGE_VAL, -1e9}) {
        SCOPED_TRACE(z);
        newDrawing();
        square(L"ZRBG");
        survey(AcGePoint3d(40, 90, z), L"ZRBG");
        const AcDbObjectId inside = wellAt(30, 80);
        const std::string out = run({L"", kAllWells, L""}, [] { ElevByDiscretePoints(kNatural); });
        EXPECT_NE(out.find("1个离散点的标高超出数值范围, 不参与计算!"), std::string::npos) << out;
        EXPECT_NEAR(elevationOf(inside, kNatural), 8.0, 1e-9);
    }
}

TEST_F(SurveyPointsTest, TooFewPointsOrNoneSelectedEndTheMethod) {
    struct Case {
        const char* name;
        int design, natural;  // points of each tag in the drawing (first of the square)
        std::vector<std::wstring> script;
        const char* message;
    };
    // In the last two cases there are no natural points, so the five design points are used. The
    // window from (−1, 49) to (101, 51) captures only (0, 50) and (100, 50), which is two points.
    const Case kCases[] = {
        {"two of each", 2, 2, {}, "设计、自然离散点个数都小于三，无法计算！\n"},
        {"Esc at the selection", 5, 0, {L"^C"}, "没有选择离散点。\n"},
        {"two selected", 5, 0, {L"W -1,49 101,51", L""}, "选择的离散点个数小于三！\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        // The first n entries of this list are the points placed for each tag.
        const std::pair<double, double> corners[] = {{0, 50}, {100, 50}, {100, 150}, {0, 150}, {50, 100}};
        for (int i = 0; i < c.design; ++i) survey(corners[i].first, corners[i].second, L"SJBG");
        for (int i = 0; i < c.natural; ++i) survey(corners[i].first, corners[i].second, L"ZRBG");
        const AcDbObjectId well = wellAt(30, 80);
        const std::string out = run(c.script, [] { ElevByDiscretePoints(kDesign); });
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(elevationOf(well), kNone);
    }
}

TEST_F(SurveyPointsTest, AWellOutsideTheModelIsAskedAboutWithTheKindsDefault) {
    struct Case {
        WellElevKind kind;
        const char* question;
        size_t marks;
    };
    // The design question defaults to yes, so the empty answer draws one mark. The natural
    // question defaults to no, so it draws none.
    const Case kCases[] = {
        {kDesign, "有井不在离散点边界范围内是否标出 [是(Y)/否(N)] <是>", 1},
        {kNatural, "有井不在离散点边界范围内是否标出 [是(Y)/否(N)] <否>", 0},
    };
    for (const Case& c : kCases) {
        newDrawing();
        square(L"SJBG");
        square(L"ZRBG");
        // The square spans x 0 to 100, so a well at x 150 lies outside it. The inside well at x 50
        // gets 5 + 0.1 × 50 = 10.
        const AcDbObjectId outside = wellAt(150, 100);
        const AcDbObjectId inside = wellAt(50, 60);
        const std::string out = run({L"", kAllWells, L"", L""}, [&] { ElevByDiscretePoints(c.kind); });
        EXPECT_NE(out.find(c.question), std::string::npos) << out;
        EXPECT_EQ(elevationOf(outside, c.kind), kNone);
        EXPECT_NEAR(elevationOf(inside, c.kind), 10.0, 1e-9);
        const Marks drawn = marks();
        ASSERT_EQ(drawn.texts.size(), c.marks);
        if (c.marks) {
            EXPECT_EQ(drawn.texts[0], L"井不在离散点边界范围内");
        }
    }
}

}  // namespace
