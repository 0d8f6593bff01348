// Labels drawn once: ground-line names ("BzDmObj") and trench corners
// ("QGDimCorner"), answered as a user types. Output scale 500: one paper
// millimetre is 0.5 drawing units, texts 1.4 high.

#include "labels/CornerDim.h"
#include "LabelEntities.h"
#include "labels/SectionDim.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "RidizIvVarsDwgSetup.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Label texts sit one paper millimetre off the placement click, so expected text points add or
// subtract kMm; a click at (60,8) puts the text at (60.5,8.5).
constexpr double kMm = 0.5;

class PlainLabelTest : public ToolsetTest {
protected:
    PlainLabelTest() { setOutputScale(500); }

    // Draws a horizontal line from x 0 to 100 at height y and registers each marker as an
    // application, giving it its own xdata with one 1070 integer of 1, so a line can carry several
    // markers at once.
    AcDbObjectId groundLine(double y, std::initializer_list<const wchar_t*> markers) {
        auto* line = new AcDbLine(at(0, y), at(100, y));
        for (const wchar_t* app : markers) {
            registerApp(app);
            resbuf* xdata = acutBuildList(1001, app, 1070, 1, 0);
            line->setXData(xdata);
            acutRelRb(xdata);
        }
        return append(line);
    }
};

// Kind 1 marks a natural line, 2 a design line and 0 neither. A line with both markers counts as
// design, and marker names match in any letter case.
TEST_F(PlainLabelTest, GroundLinesAreNamedByTheirMarkers) {
    struct Case {
        const char* what;
        std::initializer_list<const wchar_t*> markers;
        int kind;
    } const kCases[] = {
        {"natural", {L"Dm_ZRDMX"}, 1},
        {"design", {L"Dm_SJDMX"}, 2},
        {"both: design", {L"Dm_ZRDMX", L"DM_SJDMX"}, 2},
        {"mixed case", {L"dm_zrdmx"}, 1},
        {"neither", {L"OTHER"}, 0},
    };
    // y is raised before each call, so the lines sit at 10, 20, 30 and so on and never share a
    // height.
    double y = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GroundLineKind(groundLine(y += 10, c.markers)), c.kind);
    }
}

TEST_F(PlainLabelTest, BzDmObjNamesTheLinePickedOnEitherSide) {
    groundLine(0, {L"Dm_ZRDMX"});
    groundLine(20, {L"Dm_SJDMX"});
    groundLine(40, {L"OTHER"});
    // The first pick hits the unmarked line at y 40 and draws nothing. The natural line picked at
    // (50,0) is placed at (60,8), and the design line picked at (50,20) is placed at (40,28). The
    // final pick is cancelled with ^C before any placement.
    answer({L"50,40", L"50,0", L">60,8", L"60,8", L"50,20", L">40,28", L"40,28", L"30,0", L"^C", L""});
    BzDmObj();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"请选择要标注的断面自然或设计地面线!")));
    const auto all = labels();
    ASSERT_EQ(all.size(), 6u);  // leader, underline and text of each; the cancelled drag drew nothing
    const LabelEntity* natural = textOf(all, L"原地面线");
    const LabelEntity* design = textOf(all, L"设计路面线");
    ASSERT_TRUE(natural && design);
    // A placement right of the pick gives left-aligned text; the design label placed left of x 50
    // is right-aligned at (39.5,28.5).
    EXPECT_TRUE(natural->at.isEqualTo(at(60 + kMm, 8 + kMm)));
    EXPECT_EQ(natural->horz, AcDb::kTextLeft);
    EXPECT_TRUE(design->at.isEqualTo(at(40 - kMm, 28 + kMm)));
    EXPECT_EQ(design->horz, AcDb::kTextRight);
    // The first entity is the natural line's leader, drawn from the placement point back to the
    // picked point on the line.
    EXPECT_TRUE(all[0].start.isEqualTo(at(60, 8)));
    EXPECT_TRUE(all[0].end.isEqualTo(at(50, 0)));
}

