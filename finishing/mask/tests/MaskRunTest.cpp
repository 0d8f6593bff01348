// "vemk_tmcl" masking and breaking, and what works on the masks afterwards
// ("resumetmcl", "delwipeout", "preview"), on scripted answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbSymbolTable.h"
#include "AcDbPolyline.h"
#include "AcDbSortentsTable.h"
#include "AcEdCommandStack.h"
#include "CoreSpecifications.h"
#include "PluginHost.h"
#include "LineBreak.h"
#include "MaskFixture.h"
#include "MaskRestore.h"
#include "WellMask.h"
#include "WellOutline.h"

namespace {

using namespace wellmask;

// Fixture for the runs: MaskTest's drawing with the two wells and the trench kept as ids for the
// checks.
class MaskRunTest : public MaskTest {
protected:
    // Two typed wells joined by a trench, 20 apart.
    void SetUp() override {
        MaskTest::SetUp();
        west = addTypedWell(at(0, 0), L"TkWell", Vemk::TkWell);
        east = addTypedWell(at(20, 0), L"QjWell", Vemk::QjWell);
        trench = addTrench({at(0, 0), at(20, 0)}, L"浅沟600×500");
    }

    // Model space entities from the bottom of the draw order up. The space is opened for write
    // because the sortents table is asked to be created when absent. An empty list comes back when
    // the table cannot be got.
    std::vector<AcDbObjectId> drawOrder() {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
        AcDbSortentsTable* order = nullptr;
        AcDbObjectIdArray ids;
        if (space->getSortentsTable(order, AcDb::kForRead, true) == Acad::eOk) {
            order->getFullDrawOrder(ids);
            order->close();
        }
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }

    AcDbObjectId west, east, trench;
};

TEST_F(MaskRunTest, EveryWellGetsAWipeoutInAGroupBelowIt) {
    // Enter at the treatment prompt, A for every well, Enter for drawing size.
    const std::string out = run({L"", L"A", L""}, WellTreatment);
    const std::vector<AcDbObjectId> wipeouts = entitiesOf<AcDbWipeout>();
    ASSERT_EQ(wipeouts.size(), 2u);
    using Groups = std::vector<std::pair<std::wstring, std::vector<AcDbObjectId>>>;
    // Each group holds its wipeout first, then its well; the counter follows the masking, with 0
    // for the west well.
    EXPECT_EQ(groups(), (Groups{{L"tmcl_0", {wipeouts[0], west}}, {L"tmcl_1", {wipeouts[1], east}}}));
    // From below: the trench, then each well above its wipeout.
    const std::vector<AcDbObjectId> order = drawOrder();
    // An id missing from the order gets order.size(), which fails the comparisons that put it
    // below something.
    auto place = [&](AcDbObjectId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    // The trench lies below the east wipeout, so the east mask hides the trench's end there.
    EXPECT_LT(place(trench), place(wipeouts[1]));
    EXPECT_LT(place(wipeouts[0]), place(west));
    EXPECT_LT(place(wipeouts[1]), place(east));
    // With drawing size, the table size times the well scale over the table size leaves the well
    // scale as the factor.
    EXPECT_DOUBLE_EQ(scaleOf(west).sx, Vemk::GetWellScale());
    EXPECT_FALSE(printed(out, L"未知类型井"));

    // Wells in a group are not offered again.
    EXPECT_TRUE(printed(run({L"", L"A"}, WellTreatment), L"\n在给定区域没有需要处理的井!"));
    // One undo takes the whole run back.
    ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM);
    // This second U reaches the masking run; the one before it takes back the run that found
    // nothing.
    ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM);
    EXPECT_TRUE(entitiesOf<AcDbWipeout>().empty());
    EXPECT_TRUE(groups().empty());
}

