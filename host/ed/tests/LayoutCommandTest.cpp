/*
 * Runs the layout commands through the host's command stack and checks the state each one leaves:
 * TILEMODE, CVPORT, the current space, the viewports MVIEW makes, a viewport's view after ZOOM and
 * PLAN, what ALL selects, and what a saved DXF keeps. The fixture's run either sets TILEMODE
 * directly or sends the words to acedCmd as strings. shortVar and lastEntity read back the
 * variables and the newest entity. Each test starts from the DrawingTest drawing in its Model
 * layout, and within a test each step depends on the space the previous steps left current.
 */
#include <numbers>
#include <string>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbLayout.h"
#include "AcDbLayoutManager.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbViewport.h"
#include "AcEdCommandStack.h"
#include "AcEdSelection.h"
#include "AcEdSysVars.h"
#include "DrawingFixture.h"
#include "TextEncoding.h"

#include "ScratchFolder.h"

namespace {

class LayoutCommands : public cadhost::test::DrawingTest {
protected:
    // A host command from its words as typed; "TILEMODE n" sets the variable.
    static int run(const std::vector<std::wstring>& words) {
        // TILEMODE is set as a variable, not run as a command, so its value goes in as a short;
        // std::stoi throws on a word that is no number, and words must never be empty since
        // words[0] is read first.
        if (words[0] == L"TILEMODE") {
            resbuf value{};
            value.restype = RTSHORT;
            value.resval.rint = static_cast<short>(std::stoi(words[1]));
            return acedSetVar(L"TILEMODE", &value);
        }
        // Walking the words backwards and prepending each node keeps the typed order: for
        // {"_.MVIEW", "0,0", "100,50"} the head ends up "_.MVIEW", then "0,0". Every word, points
        // included, goes as an RTSTR, as if typed.
        resbuf* chain = nullptr;
        for (auto it = words.rbegin(); it != words.rend(); ++it) {
            resbuf* rb = acutBuildList(RTSTR, it->c_str(), 0);
            rb->rbnext = chain;
            chain = rb;
        }
        // The chain is released after the command returns, whatever its result, and that result is
        // returned unchanged.
        const int rc = acedCmd(chain);
        acutRelRb(chain);
        return rc;
    }
    static short shortVar(const ACHAR* name) {
        resbuf value{};
        // -1 marks a variable that could not be read; rint is only read after RTNORM, so a failed
        // read never leaks a zeroed value.
        return acedGetVar(name, &value) == RTNORM ? value.resval.rint : -1;
    }
    // The viewport made last.
    static AcDbObjectId lastEntity() {
        ads_name last;
        AcDbObjectId id;
        // When the drawing has no entity the id stays null; tests compare it with an earlier value
        // to prove nothing was added.
        if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
        return id;
    }
};

// Each row gives the words to run and the state expected right after them, so the rows only hold
// in this order: MSPACE succeeds only after TILEMODE 0 and a visible viewport.
TEST_F(LayoutCommands, SpaceFollowsTilemodeAndViewportCommands) {
    struct Step {
        std::vector<std::wstring> words;
        int rc;
        short tilemode, cvport;
        bool paper;  // new entities go to the sheet
    } steps[] = {
        {{L"_.PSPACE"}, RTERROR, 1, 2, false},  // the Model layout has no sheet
        {{L"_.MSPACE"}, RTERROR, 1, 2, false},
        {{L"_.MVIEW", L"0,0", L"100,50"}, RTERROR, 1, 2, false},
        {{L"TILEMODE", L"0"}, RTNORM, 0, 1, true},
        {{L"_.MSPACE"}, RTERROR, 0, 1, true},  // no viewport yet
        {{L"_.MVIEW", L"0,0", L"100,50"}, RTNORM, 0, 1, true},
        {{L"_.MSPACE"}, RTNORM, 0, 2, false},
        {{L"_.MSPACE"}, RTNORM, 0, 2, false},
        {{L"_.PSPACE"}, RTNORM, 0, 1, true},
        {{L"_.MVIEW", L"OFF", L"L", L""}, RTNORM, 0, 1, true},
        {{L"_.MSPACE"}, RTERROR, 0, 1, true},  // the only viewport is off
        {{L"_.MVIEW", L"ON", L"L", L""}, RTNORM, 0, 1, true},
        {{L"_.MSPACE"}, RTNORM, 0, 2, false},
        {{L"TILEMODE", L"1"}, RTNORM, 1, 2, false},
        {{L"TILEMODE", L"2"}, RTERROR, 1, 2, false},
        {{L"TILEMODE", L"0"}, RTNORM, 0, 1, true},
    };
    int row = 0;
    for (const Step& s : steps) {
        // The row index names the failing step, counted from 0 for the first PSPACE.
        SCOPED_TRACE(row++);
        EXPECT_EQ(run(s.words), s.rc);
        EXPECT_EQ(shortVar(L"TILEMODE"), s.tilemode);
        EXPECT_EQ(shortVar(L"CVPORT"), s.cvport);
        // paper true means the sheet's block is current; false means model space, both in the
        // Model layout and inside a viewport.
        EXPECT_EQ(db->currentSpaceId(), s.paper ? db->paperSpaceId() : db->modelSpaceId());
    }
    // At least one refused MSPACE, with no viewport or with the only one off, prints this message.
    EXPECT_NE(out.text().find("no active viewports"), std::string::npos);

    // What is drawn now lands on the sheet.
    AcDbBlockTableRecord* space = nullptr;
    // The last row left TILEMODE 0 in paper space, so this opens the sheet's block.
    ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId line;
    auto* made = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(space->appendAcDbEntity(line, made), Acad::eOk);
    made->close();
    space->close();
    EXPECT_EQ(AcDbObjectPointer<AcDbLine>(line, AcDb::kForRead)->ownerId(), db->paperSpaceId());
}

// The model line spans 200 x 50 around (100, 25). The expected view height is whichever fits the
// whole model in the viewport's shape: 100 x 50 gives max(50, 200 * 50 / 100) = 100, 400 x 50
// gives max(50, 25) = 50, and 20 x 100 gives max(50, 1000) = 1000.
TEST_F(LayoutCommands, MviewCornersFrameTheViewportAndShowTheModelWhole) {
    addLine(0, 0, 200, 50);  // the model: 200 x 50 around (100, 25)
    ASSERT_EQ(run({L"TILEMODE", L"0"}), RTNORM);
    struct Case {
        const wchar_t *first, *second;
        AcGePoint3d center;
        double width, height, viewHeight;
    } cases[] = {
        {L"10,10", L"110,60", {60, 35, 0}, 100, 50, 100},  // the model's width decides
        {L"110,60", L"10,10", {60, 35, 0}, 100, 50, 100},
        {L"0,0", L"400,50", {200, 25, 0}, 400, 50, 50},   // its height decides
        {L"0,0", L"20,100", {10, 50, 0}, 20, 100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.first) + L" " + c.second);
        ASSERT_EQ(run({L"_.MVIEW", c.first, c.second}), RTNORM);
        AcDbObjectPointer<AcDbViewport> viewport(lastEntity(), AcDb::kForRead);
        ASSERT_EQ(viewport.openStatus(), Acad::eOk);
        EXPECT_EQ(viewport->ownerId(), db->paperSpaceId());
        EXPECT_TRUE(viewport->isOn());
        // The centre is the corners' midpoint and the size their difference, so swapped corners
        // give the same viewport.
        EXPECT_EQ(viewport->centerPoint(), c.center);
        EXPECT_DOUBLE_EQ(viewport->width(), c.width);
        EXPECT_DOUBLE_EQ(viewport->height(), c.height);
        // Every viewport centres its view on the model's centre, whatever its own shape.
        EXPECT_EQ(viewport->viewCenter(), AcGePoint2d(100, 25));
        EXPECT_DOUBLE_EQ(viewport->viewHeight(), c.viewHeight);
    }
    // Corners on one line frame nothing.
    const AcDbObjectId before = lastEntity();
    // Corners with equal x give zero width; the unchanged last entity shows that no viewport was
    // added.
    EXPECT_EQ(run({L"_.MVIEW", L"0,0", L"0,50"}), RTERROR);
    EXPECT_EQ(lastEntity(), before);
}

