/*
 * Checks Vemk's view helpers against the host's view, UCS and system variables. getViewCorner
 * gives the current view's corners in the WCS. PutPtInView zooms to the window spanning the view
 * and a point outside it, with CMDECHO turned off. screenpt gives the corners in the UCS, and
 * DrawVectorCircle draws temporary vectors. The fixture starts each test with a view 100 units
 * high, CMDECHO at 1 and no temporary vectors, and sets CMDECHO back to 1 afterwards.
 */
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkPrivateAccess.h"

#include "AcEdDisplay.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// A view of 160 x 100 units around (0, 0) on the host's 1600 x 1000 screen.
class VemkView : public EditorDrawingTest {
protected:
    VemkView() {
        cadhost::ViewState view;
        view.height = 100;
        cadhost::setCurrentView(view);
        // CMDECHO starts at 1 so that a test can see a zoom leave it at 0.
        setCmdecho(1);
        cadhost::clearTemporaryVectors();
    }
    ~VemkView() override { setCmdecho(1); }

    static void setCmdecho(int value) {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(value);
        acedSetVar(L"CMDECHO", &rb);
    }
    static int cmdecho() {
        resbuf rb{};
        acedGetVar(L"CMDECHO", &rb);
        return rb.resval.rint;
    }
    // The view's box in the WCS: min x, min y, max x, max y.
    static std::array<double, 4> viewBox() {
        AcGePoint3d ul, ll, lr, ur;
        Vemk::getViewCorner(ul, ll, lr, ur);
        return {ll.x, ll.y, ur.x, ur.y};
    }
};

TEST_F(VemkView, CornersOfTheCurrentView) {
    AcGePoint3d ul, ll, lr, ur;
    Vemk::getViewCorner(ul, ll, lr, ur);
    EXPECT_EQ(ul, AcGePoint3d(-80, 50, 0));
    EXPECT_EQ(ll, AcGePoint3d(-80, -50, 0));
    EXPECT_EQ(lr, AcGePoint3d(80, -50, 0));
    EXPECT_EQ(ur, AcGePoint3d(80, 50, 0));

    // A turned UCS: the view's proportions are taken from its corners in the WCS.
    cadhost::UcsState ucs;
    // A UCS turned by one radian changes none of the corners in the WCS.
    ucs.rotation = 1.0;
    cadhost::setCurrentUcs(ucs);
    Vemk::getViewCorner(ul, ll, lr, ur);
    cadhost::setCurrentUcs(cadhost::UcsState());
    EXPECT_NEAR(ll.distanceTo(AcGePoint3d(-80, -50, 0)), 0, 1e-9);
    EXPECT_NEAR(ur.distanceTo(AcGePoint3d(80, 50, 0)), 0, 1e-9);
}

TEST_F(VemkView, APointInViewChangesNothing) {
    AcGePoint3d inside(79, -49, 0);
    Vemk::PutPtInView(inside);
    EXPECT_EQ(cadhost::currentView().height, 100);
    EXPECT_EQ(cadhost::currentView().center, AcGePoint3d(0, 0, 0));
    // A point already inside triggers no zoom, so CMDECHO keeps its value.
    EXPECT_EQ(cmdecho(), 1);
}

TEST_F(VemkView, APointOutsideZoomsTheWindowOfViewAndPoint) {
    cadhost::CapturedOutput out;
    AcGePoint3d outside(240, 50, 0);
    Vemk::PutPtInView(outside);
    // ZOOM W over x -80..240, y -50..50: 320 wide decides the height.
    EXPECT_EQ(cadhost::currentView().center, AcGePoint3d(80, 0, 0));
    EXPECT_DOUBLE_EQ(cadhost::currentView().height, 200);
    const auto box = viewBox();
    EXPECT_DOUBLE_EQ(box[2], 240);  // on the edge: no margin
    EXPECT_LE(box[0], -80);
    // The zoom leaves CMDECHO at 0 afterwards.
    EXPECT_EQ(cmdecho(), 0);
    EXPECT_EQ(out.text(), "");  // the zoom runs without echo

    // The list forms bring each point in turn.
    std::vector<AcGePoint3d> points = {AcGePoint3d(0, 300, 0), AcGePoint3d(0, -300, 0)};
    Vemk::PutPtInView(points);
    // After (0, 300) and then (0, -300), the bottom edge lies exactly on -300 while 300 stays in
    // view.
    EXPECT_DOUBLE_EQ(viewBox()[1], -300);
    EXPECT_GE(viewBox()[3], 300);
    double array[3] = {-500, 0, 0};
    Vemk::PutPtInView(array);
    EXPECT_DOUBLE_EQ(viewBox()[0], -500);
}