TEST_F(MaskRunTest, TheCounterNumbersGroupsAndATakenNameGetsASuffix) {
    {
        AcDbDictionary* dict = nullptr;
        ASSERT_EQ(db->getGroupDictionary(dict, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        // The dictionary holds the group once it is set; both are closed before the run so the
        // command can open them.
        auto* taken = new AcDbGroup;
        ASSERT_EQ(dict->setAt(L"tmcl_0", taken, id), Acad::eOk);
        taken->close();
        dict->close();
    }
    // A window round the west well only, and T for drawing size.
    run({L"", L"-5,-5", L"5,5", L"T"}, WellTreatment);
    std::vector<std::wstring> names;
    for (const auto& [name, members] : groups()) names.push_back(name);
    // The taken name gets _1 appended rather than the next number.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"tmcl_0", L"tmcl_0_1"}));
    // The east well alone, with Enter for drawing size. The counter has moved on to 1, although
    // the first name was suffixed; groups() lists the names in dictionary order.
    run({L"", L"15,-5", L"25,5", L""}, WellTreatment);
    names.clear();
    for (const auto& [name, members] : groups()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"tmcl_0", L"tmcl_0_1", L"tmcl_1"}));
}

TEST_F(MaskRunTest, EscAtAnyPromptChangesNothing) {
    // The cases cancel at the treatment prompt, the first corner, the second corner and the size
    // prompt.
    const std::vector<std::vector<std::wstring>> kCases = {{L"^C"}, {L"", L"^C"}, {L"", L"-5,-5", L"^C"},
                                                           {L"", L"A", L"^C"}};
    for (const auto& answers : kCases) {
        // The trace is the number of answers given.
        SCOPED_TRACE(answers.size());
        run(answers, WellTreatment);
        EXPECT_TRUE(entitiesOf<AcDbWipeout>().empty());
        EXPECT_TRUE(groups().empty());
        // The wells were inserted at scale 1, so an unchanged factor shows nothing was scaled;
        // each case also runs on the drawing the one before left.
        EXPECT_DOUBLE_EQ(scaleOf(west).sx, 1.0);
    }
}