TEST_F(LayoutCommands, ZoomAndPlanThroughAViewportChangeItsView) {
    addLine(0, 0, 200, 50);
    ASSERT_EQ(run({L"TILEMODE", L"0"}), RTNORM);
    ASSERT_EQ(run({L"_.MVIEW", L"0,0", L"10,10"}), RTNORM);
    ASSERT_EQ(run({L"_.MVIEW", L"20,0", L"60,20"}), RTNORM);  // 40 x 20: the last one is worked through
    const AcDbObjectId strip = lastEntity();
    resbuf before{};
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &before), RTNORM);
    ASSERT_EQ(run({L"_.MSPACE"}), RTNORM);
    // The UCS turned 90 degrees about Z maps a UCS point (x, y) to world (-y, x), and PLAN Current
    // lines the view up with it, hence a twist of three quarter turns.
    ASSERT_EQ(run({L"_.UCS", L"New", L"Z", L"90"}), RTNORM);
    ASSERT_EQ(run({L"_.PLAN", L"Current"}), RTNORM);
    // A window 10 across and 40 up the world: 40 across and 10 up the turned view.
    ASSERT_EQ(run({L"_.ZOOM", L"W", L"0,-110", L"40,-100"}), RTNORM);  // UCS points
    ASSERT_EQ(run({L"_.PSPACE"}), RTNORM);
    AcDbObjectPointer<AcDbViewport> viewport(strip, AcDb::kForRead);
    ASSERT_EQ(viewport.openStatus(), Acad::eOk);
    EXPECT_NEAR(viewport->twistAngle(), 1.5 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(viewport->viewHeight(), 20, 1e-9);  // 40 wide at the viewport's 2:1
    // The window's centre, world (105, 20), read across and up the view.
    EXPECT_NEAR(viewport->viewCenter().x, 20, 1e-9);
    EXPECT_NEAR(viewport->viewCenter().y, -105, 1e-9);
    resbuf after{};
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &after), RTNORM);
    // Exact equality: the ZOOM went to the viewport, so paper space's VIEWSIZE must not change at
    // all.
    EXPECT_EQ(after.resval.rreal, before.resval.rreal);  // the sheet's own view stays
}