// Stations are read off the JIANSHE piece, so the corner at x 150 is labelled K0+150.000.
TEST_F(PlainLabelTest, CornersOfTrenches) {
    addPiece(polyline({{0, -20}, {400, -20}}), L"JIANSHE", 0, true);
    addTrench({at(100, 0), at(150, 0), at(150, 40)}, L"浅沟");   // a corner at (150,0)
    addTrench({at(200, 0), at(250, 0)}, L"浅沟");                // meets the next one at a well
    addTrench({at(250, 0), at(250, 40)}, L"浅沟");
    struct Case {
        const char* what;
        std::vector<std::wstring> answers;
        const wchar_t* said;
        size_t entities;
    } const kCases[] = {
        {"an inner vertex", {L"150.5,0.5", L">170,10", L"170,10", L""}, nullptr, 4},
        {"two trenches meeting", {L"250.4,0.8", L">230,10", L"230,10", L""}, nullptr, 4},
        {"near an end vertex", {L"100.2,0.2"}, L"没有选中转角!", 0},
        {"an empty spot", {L"300,300"}, nullptr, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Counting from before and clearing output make each case see only its own entities and
        // messages.
        const size_t before = labels().size();
        output.clear();
        answer(c.answers);
        QGDimCorner();
        expectAllRead();
        EXPECT_EQ(labels().size() - before, c.entities);
        // A miss near an end vertex gives a message, while an empty spot gives nothing and stays
        // silent.
        if (c.said) EXPECT_THAT(said(), HasSubstr(utf8(c.said)));
        else EXPECT_THAT(said(), Not(HasSubstr(utf8(L"没有选中转角!"))));
    }
    const auto all = labels();
    const LabelEntity* right = textOf(all, L"K0+150.000");
    const LabelEntity* left = textOf(all, L"K0+250.000");
    ASSERT_TRUE(right && left);
    // The text goes one millimetre right of and below the click at (170,10), and at (230,10) it is
    // right-aligned.
    EXPECT_TRUE(right->at.isEqualTo(at(170 + kMm, 10 - kMm)));
    EXPECT_EQ(left->horz, AcDb::kTextRight);
    EXPECT_TRUE(left->at.isEqualTo(at(230 - kMm, 10 - kMm)));
    EXPECT_TRUE(textOf(all, L"转角"));
}

TEST_F(PlainLabelTest, A3dPolylineTrenchHasNoCorner) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(10, 0)}, L"浅沟");
    (void)trench;
    AcGePoint3dArray points;
    points.append(at(100, 0));
    points.append(at(150, 0));
    points.append(at(150, 40));
    const AcDbObjectId id = append(new AcDb3dPolyline(AcDb::k3dSimplePoly, points));
    // WriteType returning 1 shows the 3D polyline is taken as a trench. Even so, its inner vertex
    // at (150,0) yields no corner, while empty comes back false because a trench exists.
    ASSERT_EQ(CVemkQg().GetTypeManager()->WriteType(id), 1);
    AcGePoint3d corner;
    bool empty = true;
    EXPECT_FALSE(FindTrenchCorner(at(150, 0), corner, empty));
    EXPECT_FALSE(empty);
}

}  // namespace

// In a drawing never set up a label command would draw nothing, so it says
// why before it asks anything.
TEST_F(PlainLabelTest, EveryLabelCommandNamesTheMissingDrawingSetup) {
    addTrench({at(100, 0), at(150, 0), at(150, 40)}, L"浅沟");
    {
        // The pointer is scoped so the erased setup object is closed before any command runs.
        AcDbObjectPointer<AcDbObject> setup(Quorvel::CRidizIvVarsDwgSetup::GetSetupId(db.get(), 0), AcDb::kForWrite);
        ASSERT_EQ(setup.openStatus(), Acad::eOk);
        setup->erase();
    }
    struct Case {
        const char* what;
        void (*command)();
    } const kCases[] = {
        {"QGDimAlign", QGDimAlign},   {"QGDimWell", QGDimWell}, {"QGDimAlignDist", QGDimAlignDist},
        {"QGDimCorner", QGDimCorner}, {"BzDmObj", BzDmObj},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        output.clear();
        // These answers would label a corner in a set-up drawing, so an empty result shows the
        // setup check alone stops each command.
        answer({L"150.5,0.5", L">170,10", L"170,10", L""});
        c.command();
        // The message must be all that is printed.
        EXPECT_EQ(said(), utf8(L"\n本图没有绘图设置，请先运行 QvDwgSetup 再标注。"));
        EXPECT_TRUE(labels().empty());
    }
    // Each command stops before reading its answers, so the leftover answers are dropped here.
    answer({});
}