// A table that cannot serve any well says why, and masks nothing.
TEST_F(MaskRunTest, AnEmptyOrMissingWellTableIsSaidAndMasksNothing) {
    struct Case {
        const char* what;
        const wchar_t* table;  // null: no file
        const wchar_t* said;
    };
    const Case kCases[] = {
        {"empty", L"", L"\n没有找到该类型井的信息!"},
        {"comments only", L"// 井名,形状,尺寸\n//TkWell,RECT,4-2\n", L"\n没有找到该类型井的信息!"},
        {"missing", nullptr, L"\n读取井信息文件失败!"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFiles files;
        files.write("install/User/Xlgg.txt", L"");  // an installation there, with or without the table
        if (c.table) files.write("install/User/WellBlockinfo.txt", c.table);
        // The install root points at the scratch installation only for the run and is reset before
        // the checks, so later cases and tests read the default one.
        cadhost::setInstallRoot(std::wstring(files.path("install/")));
        const std::string out = run({L"", L"A", L""}, WellTreatment);
        cadhost::setInstallRoot(L"");
        EXPECT_TRUE(printed(out, c.said)) << out;
        EXPECT_TRUE(entitiesOf<AcDbWipeout>().empty());
        EXPECT_TRUE(groups().empty());
        // Nothing is masked for either table, and the west well keeps its factor of 1.
        EXPECT_DOUBLE_EQ(scaleOf(west).sx, 1.0);
    }
}

// A line of the table that cannot serve is said with the file, its number
// and why as the table is read; its well is skipped, the other is masked.
TEST_F(MaskRunTest, TableLinesThatCannotServeAreSaidWithTheirNumber) {
    struct Case {
        const char* what;
        const wchar_t* tkLine;
        const char* why;
    };
    // Each line is written third, after a comment and a blank line, and both are counted: the
    // message says 第3行.
    const Case kCases[] = {
        {"a negative side", L"TkWell,RECT,4--2.4", "矩形尺寸\"4--2.4\"应为以-连接的两个正数"},
        {"a negative first side", L"TkWell,RECT,-4-2.4", "矩形尺寸\"-4-2.4\"应为以-连接的两个正数"},
        {"a zero side", L"TkWell,RECT,4-0", "矩形尺寸\"4-0\"应为以-连接的两个正数"},
        {"a negative radius", L"TkWell,CIRCLE,-1.5", "圆半径\"-1.5\"不是正数"},
        {"full-width commas", L"TkWell，RECT，4-2.4", "应为以半角逗号分隔的块名,形状,尺寸三项"},
        {"another shape", L"TkWell,OVAL,4", "形状\"OVAL\"不是CIRCLE或RECT"},
        // A mask 1.5e308 wide would hide the whole plan.
        {"a side beyond any symbol", L"TkWell,RECT,4-1e308", "矩形尺寸\"4-1e308\"中1e308超出数值范围[0.1, 100]"},
        {"a radius beyond any symbol", L"TkWell,CIRCLE,1e308", "圆半径1e308超出数值范围[0.1, 100]"},
        {"a side that is not finite", L"TkWell,RECT,inf-2.4", "矩形尺寸\"inf-2.4\"应为以-连接的两个正数"},
        {"a radius that is no number", L"TkWell,CIRCLE,abc", "圆半径\"abc\"不是正数"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFiles files;
        files.write("install/User/Xlgg.txt", L"");
        // QjWell's line is good, so the east well is masked while the west well is skipped.
        files.write("install/User/WellBlockinfo.txt",
                    L"// block,shape,size\n\n" + std::wstring(c.tkLine) + L"\nQjWell,RECT,4-2.4\n");
        cadhost::setInstallRoot(std::wstring(files.path("install/")));
        const std::string out = run({L"", L"A", L""}, WellTreatment);
        cadhost::setInstallRoot(L"");
        // The message names the whole table path: the scratch root followed by
        // install/User/WellBlockinfo.txt.
        const std::string said = "\n井信息文件" + cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(""))) +
                                 "install/User/WellBlockinfo.txt第3行不能使用: " + c.why + "!";
        EXPECT_NE(out.find(said), std::string::npos) << out;
        const std::vector<AcDbObjectId> wipeouts = entitiesOf<AcDbWipeout>();
        // One wipeout, the east well's.
        EXPECT_EQ(wipeouts.size(), 1u);
        EXPECT_DOUBLE_EQ(scaleOf(west).sx, 1.0);
        EXPECT_DOUBLE_EQ(scaleOf(east).sx, Vemk::GetWellScale());
        // The undo takes this case's run back, so the next case starts with unmasked wells.
        ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM);
    }
}

