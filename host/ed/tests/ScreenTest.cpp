// The drawing view on the screen: window numbers, pixels and world points,
// and views made current from a view record.

#include <cmath>

#include "AcDbSymbolTable.h"
#include "AcEdScreen.h"
#include "AcEdSysVars.h"
#include "DrawingFixture.h"
#include "GeMath.h"

namespace {

using cadhost::currentView;

class Screen : public cadhost::test::DrawingTest {
protected:
    // The view is 100 units high around (100, 50); with the centre on pixel (800, 500), the cases
    // imply a 1600 by 1000 pixel screen.
    Screen() {
        cadhost::ViewState view;
        view.center = AcGePoint3d(100, 50, 0);
        view.height = 100;  // 10 pixels a unit
        cadhost::setCurrentView(view);
    }
};

TEST_F(Screen, PixelsAndWorldPointsMapBothWaysEvenInATurnedView) {
    // Without twist, pixel y grows downward: (110, 40), 10 right of and 10 below the centre, lands
    // at (900, 600). A quarter twist turns the world under the screen, so (100, 40), 10 below the
    // centre, lands 100 pixels right at (900, 500).
    const struct {
        const char* name;
        double twist;
        AcGePoint3d world;
        CPoint pixel;
    } kCases[] = {
        {"centre", 0.0, {100, 50, 0}, {800, 500}},
        {"right and down", 0.0, {110, 40, 0}, {900, 600}},
        {"top left corner", 0.0, {20, 100, 0}, {0, 0}},
        {"twisted a quarter", cadhost::kPi / 2, {100, 40, 0}, {900, 500}},
    };
    const int window = acedGetWinNum(0, 0);
    ASSERT_NE(window, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case keeps the previous view and replaces only its twist.
        cadhost::ViewState view = currentView();
        view.twist = c.twist;
        cadhost::setCurrentView(view);
        CPoint pixel;
        const ads_point world = {c.world.x, c.world.y, c.world.z};
        ASSERT_TRUE(acedCoordFromWorldToPixel(window, world, pixel));
        EXPECT_EQ(pixel, c.pixel);
        ads_point back;
        ASSERT_TRUE(acedCoordFromPixelToWorld(window, c.pixel, back));
        // The round trip starts from the expected pixel and must give back the world point.
        EXPECT_NEAR(asPnt3d(back).distanceTo(c.world), 0.0, 1e-9);
    }
}

TEST_F(Screen, OnlyTheViewsOwnNumberMapsAndOnlyItsScreenHasOne) {
    EXPECT_EQ(acedGetWinNum(0, 0), 2);  // the model space viewport
    EXPECT_EQ(acedGetWinNum(cadhost::kScreenWidth - 1, cadhost::kScreenHeight - 1), 2);
    // Pixels one past either edge lie on no window, which reads as 0.
    EXPECT_EQ(acedGetWinNum(cadhost::kScreenWidth, 10), 0);
    EXPECT_EQ(acedGetWinNum(-1, 10), 0);
    CPoint pixel(7, 7);
    const ads_point world = {0, 0, 0};
    // A failing conversion, for any number but the view's own, leaves the output untouched.
    EXPECT_FALSE(acedCoordFromWorldToPixel(0, world, pixel));
    EXPECT_FALSE(acedCoordFromWorldToPixel(5, world, pixel));
    EXPECT_EQ(pixel, CPoint(7, 7));
    ads_point untouched = {1, 2, 3};
    EXPECT_FALSE(acedCoordFromPixelToWorld(1, pixel, untouched));
    EXPECT_EQ(untouched[X], 1);
}

TEST_F(Screen, ViewRecordBecomesTheCurrentViewWhole) {
    const struct {
        const char* name;
        AcGePoint2d centre;
        double height, width, twist;
        AcGePoint3d expectedCentre;
        // At 1.6 wide to 1 high, a record 40 wide fits within 50 high and keeps that height.
        double expectedHeight;
    } kCases[] = {
        {"tall", {10, 20}, 50, 40, 0, {10, 20, 0}, 50},
        {"wide", {10, 20}, 50, 200, 0, {10, 20, 0}, 125},  // 200 wide needs 125 high on the screen
        {"twisted", {10, 0}, 30, 10, cadhost::kPi / 2, {0, -10, 0}, 30},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AcDbViewTableRecord record;
        record.setCenterPoint(c.centre);
        record.setHeight(c.height);
        record.setWidth(c.width);
        record.setViewTwist(c.twist);
        ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
        // The record's centre is in the twisted view's own axes: (10, 0) turned a quarter
        // clockwise is (0, -10) in the WCS.
        EXPECT_NEAR(currentView().center.distanceTo(c.expectedCentre), 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(currentView().height, c.expectedHeight);
        EXPECT_DOUBLE_EQ(currentView().twist, c.twist);
    }
    EXPECT_EQ(acedSetCurrentView(nullptr, nullptr), Acad::eNullObjectPointer);
}

}  // namespace
