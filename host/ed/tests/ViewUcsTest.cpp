// The view is kept in the WCS, but VIEWCTR, VSMIN and VSMAX answer in the
// current UCS, and ZOOM takes its points in the UCS.

#include <cmath>

#include "AcEdCommandStack.h"
#include "AcEdSysVars.h"
#include "AcEdView.h"
#include "DrawingFixture.h"
#include "GeMath.h"

namespace {

using cadhost::currentView;

// Reads a point variable; on failure the zeroed resbuf gives the origin.
AcGePoint3d pointVar(const wchar_t* name) {
    resbuf value{};
    EXPECT_EQ(acedGetVar(name, &value), RTNORM) << name;
    return {value.resval.rpoint[X], value.resval.rpoint[Y], value.resval.rpoint[Z]};
}

// Compares within 1e-9 and prints both points when they differ.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what) {
    EXPECT_NEAR(actual.distanceTo(expected), 0.0, 1e-9)
        << what << ": (" << actual.x << ", " << actual.y << ") expected (" << expected.x << ", " << expected.y << ")";
}

struct UcsCase {
    const char* name;
    AcGePoint3d origin;
    double rotation;
};

// Each case is an origin and a turn about z; a quarter turn maps a WCS (x, y), after the origin is
// subtracted, to UCS (y, -x).
const UcsCase kUcsCases[] = {
    {"world", {0, 0, 0}, 0.0},
    {"moved", {100, 20, 0}, 0.0},
    {"turned", {0, 0, 0}, cadhost::kHalfPi},
    {"moved and turned", {100, 20, 0}, cadhost::kHalfPi},
};

class ViewInUcs : public cadhost::test::DrawingTest {
protected:
    // Makes the case's origin and turn the current UCS.
    static void useUcs(const UcsCase& c) {
        cadhost::UcsState ucs;
        ucs.origin = c.origin;
        ucs.rotation = c.rotation;
        cadhost::setCurrentUcs(ucs);
    }
};

TEST_F(ViewInUcs, ViewVariablesAnswerInTheCurrentUcs) {
    // 160 x 100 around (100, 50) in the WCS.
    cadhost::ViewState view;
    view.center = AcGePoint3d(100, 50, 0);
    view.height = 100;
    cadhost::setCurrentView(view);
    // Worked for "moved and turned": the centre (100, 50) less the origin is (0, 30), which turned
    // is (30, 0). VSMIN and VSMAX are the UCS images of the WCS corners (20, 0) and (180, 100), so
    // under a turn VSMAX can lie below VSMIN.
    struct Case {
        UcsCase ucs;
        AcGePoint3d center, vsmin, vsmax;
    } cases[] = {
        {kUcsCases[0], {100, 50, 0}, {20, 0, 0}, {180, 100, 0}},
        {kUcsCases[1], {0, 30, 0}, {-80, -20, 0}, {80, 80, 0}},
        {kUcsCases[2], {50, -100, 0}, {0, -20, 0}, {100, -180, 0}},
        {kUcsCases[3], {30, 0, 0}, {-20, 80, 0}, {80, -80, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ucs.name);
        useUcs(c.ucs);
        expectNear(pointVar(L"viewctr"), c.center, "VIEWCTR");
        expectNear(pointVar(L"VSMIN"), c.vsmin, "VSMIN");
        expectNear(pointVar(L"VSMAX"), c.vsmax, "VSMAX");
        // The drawing keeps the centre in the WCS, whatever the UCS.
        resbuf stored{};
        ASSERT_EQ(db->getHeaderVar(L"VIEWCTR", stored), Acad::eOk);
        expectNear(asPnt3d(stored.resval.rpoint), view.center, "stored VIEWCTR");
    }
}

TEST_F(ViewInUcs, ZoomTakesUcsPointsAndKeepsTheViewRight) {
    addLine(100, 20, 200, 70);  // extents centre (150, 45) in the WCS
    for (const auto& c : kUcsCases) {
        SCOPED_TRACE(c.name);
        useUcs(c);
        ads_point p1 = {10, 10, 0}, p2 = {30, 20, 0};
        // ZOOM W centres on the middle of the two UCS corners, (20, 15), and the view keeps its
        // WCS image.
        ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RTPOINT, p1, RTPOINT, p2, RTNONE), RTNORM);
        expectNear(pointVar(L"VIEWCTR"), AcGePoint3d(20, 15, 0), "window centre");
        expectNear(currentView().center, cadhost::ucsToWcs(AcGePoint3d(20, 15, 0)), "window centre, WCS");

        // A typed height sets the view height directly, in any UCS.
        ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"C", RTPOINT, p1, RTREAL, 10.0, RTNONE), RTNORM);
        expectNear(pointVar(L"VIEWCTR"), AcGePoint3d(10, 10, 0), "typed centre");
        EXPECT_DOUBLE_EQ(currentView().height, 10.0);

        // Extents are found in the WCS, so the centre is (150, 45) whatever the UCS, and VIEWCTR
        // reports its UCS image.
        ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"E", RTNONE), RTNORM);
        expectNear(currentView().center, AcGePoint3d(150, 45, 0), "extents centre");
        expectNear(pointVar(L"VIEWCTR"), cadhost::wcsToUcs(AcGePoint3d(150, 45, 0)), "extents centre, UCS");

        // A centre read back and typed again leaves the view where it was.
        const AcGePoint3d before = currentView().center;
        const AcGePoint3d centre = pointVar(L"VIEWCTR");
        // The empty answer keeps the current height, so only the centre is typed; a wrong UCS
        // conversion in either direction would move the view.
        ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"C", RTPOINT, asDblArray(centre), RTSTR, L"", RTNONE),
                  RTNORM);
        expectNear(currentView().center, before, "centre typed back");
    }
}

}  // namespace