// A line serves the block its first field names, whole and in any case, and
// the first line of a block is its line: a second is said and left out.
TEST_F(MaskRunTest, TableLinesServeTheBlockTheyNameWholeAndTheFirstOfEach) {
    struct Case {
        const char* what;
        const wchar_t* table;
        double westWidth;   // of the west well's mask at scale 1; 0: none masked
        const char* said;   // the line said, after "第"
    };
    // A TkWellX line does not serve TkWell. Blanks around the name and its case are ignored, and a
    // duplicate leaves the first line's 4-2.4 in force.
    const Case kCases[] = {
        {"a longer name is another block", L"TkWellX,RECT,40-40\nTkWell,RECT,4-2.4\nQjWell,RECT,4-2.4\n", 4, nullptr},
        {"only a longer name", L"TkWellX,RECT,40-40\nQjWell,RECT,4-2.4\n", 0, nullptr},
        {"a name in other case", L" tkwell ,RECT,6-2.4\nQjWell,RECT,4-2.4\n", 6, nullptr},
        {"a second line", L"TkWell,RECT,4-2.4\nQjWell,RECT,4-2.4\nTKWELL,RECT,40-40\n", 4,
         "3行不能使用: 块名TKWELL已在第1行给出!"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchFiles files;
        files.write("install/User/Xlgg.txt", L"");
        files.write("install/User/WellBlockinfo.txt", c.table);
        cadhost::setInstallRoot(std::wstring(files.path("install/")));
        const std::string out = run({L"", L"A", L""}, WellTreatment);
        cadhost::setInstallRoot(L"");
        // The duplicate message is looked for only where a case gives one.
        if (c.said) {
            EXPECT_NE(out.find("\n井信息文件" + cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(""))) +
                               "install/User/WellBlockinfo.txt第" + c.said),
                      std::string::npos)
                << out;
        }
        const std::vector<AcDbObjectId> wipeouts = entitiesOf<AcDbWipeout>();
        // Without a TkWell line neither well is masked and the lack is said; nothing was made, so
        // no undo follows.
        if (c.westWidth == 0) {
            EXPECT_TRUE(printed(out, L"\n没有找到该类型井的信息!")) << out;
            EXPECT_TRUE(wipeouts.empty());
            continue;
        }
        ASSERT_EQ(wipeouts.size(), 2u);
        // wipeouts[0] is the west well's mask, the first one made.
        AcDbObjectPointer<AcDbEntity> mask(wipeouts[0], AcDb::kForRead);
        AcDbExtents extents;
        ASSERT_EQ(mask->getGeomExtents(extents), Acad::eOk);
        // The width along X is the table's first side times the well scale; e.g. 6-2.4 at scale s
        // gives 6s.
        EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, c.westWidth * Vemk::GetWellScale(), 1e-9);
        ASSERT_EQ(acedCommand(RTSTR, L"U", RTNONE), RTNORM);
    }
}

TEST_F(MaskRunTest, RestoreTakesTheMaskBackAndLooseWipeoutsAreCleared) {
    run({L"", L"A", L""}, WellTreatment);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(west, AcDb::kForWrite);
        // The west well's scale is set to 3 × 2, so the restore has to put it back, not merely
        // leave it.
        reference->setScaleFactors(AcGeScale3d(3, 2, 1));
    }
    // The east well's group, broken up by the user, leaves a loose wipeout.
    const auto before = groups();
    ASSERT_EQ(before.size(), 2u);
    {
        AcDbObjectId eastGroup;
        AcDbDictionary* dict = nullptr;
        db->getGroupDictionary(dict, AcDb::kForRead);
        dict->getAt(L"tmcl_1", eastGroup);
        dict->close();
        AcDbObjectPointer<AcDbGroup> group(eastGroup, AcDb::kForWrite);
        // Erasing the group leaves its members, so the east wipeout stays with no group.
        group->erase();
    }
    // The group's first member is its wipeout, as groups() lists it.
    const AcDbObjectId westWipeout = before[0].second[0];
    // A for every well; only the west well is still in a mask group.
    const std::string restored = run({L"A"}, RestoreMaskedWells);
    EXPECT_TRUE(groups().empty());
    // Both factors are back at the drawing-size value, so the restore refits the well and does not
    // only remove its mask.
    EXPECT_EQ(scaleOf(west).sx, Vemk::GetWellScale());
    EXPECT_EQ(scaleOf(west).sy, Vemk::GetWellScale());
    const std::vector<AcDbObjectId> left = entitiesOf<AcDbWipeout>();
    ASSERT_EQ(left.size(), 1u);
    // The wipeout left is the east one, not the west one.
    EXPECT_NE(left[0], westWipeout);
    // The loose east wipeout is counted and erased; a second run finds none.
    EXPECT_TRUE(printed(run({}, DeleteLooseWipeouts), L"\n一共删除无效遮蔽1个!"));
    EXPECT_TRUE(entitiesOf<AcDbWipeout>().empty());
    EXPECT_TRUE(printed(run({}, DeleteLooseWipeouts), L"\n一共删除无效遮蔽0个!"));
}