// ALL at "Select objects: " takes what the user sees, the current space: a
// sheet's viewports stay where they are when the model is moved, and a sheet
// moved leaves the other sheets alone. (ssget "X") still takes every space.
TEST_F(LayoutCommands, AllSelectsTheCurrentSpaceOnly) {
    using Ids = std::vector<AcDbObjectId>;
    // One entity per space: the line in the model, and one viewport on each of two sheets, made
    // after switching to that sheet.
    const AcDbObjectId line = addLine(0, 0, 10, 0);
    AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
    AcDbObjectId layoutId, blockId;
    ASSERT_EQ(layouts->createLayout(L"Sheet2", layoutId, blockId, db.get()), Acad::eOk);
    ASSERT_EQ(layouts->setCurrentLayout(L"Layout1", db.get()), Acad::eOk);
    ASSERT_EQ(run({L"_.MVIEW", L"0,0", L"30,20"}), RTNORM);
    const AcDbObjectId first = lastEntity();
    ASSERT_EQ(layouts->setCurrentLayout(L"Sheet2", db.get()), Acad::eOk);
    ASSERT_EQ(run({L"_.MVIEW", L"0,0", L"40,20"}), RTNORM);
    const AcDbObjectId second = lastEntity();
    const struct {
        const ACHAR* layout;
        Ids all;
    } kCases[] = {{L"Model", {line}}, {L"Layout1", {first}}, {L"Sheet2", {second}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.layout));
        ASSERT_EQ(layouts->setCurrentLayout(c.layout, db.get()), Acad::eOk);
        // ALL picks, then the empty answer ends selection.
        answers({L"ALL", L""});
        ads_name ss;
        ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
        EXPECT_EQ(cadhost::test::members(ss), c.all);
        acedSSFree(ss);
        ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
        // "X" ignores the current layout; the expected ids are in the order they were made.
        EXPECT_EQ(cadhost::test::members(ss), (Ids{line, first, second}));
        acedSSFree(ss);
    }
}