// The view variables answer in the UCS: a moved or turned UCS leaves the view
// where it is in the WCS.
TEST_F(VemkView, CornersAndBringingIntoViewUnderAMovedUcs) {
    // Both cases expect the same WCS corners and the same zoom as with the unmoved UCS.
    struct Case {
        const char* name;
        AcGePoint3d origin;
        double rotation;
    } cases[] = {
        {"moved", {100, 20, 0}, 0.0},
        {"moved and turned", {100, 20, 0}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cadhost::ViewState view;
        view.height = 100;
        cadhost::setCurrentView(view);
        cadhost::UcsState ucs;
        ucs.origin = c.origin;
        ucs.rotation = c.rotation;
        cadhost::setCurrentUcs(ucs);

        AcGePoint3d ul, ll, lr, ur;
        Vemk::getViewCorner(ul, ll, lr, ur);
        EXPECT_NEAR(ul.distanceTo(AcGePoint3d(-80, 50, 0)), 0, 1e-9);
        EXPECT_NEAR(ll.distanceTo(AcGePoint3d(-80, -50, 0)), 0, 1e-9);
        EXPECT_NEAR(lr.distanceTo(AcGePoint3d(80, -50, 0)), 0, 1e-9);
        EXPECT_NEAR(ur.distanceTo(AcGePoint3d(80, 50, 0)), 0, 1e-9);

        AcGePoint3d inside(79, -49, 0);
        Vemk::PutPtInView(inside);
        EXPECT_NEAR(cadhost::currentView().center.distanceTo(AcGePoint3d(0, 0, 0)), 0, 1e-9);
        EXPECT_EQ(cmdecho(), 1);

        AcGePoint3d outside(240, 50, 0);
        Vemk::PutPtInView(outside);
        EXPECT_NEAR(cadhost::currentView().center.distanceTo(AcGePoint3d(80, 0, 0)), 0, 1e-9);
        EXPECT_NEAR(cadhost::currentView().height, 200, 1e-9);

        // The zoom set CMDECHO to 0; resetting it lets the next case check the in-view call again.
        setCmdecho(1);
    }
    cadhost::setCurrentUcs(cadhost::UcsState());
}

TEST_F(VemkView, ScreenCornersAreUcsPointsOfTheView) {
    cadhost::UcsState ucs;
    ucs.origin = AcGePoint3d(100, 20, 0);
    cadhost::setCurrentUcs(ucs);
    double lower[3], upper[3];
    // The WCS box -80..80 by -50..50, seen from a UCS with its origin at (100, 20), gives lower
    // (-180, -70) and upper (-20, 30). The call returns RTNORM.
    ASSERT_EQ(Vemk::screenpt(lower, upper), RTNORM);
    cadhost::setCurrentUcs(cadhost::UcsState());
    EXPECT_NEAR(lower[0], -180, 1e-9);
    EXPECT_NEAR(lower[1], -70, 1e-9);
    EXPECT_NEAR(upper[0], -20, 1e-9);
    EXPECT_NEAR(upper[1], 30, 1e-9);
}

TEST_F(VemkView, MarkerCircleWithAndWithoutArrow) {
    // With a last argument of 0, the size is a radius in drawing units: four chords of radius 4 in
    // colour 3, unhighlighted, flattened to z 0 and closing on their start.
    Vemk::DrawVectorCircle(AcGePoint3d(10, 10, 5), 8, 4, 3, 0);
    const auto& plain = cadhost::temporaryVectors();
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].color, 3);
    EXPECT_FALSE(plain[0].highlight);
    EXPECT_NEAR(plain[0].from.distanceTo(AcGePoint3d(14, 10, 0)), 0, 1e-9);
    EXPECT_NEAR(plain[0].to.distanceTo(AcGePoint3d(10, 14, 0)), 0, 1e-9);
    EXPECT_NEAR(plain[3].to.distanceTo(plain[0].from), 0, 1e-9);
    cadhost::clearTemporaryVectors();

    // View-relative: a tenth of the view height (before the zoom to a
    // centre outside the view), an arrow at the centre.
    const double r = cadhost::currentView().height / 10 / 2;
    // With 1, the radius follows the view: a height of 100 gives r = 100 / 10 / 2 = 5. The centre
    // is zoomed into view, then 23 vectors are drawn; the first runs from the centre out to r, and
    // the second ends 0.18 r from the centre.
    Vemk::DrawVectorCircle(AcGePoint3d(500, 0, 0), 8, 20, 6, 1);
    EXPECT_GE(viewBox()[2], 500);
    const auto& marked = cadhost::temporaryVectors();
    ASSERT_EQ(marked.size(), 23u);
    EXPECT_EQ(marked[0].from, AcGePoint3d(500, 0, 0));
    EXPECT_NEAR(marked[0].to.distanceTo(AcGePoint3d(500, 0, 0)), r, 1e-9);
    EXPECT_NEAR(marked[1].to.distanceTo(AcGePoint3d(500, 0, 0)), 0.18 * r, 1e-9);
    EXPECT_NEAR(marked[3].from.distanceTo(AcGePoint3d(500 + r, 0, 0)), 0, 1e-9);
}

}  // namespace