TEST_F(MaskRunTest, AWipeoutInAnotherGroupStaysAndSuchAGroupIsNoMask) {
    run({L"", L"A", L""}, WellTreatment);
    // The west well's group renamed: no mask group any more.
    {
        AcDbDictionary* dict = nullptr;
        db->getGroupDictionary(dict, AcDb::kForWrite);
        // Renamed from tmcl_0, the group keeps its members but no longer counts as a mask.
        ASSERT_EQ(dict->setName(L"tmcl_0", L"other"), Acad::eOk);
        dict->close();
    }
    // A restore in a window round the west well finds no mask group and leaves both wipeouts.
    run({L"-5,-5", L"5,5"}, RestoreMaskedWells);
    EXPECT_EQ(entitiesOf<AcDbWipeout>().size(), 2u);
    // Neither wipeout is loose: one is in "other", the other still in tmcl_1.
    EXPECT_TRUE(printed(run({}, DeleteLooseWipeouts), L"\n一共删除无效遮蔽0个!"));
}

TEST_F(MaskRunTest, PreviewDrawsRealSizeOutlinesAndClearsThem) {
    // The real sizes come from the core's well specification table.
    ScratchFiles files;
    // The specification table is loaded, and the document and working database are set to the
    // fixture's drawing for the preview command.
    loadCoreSpecifications(files);
    cadhost::setCurrentDocument(db.get());
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // D asks for deletion; with no preview drawn yet, the command says so.
    EXPECT_TRUE(printed(run({L"D"}, PreviewWellOutlines), L"\n没有发现井预览图形!"));
    // Enter draws the outlines.
    run({L""}, PreviewWellOutlines);
    std::vector<AcDbExtents> outlines;
    for (const AcDbObjectId& id : entitiesOf<AcDbPolyline>()) {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        AcDbExtents extents;
        polyline->getGeomExtents(extents);
        // Only polylines on the preview layer count, since the trench is a polyline too.
        if (std::wstring(polyline->layer()) == kPreviewLayer) outlines.push_back(extents);
    }
    ASSERT_EQ(outlines.size(), 2u);
    // The shallow well's 4 × 2.4 symbol stretched to its real 1.4 × 1.4 (two
    // scale factors).
    const AcGeVector3d qj = outlines[1].maxPoint() - outlines[1].minPoint();
    EXPECT_NEAR(qj.x, 1.4, 1e-9);
    EXPECT_NEAR(qj.y, 1.4, 1e-9);
    EXPECT_DOUBLE_EQ(scaleOf(east).sx, 1.0);  // the well itself stays
    // Lower-case d deletes as well and leaves the trench alone.
    run({L"d"}, PreviewWellOutlines);
    EXPECT_EQ(entitiesOf<AcDbPolyline>().size(), 1u);  // the trench
    cadhost::unloadAllPlugins();
}

TEST_F(MaskRunTest, BreakingCutsRoutesAtTheRimOfTheWellsTheyEndIn) {
    // A route that passes the west well without ending there, and one ending
    // 1.5 from the east well: neither is cut there.
    const AcDbObjectId passing = addTrench({at(-5, -5), at(0, 0.5), at(5, -5)});
    const AcDbObjectId near = addDuctBank({at(21.5, 0), at(40, 0)});
    // b picks breaking and A every well; no size is asked.
    const std::string out = run({L"b", L"A"}, WellTreatment);
    EXPECT_TRUE(printed(out, L"\n 图面处理完成"));
    std::vector<std::vector<AcGePoint3d>> routes;
    // The cut piece of the trench is appended after the two routes that stay, so it comes last.
    for (const AcDbObjectId& id : entitiesOf<AcDbPolyline>()) {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        std::vector<AcGePoint3d> points;
        for (unsigned i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d p;
            polyline->getPointAt(i, p);
            points.push_back(p);
        }
        routes.push_back(points);
    }
    // The trench between the wells keeps the part between the rims of the
    // symbols as drawn (inserted at scale 1: half their 4 units).
    const double rim = 2;
    ASSERT_EQ(routes.size(), 3u);
    // The trench through both wells is replaced by its cut piece.
    EXPECT_TRUE(isErased(trench));
    EXPECT_FALSE(isErased(passing));
    EXPECT_FALSE(isErased(near));
    ASSERT_EQ(routes[2].size(), 2u);
    // The piece runs from 2 to 18, each end pulled in by the rim.
    EXPECT_NEAR(routes[2][0].x, rim, 1e-9);
    EXPECT_NEAR(routes[2][1].x, 20 - rim, 1e-9);
}