// The sheet name is not ASCII, so the name itself is tested through the layout table and through
// the saved file. A second create with the same name must fail with eDuplicateKey and leave the
// first layout found.
TEST_F(LayoutCommands, LayoutsViewportsAndTilemodeSurviveSaveAndLoad) {
    AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
    AcDbObjectId layoutId, blockId;
    ASSERT_EQ(layouts->createLayout(L"纵断裁图", layoutId, blockId, db.get()), Acad::eOk);
    EXPECT_EQ(layouts->createLayout(L"纵断裁图", layoutId, blockId, db.get()), Acad::eDuplicateKey);
    EXPECT_EQ(layouts->findLayoutNamed(L"纵断裁图", db.get()), layoutId);
    EXPECT_EQ(layouts->setCurrentLayout(L"Nowhere", db.get()), Acad::eKeyNotFound);
    // Making a sheet current sets TILEMODE 0 and CVPORT 1 and makes its own block the current
    // space.
    ASSERT_EQ(layouts->setCurrentLayout(L"纵断裁图", db.get()), Acad::eOk);
    EXPECT_EQ(shortVar(L"TILEMODE"), 0);
    EXPECT_EQ(shortVar(L"CVPORT"), 1);
    EXPECT_EQ(db->currentSpaceId(), blockId);
    ASSERT_EQ(run({L"_.MVIEW", L"10,20", L"50,40"}), RTNORM);
    EXPECT_EQ(AcDbObjectPointer<AcDbViewport>(lastEntity(), AcDb::kForRead)->ownerId(), blockId);
    ASSERT_EQ(layouts->setCurrentLayout(L"Model", db.get()), Acad::eOk);
    EXPECT_EQ(shortVar(L"TILEMODE"), 1);
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
    ASSERT_EQ(layouts->setCurrentLayout(L"Layout1", db.get()), Acad::eOk);
    ASSERT_EQ(run({L"_.MVIEW", L"0,0", L"30,20"}), RTNORM);
    // MSPACE inside Layout1's viewport is what the loaded drawing must show: TILEMODE 0, CVPORT 2,
    // model space current.
    ASSERT_EQ(run({L"_.MSPACE"}), RTNORM);

    ScratchFolder scratch;
    const std::wstring path = scratch.wpath() + L"/layouts.dxf";
    // The file is written with a .dxf extension and read back through readDwgFile from the same
    // path.
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
    AcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_FALSE(loaded.tilemode());
    EXPECT_EQ(loaded.cvport(), 2);
    EXPECT_EQ(loaded.currentSpaceId(), loaded.modelSpaceId());
    for (const ACHAR* name : {L"Model", L"Layout1", L"纵断裁图"}) {
        AcDbObjectPointer<AcDbLayout> layout(layouts->findLayoutNamed(name, &loaded), AcDb::kForRead);
        ASSERT_EQ(layout.openStatus(), Acad::eOk) << name;
        AcDbObjectPointer<AcDbBlockTableRecord> block(layout->getBlockTableRecordId(), AcDb::kForRead);
        ASSERT_EQ(block.openStatus(), Acad::eOk) << name;
        // Each layout and its block must point at one another after loading.
        EXPECT_EQ(block->getLayoutId(), layout->objectId()) << name;
    }
    // Each sheet keeps its viewport.
    struct Sheet {
        const ACHAR* layout;
        AcGePoint3d center;
        double width, height;
    } sheets[] = {{L"纵断裁图", {30, 30, 0}, 40, 20}, {L"Layout1", {15, 10, 0}, 30, 20}};
    for (const Sheet& s : sheets) {
        AcDbObjectPointer<AcDbLayout> layout(layouts->findLayoutNamed(s.layout, &loaded), AcDb::kForRead);
        ASSERT_EQ(layout.openStatus(), Acad::eOk);
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, layout->getBlockTableRecordId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(block->newIterator(it), Acad::eOk);
        int found = 0;
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
            // Entities that do not open as viewports are skipped, so found counts viewports only.
            if (viewport.openStatus() != Acad::eOk) continue;
            ++found;
            EXPECT_EQ(viewport->centerPoint(), s.center) << s.layout;
            EXPECT_DOUBLE_EQ(viewport->width(), s.width) << s.layout;
            EXPECT_DOUBLE_EQ(viewport->height(), s.height) << s.layout;
            EXPECT_TRUE(viewport->isOn()) << s.layout;
        }
        // The iterator and block are raw pointers, so they are freed by hand, and this runs before
        // the count is checked.
        delete it;
        block->close();
        EXPECT_EQ(found, 1) << s.layout;
    }
}
}  // namespace