TEST_F(MaskTest, BreakingCutsAtTheOutermostLineOfTheSymbolAsDrawn) {
    // A symbol of two concentric circles (radii 1 and 2), and the 4 × 2.4
    // T-well symbol turned a quarter and scaled 2 (so 4.8 wide along X).
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rings = new AcDbBlockTableRecord;
        rings->setName(L"Rings");
        table->add(rings);
        // The outer circle, radius 2, is where the cut must fall.
        for (double radius : {1.0, 2.0}) {
            auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius);
            rings->appendAcDbEntity(circle);
            circle->close();
        }
        rings->close();
        table->close();
    }
    const AcDbObjectId ringed = addTypedWell(at(0, 0), L"TkWell", Vemk::TkWell);
    {
        AcDbBlockTable* table = nullptr;
        db->getBlockTable(table, AcDb::kForRead);
        AcDbObjectId rings;
        table->getAt(L"Rings", rings);
        table->close();
        AcDbObjectPointer<AcDbBlockReference> reference(ringed, AcDb::kForWrite);
        // The well keeps its T-well type but now shows the ring symbol.
        reference->setBlockTableRecord(rings);
    }
    const AcDbObjectId turned = addTypedWell(at(50, 0), L"TkWell", Vemk::TkWell);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(turned, AcDb::kForWrite);
        // acos(0) is a quarter turn; with factor 2, the 2.4 side lies along X at 4.8 long, so its
        // rim is 2.4 from the centre.
        reference->setRotation(std::acos(0.0));
        reference->setScaleFactors(AcGeScale3d(2, 2, 1));
    }
    // Each trench ends in one well only: the first starts at the ringed well, the second ends at
    // the turned well.
    addTrench({at(0, 0), at(20, 0)});
    addTrench({at(30, 0), at(50, 0)});
    run({L"B", L"A"}, WellTreatment);
    std::vector<std::pair<double, double>> ends;
    for (const AcDbObjectId& id : entitiesOf<AcDbPolyline>()) {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        AcGePoint3d a, b;
        polyline->getStartPoint(a);
        polyline->getEndPoint(b);
        // The start and end X of each polyline, in creation order.
        ends.emplace_back(a.x, b.x);
    }
    // Each symbol's definition stays as it was.
    EXPECT_EQ(ends, (std::vector<std::pair<double, double>>{{2, 20}, {30, 50 - 2.4}}));
}

TEST_F(MaskTest, RouteElevationsFollowThePlanLengthBetweenTheEnds) {
    struct Case {
        const char* what;
        AcGePoint3d start, end, point;
        double z;
    };
    const Case kCases[] = {
        {"half way in plan", {0, 0, 10}, {10, 0, 20}, {5, 3, 99}, 15},
        {"at the start", {0, 0, 10}, {10, 0, 20}, {0, 0, 0}, 10},
        {"a route without plan length keeps its start", {0, 0, 10}, {0, 0, 20}, {0, 0, 0}, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new line for each case; the earlier ones stay in the drawing but are not asked about.
        const AcDbObjectId line = append(new AcDbLine(c.start, c.end));
        double z = 0;
        // In the first case the point is 5 of the 10 plan units along, so z = 10 + 0.5 × 10 = 15;
        // its own z of 99 and its offset of 3 across the line play no part.
        ASSERT_TRUE(InterpolateRouteElevation(c.point, line, z));
        EXPECT_NEAR(z, c.z, 1e-9);
    }
}

}  // namespace
