// Every edit of the toolset leaves the network whole, checked over the whole
// drawing after each step (NetworkInvariants.h): the faults once found, one
// row each, then seeded sequences of erasing, moving and numbering on a
// network of crossings and junctions. The road TESTROAD runs along the X
// axis, chainage = x from 0 to 400.

#include "HostFaults.h"
#include "NetworkInvariants.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "labels/WellDim.h"
#include "labels/XlDimPlacement.h"
#include "wells/WellNumbering.h"
#include "wells/WellPlaceByChainage.h"

#include "AcDb3dPolyline.h"
#include "AcDbText.h"
#include "AcEdCommandStack.h"
#include "DimManager.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "PluginHost.h"

#include <gmock/gmock.h>

#include <cwchar>
#include <functional>
#include <random>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class NetworkWholeTest : public ToolsetTest {
protected:
    NetworkWholeTest() {
        // A document of the host's, as the chainage window needs one to end a
        // drag and "bzlspg" to queue its next call.
        cadhost::newDocument();
        // The route commands as the host loads them, beside the toolset linked here.
        for (const wchar_t* plugin : {L"libVemkRouteDraw.so", L"libVemkStakeLay.so", L"libVemkCrossing.so",
                                      L"libVemkDuctDef.so", L"libVemkTrenchDef.so"}) {
            std::wstring error;
            EXPECT_TRUE(cadhost::loadPlugin(cadhost::pluginPath(plugin), error)) << cadhost::wideToUtf8(error);
        }
        RegisterWellDimFacade();
        RegisterXlDimFacade();
        freshDrawing();
    }
    ~NetworkWholeTest() override {
        CDimUpdateServ::getInstance()->getDimRegServ()->logout(WellDimKindName());
        CDimUpdateServ::getInstance()->getDimRegServ()->logout(CDimManager::kXzDimName);
        cadhost::setCurrentDocument(nullptr);
        cadhost::closeAllDocuments();
    }

    // A new current drawing at 1:500, the plug-ins' LISP functions defined
    // for it as for a drawing the host opens.
    void freshDrawing() {
        newDrawing();
        setOutputScale(500);
        cadhost::sendToAllPlugins(AcRx::kLoadDwgMsg);
    }
    // Lines typed at the command line: commands and LISP calls with their
    // answers, every one taken.
    void type(std::vector<std::wstring> lines) {
        answer(std::move(lines));
        const cadhost::LoopResult result = cadhost::runCommandLoop();
        EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message) << said();
        expectAllRead();
    }

    // A well of the block, its kind left to the block, with a number.
    AcDbObjectId numbered(const AcGePoint3d& p, const wchar_t* block, int number) {
        const AcDbObjectId id = addWell(p, block);
        CVemkEntPointer<CVemkWell> w(id, AcDb::kForWrite, false);
        w->writeBh(number);
        return id;
    }
    static void run(void (*command)(), std::vector<std::wstring> answers) {
        answer(std::move(answers));
        command();
        expectAllRead();
    }
    // Erased as the host's ERASE (or another program) does: nothing else changes.
    static void eraseAlone(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        entity->erase();
    }
    void addRoad() { addPiece(polyline({{0, 0}, {400, 0}}), L"TESTROAD", 0, true); }
    // How many routes end at the point.
    static std::size_t FindRoutesAt(const AcGePoint3d& p) {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        AcArray<AcDbObjectId> found;
        return static_cast<std::size_t>(Vemk::FindEntAtPoint(p, filter.data(), 500, found, -1));
    }

};

TEST_F(NetworkWholeTest, EachFaultOnceFoundLeavesTheNetworkWhole) {
    struct Row {
        const char* name;
        std::function<void()> edit;
        Numbering numbering;
    } const kRows[] = {
        // After a duct bank went by the host's ERASE, the well left at its end
        // is of its block's kind: erasing it closes up that kind alone.
        {"erase after the host's ERASE",
         [this] {
             numbered(at(0, 20), L"TempWell", 1);
             numbered(at(50, 20), L"QjWell", 1);
             numbered(at(100, 20), L"TempJcqWell", 1);
             addTrench({at(0, 20), at(50, 20)});
             const AcDbObjectId bank = addDuctBank({at(50, 20), at(100, 20)});
             numbered(at(150, 60), L"TempWell", 2);
             numbered(at(200, 60), L"QjWell", 2);
             numbered(at(250, 60), L"TempJcqWell", 2);
             addTrench({at(150, 60), at(200, 60)});
             addDuctBank({at(200, 60), at(250, 60)});
             eraseAlone(bank);
             run(QGEraseWell, {L"100,20", L""});
             EXPECT_EQ(numberOf(wellAt(at(250, 60))), 1);
             EXPECT_EQ(numberOf(wellAt(at(150, 60))), 2);
         },
         Numbering::kOneToN},
        // The far well of a trench joined across a duct bank turns another
        // kind: it takes that kind's next number, the first being 1.
        {"far well of another kind",
         [this] {
             numbered(at(0, 20), L"TkWell", 1);
             numbered(at(50, 20), L"QjWell", 1);
             numbered(at(100, 20), L"TempJcqWell", 1);
             addTrench({at(0, 20), at(50, 20)});
             addDuctBank({at(50, 20), at(100, 20)});
             run(QGEraseWell, {L"50,20", L""});
             EXPECT_EQ(blockOf(wellAt(at(100, 20))), L"TempWell");
             EXPECT_EQ(numberOf(wellAt(at(100, 20))), 1);
         },
         Numbering::kOneToN},
        // A T口 left with one trench by the host's ERASE stays a T口 for
        // numbering: it is offered the next T口 number, not 未知井's.
        {"numbering a T口 whose routes went",
         [this] {
             numbered(at(0, 20), L"TempWell", 1);
             addWell(at(50, 20), L"TkWell");
             numbered(at(100, 20), L"TempWell", 2);
             addTrench({at(0, 20), at(50, 20)});
             eraseAlone(addTrench({at(50, 20), at(100, 20)}));
             numbered(at(200, 20), L"TkWell", 1);
             WellNumberingMode() = 1;
             run(QGNumberWell, {L"S", L"50,20", L"", L""});
             EXPECT_EQ(numberOf(wellAt(at(50, 20))), 2);
         },
         Numbering::kOneToN},
        // Moved by chainage onto the far well of its duct bank: refused as a
        // chainage the routes do not reach; nothing moves.
        {"chainage onto another well",
         [this] {
             addRoad();
             addWell(at(90, 20), L"TempJcqWell");
             const AcDbObjectId well = addWell(at(100, 20), L"QjWell");
             addWell(at(200, 20), L"TempWell");
             addDuctBank({at(90, 20), at(100, 20)});
             addTrench({at(100, 20), at(200, 20)});
             run(QGMoveWell, {L"100,20", L"X", L"", L"A", L"@ZhDiff=-10", L"@ENTER"});
             EXPECT_TRUE(positionOf(well).isEqualTo(at(100, 20)));
             EXPECT_THAT(said(), HasSubstr(utf8(L"桩号超出井周围线路范围!")));
         },
         Numbering::kUnique},
        // Moved by chainage onto a trench that passes by across its line:
        // refused alike, no well left on the trench's middle.
        {"chainage onto a route passing by",
         [this] {
             addRoad();
             addWell(at(0, 20));
             const AcDbObjectId well = addWell(at(100, 20), L"TkWell");
             addWell(at(200, 20));
             addTrench({at(0, 20), at(100, 20)});
             addTrench({at(100, 20), at(200, 20)});
             addWell(at(97.5, 35));
             addWell(at(112.5, 5));
             addTrench({at(97.5, 35), at(112.5, 5)});
             run(QGMoveWell, {L"100,20", L"X", L"", L"A", L"@ZhDiff=5", L"@ENTER"});
             EXPECT_TRUE(positionOf(well).isEqualTo(at(100, 20)));
             EXPECT_THAT(said(), HasSubstr(utf8(L"桩号超出井周围线路范围!")));
         },
         Numbering::kUnique},
        // The road's cross line runs along the well's only route: said.
        {"cross line along the only route",
         [this] {
             addRoad();
             const AcDbObjectId well = addWell(at(100, 20), L"TempWell");
             addWell(at(100, 60), L"TempWell");
             addTrench({at(100, 20), at(100, 60)});
             run(QGMoveWell, {L"100,20", L"X", L"", L"A", L"@ZhDiff=5", L"@ENTER"});
             EXPECT_TRUE(positionOf(well).isEqualTo(at(100, 20)));
             EXPECT_THAT(said(), HasSubstr(utf8(L"桩号超出井周围线路范围!")));
         },
         Numbering::kUnique},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        freshDrawing();
        row.edit();
        EXPECT_THAT(NetworkProblems(row.numbering), IsEmpty());
    }
}

// A well whose kind a command changes keeps its number, or takes the next
// of its new kind when a well of that kind carries it, whatever other kinds
// are numbered higher and whichever command changes it: the number is
// settled by the kind it ends with, not by one it takes in between (a route
// drawn to a well meets it as if the route went on).
TEST_F(NetworkWholeTest, AWellWhoseKindChangesKeepsItsNumberOrTakesTheNextOfItsNewKind) {
    // A 三通井 #1 at the origin with duct banks north, east and south; a
    // 四通井 #1 apart and 未知井 #1..6: given a fourth duct bank it
    // becomes 四通井 #2.
    auto junction = [this] {
        numbered(at(0, 0), L"SanTongWell", 1);
        for (const AcGePoint3d& far : {at(0, 40), at(40, 0), at(0, -40)}) {
            addWell(far, L"TempJcqWell");
            addDuctBank({at(0, 0), far}, L"3×3");
        }
        numbered(at(200, 100), L"SiTongWell", 1);
        for (int n = 1; n <= 6; ++n) numbered(at(200 + 20.0 * n, 60), L"TempWell", n);
    };
    // A 临时检查井 #2 at (100,0) at the end of a duct bank from the south; a
    // 三通井 #1 apart and 排管检查井 #1..4: with a duct bank through it, it
    // becomes 三通井 #2.
    auto inspection = [this] {
        numbered(at(100, 0), L"TempJcqWell", 2);
        numbered(at(100, -40), L"TempJcqWell", 1);
        addDuctBank({at(100, -40), at(100, 0)}, L"3×3");
        numbered(at(300, 100), L"SanTongWell", 1);
        for (int n = 1; n <= 4; ++n) numbered(at(300 + 20.0 * n, 60), L"PgJcjWell", n);
    };
    // A 未知井 #1 at the west end of a trench 15 north of the road; a 浅井
    // #1 apart and 未知井 #2..6: a crossing from it makes it 浅井 #2.
    auto trenchEnd = [this] {
        addPiece(polyline({{-50, -30}, {400, -30}}), L"TESTROAD", 0, true);
        numbered(at(-40, -15), L"TempWell", 1);
        addWell(at(200, -15));
        addTrench({at(-40, -15), at(200, -15)}, L"浅沟600×500");
        numbered(at(300, 100), L"QjWell", 1);
        for (int n = 2; n <= 6; ++n) numbered(at(200 + 20.0 * n, 60), L"TempWell", n);
    };
    // The road for "qgzhbx", 20 north of the routes: chainage x + 100.
    auto road = [this] { addPiece(polyline({{-100, 20}, {400, 20}}), L"TESTROAD", 0, true); };
    const std::vector<std::wstring> veve = {L"(vemk_veve)", L"DuctBank=1", L"Spec=3×3", L"OK"};
    const std::vector<std::wstring> stake = {L"(qgzhbx)", L"DuctBank=1", L"Spec=3×3", L"Offset=20", L"OK", L"0,-10", L""};
    auto with = [](std::vector<std::wstring> head, std::initializer_list<const wchar_t*> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Row {
        const char* name;
        std::function<void()> build;
        std::vector<std::wstring> lines;  // typed; for a toolset command, its answers
        AcGePoint3d well;
        const wchar_t* block;
        int number;
        void (*command)() = nullptr;
    } const kRows[] = {
        {"vemk_veve, a duct bank drawn to the 三通井", junction, with(veve, {L"-40,0", L"0,0", L"", L"^C"}), at(0, 0),
         L"SiTongWell", 2},
        {"vemk_veve, a duct bank drawn from the 三通井", junction, with(veve, {L"0,0", L"-40,0", L"", L"^C"}), at(0, 0),
         L"SiTongWell", 2},
        {"vemk_dypg, a polyline to the 三通井",
         [&] {
             junction();
             addPolyline({at(-40, 0), at(0, 0)});
         },
         {L"(vemk_dypg)", L"Spec=3×3", L"OK", L"", L"-20,0", L""}, at(0, 0), L"SiTongWell", 2},
        {"qgzhbx, a duct bank laid to the 三通井",
         [&] {
             road();
             junction();
         },
         with(stake, {L"S", L"60", L"A", L"@Zh=100", L"@ENTER", L""}), at(0, 0), L"SiTongWell", 2},
        {"QGCreateWell, the 四通井's slide at the 三通井", junction, {L"DBLCLK SiTong", L"0,0", L"", L""}, at(0, 0),
         L"SiTongWell", 2, QGCreateWell},
        {"vemk_veve, through the 临时检查井", inspection, with(veve, {L"60,0", L"100,0", L"140,0", L"", L"^C"}),
         at(100, 0), L"SanTongWell", 2},
        {"vemk_veve, one route to the 临时检查井 and one on from it", inspection,
         with(veve, {L"60,0", L"100,0", L"", L"100,0", L"140,0", L"", L"^C"}), at(100, 0), L"SanTongWell", 2},
        {"qgzhbx, through the 临时检查井",
         [&] {
             road();
             inspection();
         },
         with(stake, {L"S", L"160", L"A", L"@Zh=200", L"@ENTER", L"A", L"@Zh=240", L"@ENTER", L""}), at(100, 0),
         L"SanTongWell", 2},
        {"bzlspg, a crossing from the 未知井", trenchEnd,
         {L"(bzlspg)", L"Length=20", L"Spec=2×3", L"OK", L"20,-15", L">-40,-22", L"-40,-22", L"^C"}, at(-40, -15),
         L"QjWell", 2},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        freshDrawing();
        row.build();
        if (row.command)
            run(row.command, row.lines);
        else
            type(row.lines);
        const AcDbObjectId well = wellAt(row.well);
        EXPECT_EQ(blockOf(well), row.block);
        EXPECT_EQ(numberOf(well), row.number);
        EXPECT_THAT(NetworkProblems(), IsEmpty());
    }
}

// Chainage, the road's normal and its crossings with the routes are plan
// geometry: a road drawn as a 3-D polyline, at 0 or with heights, places and
// moves wells where its plan does, with one route beside it or two, the
// chainage typed or the point clicked. The road runs along the X axis from
// (0,0) to (200,0) (chainage = x), the trench 20 north of it from (0,20) to
// (200,20); with two routes a duct bank lies 20 south (a well is placed) or
// the trench runs on through the moved well (a well moved; with one route
// the trench ends in it and the well may go on along its line).
TEST_F(NetworkWholeTest, AChainageIsTakenInPlanWhateverTheRoadsHeights) {
    struct Road {
        const char* name;
        std::function<AcDbCurve*()> make;
    } const kRoads[] = {
        {"a plan polyline", [] { return polyline({{0, 0}, {100, 0}, {200, 0}}); }},
        {"a 3-D polyline at 0",
         [] {
             AcGePoint3dArray points;
             for (const double x : {0.0, 100.0, 200.0}) points.append(AcGePoint3d(x, 0, 0));
             return new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
         }},
        {"a 3-D polyline with heights",
         [] {
             AcGePoint3dArray points;
             points.append(AcGePoint3d(0, 0, 10));
             points.append(AcGePoint3d(100, 0, 30));
             points.append(AcGePoint3d(200, 0, 50));
             return new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
         }},
    };
    struct Edit {
        const char* name;
        void (*command)();
        std::vector<std::wstring> answers;
        AcGePoint3d from;  // the well moved; none placed on the trench
        AcGePoint3d to;
    } const kEdits[] = {
        {"QGCreateWell, a chainage typed", QGCreateWell,
         {L"DBLCLK TK", L"Z", L">150,15", L"A", L"@Zh=150", L"@ENTER", L"^C", L""}, AcGePoint3d(), at(150, 20)},
        {"QGCreateWell, a point clicked", QGCreateWell,
         {L"DBLCLK TK", L"Z", L">123.78,15", L"123.78,15", L"^C", L""}, AcGePoint3d(), at(123, 20)},
        {"QGMoveWell, a chainage typed", QGMoveWell, {L"100,20", L"X", L"", L"A", L"@ZhDiff=5", L"@ENTER", L""},
         at(100, 20), at(105, 20)},
        {"QGMoveWell, a point clicked", QGMoveWell, {L"100,20", L"X", L"", L">105,5", L"105,5", L""}, at(100, 20),
         at(105, 20)},
    };
    for (const Road& road : kRoads) {
        for (const Edit& edit : kEdits) {
            for (const bool twoRoutes : {false, true}) {
                SCOPED_TRACE(std::string(road.name) + ", " + edit.name + (twoRoutes ? ", two routes" : ", one route"));
                freshDrawing();
                output.clear();
                WellPlaceSnapsToWholeMetres() = true;
                addPiece(road.make(), L"TESTROAD", 0, true);
                addWell(at(0, 20));
                if (edit.command == QGMoveWell) {
                    addWell(at(100, 20), twoRoutes ? L"TkWell" : L"TempWell");
                    addTrench({at(0, 20), at(100, 20)});
                    if (twoRoutes) {
                        addWell(at(200, 20));
                        addTrench({at(100, 20), at(200, 20)});
                    }
                } else {
                    addWell(at(200, 20));
                    addTrench({at(0, 20), at(200, 20)});
                }
                if (twoRoutes && edit.command != QGMoveWell) {
                    addWell(at(0, -20), L"TempJcqWell");
                    addWell(at(200, -20), L"TempJcqWell");
                    addDuctBank({at(0, -20), at(200, -20)}, L"3×3");
                }
                run(edit.command, edit.answers);
                EXPECT_FALSE(wellAt(edit.to).isNull()) << said();
                if (edit.command == QGMoveWell) {
                    EXPECT_TRUE(wellAt(edit.from).isNull());
                }
                EXPECT_THAT(said(), Not(HasSubstr(utf8(L"该桩号对应的线路有多条"))));
                EXPECT_THAT(NetworkProblems(), IsEmpty());
            }
        }
    }
}

// One by one, a number another well of the picked well's type carries is
// refused, the well's own number included, however the two came to share it;
// a free number is taken. The picked well, at (100,40), carries 1 as the
// well at (0,0) does; the well at (50,0) carries 2. All three are inspection
// wells at the free ends of duct banks.
TEST_F(NetworkWholeTest, OneByOneRefusesANumberAnotherWellOfTheTypeCarries) {
    struct Origin {
        const char* how;
        std::function<void()> make;
    } const kOrigins[] = {
        {"a second network numbered from 1",
         [this] {
             addWell(at(100, 40), L"TempJcqWell");
             addWell(at(150, 40), L"TempJcqWell");
             addDuctBank({at(100, 40), at(150, 40)}, 10.0, 9.8);
             WellNumberingMode() = 0;
             run(QGNumberWell, {L"Z", L"100,40", L"AllFromOne=1", L"OK"});
         }},
        {"a copy of a numbered well",
         [this] {
             wchar_t handle[32];
             std::swprintf(handle, 32, L"#%llX", static_cast<unsigned long long>(wellAt(at(0, 0)).handle().value()));
             type({L"COPY", handle, L"", L"0,0", L"100,40", L""});
         }},
    };
    struct Answer {
        const char* what;
        const wchar_t* typed;
        int number;           // the picked well's afterwards
        const wchar_t* clash;  // the well named as carrying it; none when taken
    } const kAnswers[] = {
        {"Enter", L"", 1, L"(0.000,0.000)"},
        {"its own number", L"1", 1, L"(0.000,0.000)"},
        {"another carried number", L"2", 1, L"(50.000,0.000)"},
        {"a free number", L"3", 3, nullptr},
    };
    for (const Origin& origin : kOrigins) {
        for (const Answer& a : kAnswers) {
            SCOPED_TRACE(std::string(origin.how) + ", " + a.what);
            freshDrawing();
            addWell(at(0, 0), L"TempJcqWell");
            addWell(at(50, 0), L"TempJcqWell");
            addDuctBank({at(0, 0), at(50, 0)}, 10.0, 9.8);
            WellNumberingMode() = 0;
            run(QGNumberWell, {L"Z", L"0,0", L"OK"});
            origin.make();
            const AcDbObjectId picked = wellAt(at(100, 40));
            ASSERT_EQ(numberOf(picked), 1);
            output.clear();
            WellNumberingMode() = 1;
            run(QGNumberWell, {L"S", L"100,40", a.typed, L""});
            EXPECT_EQ(numberOf(picked), a.number);
            if (a.clash)
                EXPECT_THAT(said(), HasSubstr(cadhost::wideToUtf8(std::wstring(L"\n坐标") + a.clash +
                                                                   L"位置处的井与输入的编号重复。")));
            else
                EXPECT_THAT(said(), Not(HasSubstr(utf8(L"编号重复"))));
        }
    }
}

// The demo's junction moved to the origin: a trench from (40,0) west to the
// T口 at (0,0) and south to (0,-40), joined at the T口 at (20,0) by a duct
// bank north; the road 30 north of the trench, chainage x + 50. Its wells
// and routes are labelled as the demo labels them.
class NetworkNearWellsTest : public NetworkWholeTest {
protected:
    void build() {
        addPiece(polyline({{-50, 30}, {400, 30}}), L"TESTROAD", 0, true);
        numbered(at(40, 0), L"TempWell", 1);
        numbered(at(20, 0), L"TkWell", 1);
        numbered(at(0, 0), L"TkWell", 2);
        numbered(at(0, -40), L"TempWell", 2);
        numbered(at(20, 35), L"TempJcqWell", 1);
        addTrench({at(40, 0), at(20, 0)}, L"浅沟600×500");
        addTrench({at(20, 0), at(0, 0)}, L"浅沟600×500");
        addTrench({at(0, 0), at(0, -40)}, L"浅沟600×500");
        addDuctBank({at(20, 0), at(20, 35)}, 10.0, 9.8);
        run(QGDimAlign, {L"Z", L"A", L"W -10,-50 50,40", L"", L">-5,-20", L"-5,-20", L"^C"});
        run(QGDimWell, {L"", L"Z", L"W -10,-50 50,40", L"", L">-8,-48", L"-8,-48", L""});
        ASSERT_THAT(NetworkProblems(), IsEmpty());
    }
};

// A route meeting the network beside a well goes through the well: the
// crossings of the issue found by designers, a bent duct bank crossing the
// branch 1.25 from the T口 (the same bend 1.0 from it, and the same crossing
// on straight segments, came out right and stay so), a trench laid along the
// road beside the T口, across a labelled trench and over a labelled well.
TEST_F(NetworkNearWellsTest, ARouteMeetingTheNetworkBesideAWellMeetsItInTheWell) {
    const std::vector<std::wstring> duct = {L"(vemk_veve)", L"DuctBank=1", L"Spec=3×3", L"OK"};
    const std::vector<std::wstring> stake = {L"(qgzhbx)", L"Kelvo=1", L"Spec=浅沟600×500"};
    auto with = [](std::vector<std::wstring> head, std::initializer_list<const wchar_t*> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Row {
        const char* name;
        std::vector<std::wstring> lines;
    } const kRows[] = {
        {"vemk_veve, bent, 1.25 from the T口", with(duct, {L"-20,-2.5", L"35,-0.5", L"", L"^C"})},
        {"vemk_veve, bent, 1.0 from the T口", with(duct, {L"-20,-2", L"35,-0.5", L"", L"^C"})},
        {"vemk_veve, straight, 1.25 from the T口", with(duct, {L"-20,-1.25", L"10,-1.25", L"", L"^C"})},
        {"vemk_veve, straight, 1.0 from the T口", with(duct, {L"-20,-1", L"10,-1", L"", L"^C"})},
        {"qgzhbx 1.25 beside the T口", with(stake, {L"Offset=31.25", L"OK", L"0,-50", L"", L"S", L"40", L"A",
                                                   L"@Zh=80", L"@ENTER", L""})},
        {"qgzhbx across the labelled branch", with(stake, {L"Offset=50", L"OK", L"0,-50", L"", L"S", L"40", L"A",
                                                          L"@Zh=60", L"@ENTER", L""})},
        {"qgzhbx over the labelled T口", with(stake, {L"Offset=30", L"OK", L"0,-50", L"", L"S", L"60", L"A",
                                                     L"@Zh=80", L"@ENTER", L""})},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        freshDrawing();
        build();
        type(row.lines);
        EXPECT_THAT(NetworkProblems(), IsEmpty());
    }
}

// A well copied by another program with its extension dictionary: its label
// records name the original and the original's texts. Erasing the copy
// leaves them and says so.
TEST_F(NetworkWholeTest, ErasingACopyLeavesTheOriginalsLabel) {
    const AcDbObjectId original = numbered(at(50, 20), L"TempWell", 1);
    const AcDbObjectId copy = numbered(at(80, 20), L"TempWell", 2);
    auto* text = new AcDbText(at(52, 25), L"1#未知井", AcDbObjectId(), 1.5);
    CString layer;
    Vemk::GetDimLayerName(layer);
    text->setLayer(layer);
    const AcDbObjectId label = append(text);
    stuWellDimInfo info;
    info.lDimType = 2;
    info.wellId = original;
    info.ptBase = at(50, 20);
    AcDbObjectIdArray ids;
    ids.append(label);
    WriteWellDimRecords(&info, &ids);
    {
        CDimManager records(copy);
        ASSERT_EQ(records.openStatus(), Acad::eOk);
        records.dimDrawRec(WellDimKindName(), L"lDimType", 2L);
        records.dimDrawRec(WellDimKindName(), L"dimInfo.wellId", original);
        records.dimEntRec(WellDimKindName(), label);
    }
    run(QGEraseWell, {L"80,20", L""});
    EXPECT_TRUE(isErased(copy));
    EXPECT_FALSE(isErased(label));
    EXPECT_THAT(said(), HasSubstr(utf8(L"井的标注记录属于另一个井")));
    // The original's own label still goes with it.
    run(QGEraseWell, {L"50,20", L""});
    EXPECT_TRUE(isErased(label));
}

// A drawing saved under some memory is saved under the same memory after a
// well placed or routes laid beside the road were cancelled for want of it,
// whatever the allocator does with what it gave back.
TEST_F(NetworkWholeTest, ASaveMadeBeforeACancelledCommandIsMadeAfterItWhateverTheHeap) {
    acedRegCmds->addCommand(L"FaultTest", L"QGCreateWell", L"QGCreateWell", ACRX_CMD_MODAL, QGCreateWell);
    // A trench 20 north of the road TESTROAD (chainage x), wells at its ends.
    const auto network = [this] {
        freshDrawing();
        addRoad();
        addWell(at(0, 20));
        addWell(at(200, 20));
        addTrench({at(0, 20), at(200, 20)});
        return db.get();
    };
    const struct {
        const char* what;
        std::vector<std::wstring> script;
        const wchar_t* named;
    } kCases[] = {
        {"QGCreateWell by chainage",
         {L"QGCreateWell", L"DBLCLK TK", L"Z", L">150,15", L"A", L"@Zh=150", L"@ENTER", L"^C", L""},
         L"QGCreateWell"},
        {"qgzhbx",
         {L"(qgzhbx)", L"DuctBank=1", L"Spec=3×3", L"Offset=20", L"OK", L"0,-10", L"", L"S", L"60", L"A",
          L"@Zh=160", L"@ENTER", L""},
         L"QGZHBX"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        expectASaveMadeBeforeACancelIsMadeAfterIt(network, c.script, c.named,
                                                  cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
    }
    acedRegCmds->removeGroup(L"FaultTest");
}

// Trenches along rows, duct banks along columns: T口, 浅井, 未知井 where
// four meet, 排管检查井 and 临时检查井 along the duct banks; the road 30
// south of the first row, chainage x + 50, and beside it a trench of its own
// for crossings (a chain of routes runs through no loop). Every route and
// well labelled.
class SeededNetworkTest : public NetworkWholeTest {
protected:
    static constexpr int kColumns = 5, kRows = 4;
    static constexpr double kStep = 40;

    static AcGePoint3d node(int c, int r) { return at(c * kStep, r * kStep); }

    // The road along y = -30 from x = -50, chainage x + 50: a plan polyline,
    // or a 3-D polyline with heights.
    void build(bool roadWithHeights = false) {
        if (roadWithHeights) {
            AcGePoint3dArray points;
            points.append(AcGePoint3d(-50, -30, 5));
            points.append(AcGePoint3d(150, -30, 25));
            points.append(AcGePoint3d(400, -30, 10));
            addPiece(new AcDb3dPolyline(AcDb::k3dSimplePoly, points), L"TESTROAD", 0, true);
        } else {
            addPiece(polyline({{-50, -30}, {400, -30}}), L"TESTROAD", 0, true);
        }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                CArray<Vemk::Xltype> kinds;
                // Trenches on rows 0 and 2, duct banks on every column.
                const bool trenchRow = r % 2 == 0;
                if (trenchRow && c > 0) kinds.Add(Vemk::QgXl);
                if (trenchRow && c + 1 < kColumns) kinds.Add(Vemk::QgXl);
                if (r > 0) kinds.Add(Vemk::PgXl);
                if (r + 1 < kRows) kinds.Add(Vemk::PgXl);
                addWell(node(c, r), Vemk::GetWellBlackName(Vemk::GetWellType(kinds)));
            }
        for (int r = 0; r < kRows; r += 2)
            for (int c = 0; c + 1 < kColumns; ++c) addTrench({node(c, r), node(c + 1, r)}, L"浅沟600×500");
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r + 1 < kRows; ++r) addDuctBank({node(c, r), node(c, r + 1)}, 10.0, 9.5);
        addWell(at(-40, -15));
        addWell(at(200, -15));
        addTrench({at(-40, -15), at(200, -15)}, L"浅沟600×500");
    }
    void label() {
        run(QGDimAlign, {L"Z", L"A", L"W -50,-20 210,130", L"", L">20,-6", L"20,-6", L"^C"});
        run(QGDimWell, {L"", L"Z", L"W -50,-20 210,130", L"", L">-6,-8", L"-6,-8", L""});
    }

    // The edits of the route commands a step chooses from: routes drawn
    // across the grid, bent through a well and crossing beside another as
    // designers found, ending on a trench's middle, a polyline's too, after a
    // well passed, taken back with U after a cut, drawn out and back
    // (vemk_veve), laid along the road across the columns or beside a row's
    // wells, and taken back (qgzhbx), curves defined with an end or a start
    // 0.0002, 0.1, 0.5, 1.0 or 1.6 from a well or a route, lines, arcs and
    // polylines, either way (vemk_dypg, vemk_dyqg), crossings from the road's
    // trench across the road, 1.25, 1.4, 1.5 and 1.6 from a well (bzlspg). A
    // step takes one of a group's alternatives, each group once a sequence:
    // the same route drawn twice over itself is a designer's slip no command
    // stops.
    using Lines = std::vector<std::wstring>;
    // Types one alternative of a group of edits, chosen at random, and uses
    // the group up; the lines typed, empty when no group is left.
    std::string typeRouteEdit(std::vector<std::vector<Lines>>& edits, std::mt19937& random) {
        if (edits.empty()) return "";
        const std::size_t i = random() % edits.size();
        const Lines edit = edits[i][random() % edits[i].size()];
        edits.erase(edits.begin() + static_cast<std::ptrdiff_t>(i));
        std::string typed;
        for (const std::wstring& line : edit) typed += " " + cadhost::wideToUtf8(line);
        SCOPED_TRACE(typed);
        type(edit);
        return typed;
    }
    static std::vector<std::vector<Lines>> routeEdits() {
        const Lines duct = {L"(vemk_veve)", L"DuctBank=1", L"Spec=3×3", L"OK"};
        const Lines trench = {L"(vemk_veve)", L"Trench=1", L"Spec=浅沟600×500", L"OK"};
        const Lines stake = {L"(qgzhbx)", L"Kelvo=1", L"Spec=浅沟600×500"};
        const Lines crossing = {L"(bzlspg)", L"Length=20", L"Spec=2×3", L"OK"};
        auto with = [](Lines head, std::initializer_list<const wchar_t*> tail) {
            head.insert(head.end(), tail.begin(), tail.end());
            return head;
        };
        auto then = [](Lines head, const Lines& tail) {
            head.insert(head.end(), tail.begin(), tail.end());
            return head;
        };
        // A curve drawn with the host's command, then defined: "L" selects
        // the last one drawn.
        auto defined = [&](Lines drawn, const wchar_t* command, const wchar_t* spec) {
            return then(drawn, {command, spec, L"OK", L"", L"L", L""});
        };
        const std::vector<double> steps = {0.0002, 0.1, 0.5, 1.0, 1.6};
        auto number = [](double v) { return std::to_wstring(v); };
        auto point = [&](double x, double y) { return number(x) + L"," + number(y); };
        // Ending d above the inspection well at the top of column 2 (80,120);
        // starting d above the trench of row 2, arcing onto column 4's duct
        // bank; starting d beside column 3's duct bank and crossing it, drawn
        // from there or towards it.
        std::vector<Lines> aboveAWell, besideATrench, acrossADuctBank;
        for (const double d : steps) {
            aboveAWell.push_back(defined({L"LINE", L"80,150", point(80, 120 + d), L""}, L"(vemk_dypg)", L"Spec=3×3"));
            besideATrench.push_back(defined({L"ARC", point(140, 80 + d), L"150,92", L"160,100"}, L"(vemk_dyqg)",
                                            L"Spec=浅沟600×500"));
            const Lines out = {L"PLINE", point(120 + d, 60), L"110,70", L"100,75", L""};
            const Lines back = {L"PLINE", L"100,75", L"110,70", point(120 + d, 60), L""};
            acrossADuctBank.push_back(defined(d < 1 ? out : back, L"(vemk_dypg)", L"Spec=3×3"));
        }
        std::vector<Lines> nearTheRoadsWell;
        for (const wchar_t* at : {L"-38.6,-22", L"-38.5,-22", L"-38.4,-22"})
            nearTheRoadsWell.push_back(then(crossing, {L"20,-15", (L">" + std::wstring(at)).c_str(), at, L"^C"}));
        return {
            aboveAWell,
            besideATrench,
            acrossADuctBank,
            nearTheRoadsWell,
            // The trench bent through a well, moved onto (40,40).
            {with(trench, {L"65.817,40.981", L"41.414,41.414", L"21.961,21.961", L"", L"^C"})},
            // Ending 0.5 beside row 0's trench; on a polyline trench's leg
            // after passing the well at the road trench's end.
            {with(duct, {L"100,-25", L"100,0.5", L"", L"^C"}),
             then(defined({L"PLINE", L"150,20", L"190,20", L"190,60", L""}, L"(vemk_dyqg)", L"Spec=浅沟600×500"),
                  with(duct, {L"210,-25", L"165,20", L"", L"^C"}))},
            // Across row 0's labelled trench, then taken back; laid, then taken back.
            {with(trench, {L"20,-5", L"20,45", L"U", L"", L"^C"}),
             with(stake, {L"Offset=50", L"OK", L"20,50", L"", L"S", L"40", L"A", L"@Zh=210", L"@ENTER", L"U", L""})},
            // Out and back over itself.
            {with(duct, {L"180,100", L"210,100", L"180,100", L"", L"^C"})},
            // Bent through (40,0), its first piece crossing the column at x = 0
            // 1.25 or 1.0 above (0,0); the same crossings straight.
            {with(duct, {L"-40,2.5", L"55,0.5", L"", L"^C"}), with(duct, {L"-40,2", L"55,0.5", L"", L"^C"})},
            {with(trench, {L"-20,41.25", L"20,41.25", L"", L"^C"}), with(trench, {L"-20,41", L"20,41", L"", L"^C"})},
            {with(trench, {L"60,-10", L"100,50", L"", L"^C"})},
            {with(stake, {L"Offset=50", L"OK", L"20,50", L"", L"S", L"40", L"A", L"@Zh=210", L"@ENTER", L""})},
            {with(stake, {L"Offset=71.25", L"OK", L"20,50", L"", L"S", L"30", L"A", L"@Zh=170", L"@ENTER", L""})},
            {with(stake, {L"Offset=30", L"OK", L"20,50", L"", L"S", L"110", L"A", L"@Zh=150", L"@ENTER", L""})},
            {with(crossing, {L"20,-15", L">70,-22", L"70,-22", L"^C"}),
             with(crossing, {L"20,-15", L">-38.75,-22", L"-38.75,-22", L">130,-22", L"130,-22", L"^C"})},
        };
    }
};

TEST_F(SeededNetworkTest, EditsOfTheToolsetAndTheRouteCommandsKeepTheNetworkWhole) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::vector<Lines>> edits = routeEdits();
        freshDrawing();
        build();
        ASSERT_THAT(NetworkProblems(), IsEmpty());
        WellNumberingMode() = 0;
        run(QGNumberWell, {L"Z", L"0,0", L"OK"});
        label();
        ASSERT_THAT(NetworkProblems(Numbering::kOneToN), IsEmpty());
        // Numbers run 1..n in every kind until a route command turns a well
        // another kind (it keeps its number where that kind has it not) or
        // lays routes the next numbering's network may not reach.
        Numbering numbering = Numbering::kOneToN;
        std::mt19937 random(seed);
        for (int step = 0; step < 40 && !HasFailure(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const AcDbObjectIdArray wells = allWells();
            if (wells.isEmpty()) break;
            const AcDbObjectId well = wells[random() % wells.length()];
            const AcGePoint3d p = positionOf(well);
            const std::wstring pick = std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
            std::string what;
            bool routeStep = false;
            switch (random() % 6) {
            case 0: {
                // A free end's well goes alone and leaves its route bare, as
                // it is meant to: such wells are not picked here.
                if (FindRoutesAt(p) == 1) continue;
                what = "erase";
                run(QGEraseWell, {pick, L""});
                break;
            }
            case 1: {
                const double dx = static_cast<int>(random() % 7) - 3, dy = static_cast<int>(random() % 7) - 3;
                what = "move";
                run(QGMoveWell, {pick, std::to_wstring(p.x + dx) + L"," + std::to_wstring(p.y + dy), L""});
                break;
            }
            case 2:
                what = "number";
                run(QGNumberWell, {L"Z", pick, L"OK"});
                break;
            case 3: {
                // On the picked well (it turns that kind) or half-way along a
                // route of the drawing (which is cut there).
                static const wchar_t* const kSlides[] = {L"TK", L"QJ", L"PGJCJ", L"LSPGJCJ", L"SanTong", L"SiTong"};
                const wchar_t* slide = kSlides[random() % 6];
                std::wstring where = pick;
                if (random() % 2) {
                    const AcDbObjectIdArray routes = allRoutes();
                    AcDbObjectPointer<AcDbCurve> curve(routes[random() % routes.length()], AcDb::kForRead);
                    double endParam = 0, length = 0;
                    AcGePoint3d half;
                    if (curve.openStatus() == Acad::eOk && curve->getEndParam(endParam) == Acad::eOk &&
                        curve->getDistAtParam(endParam, length) == Acad::eOk &&
                        curve->getPointAtDist(length / 2, half) == Acad::eOk)
                        where = std::to_wstring(half.x) + L"," + std::to_wstring(half.y);
                }
                what = "QGCreateWell " + cadhost::wideToUtf8(slide) + " at " + cadhost::wideToUtf8(where);
                run(QGCreateWell, {std::wstring(L"DBLCLK ") + slide, where, L"", L""});
                numbering = Numbering::kUnique;
                break;
            }
            default: {
                what = typeRouteEdit(edits, random);
                if (what.empty()) continue;
                routeStep = true;
                numbering = Numbering::kUnique;
                break;
            }
            }
            EXPECT_THAT(NetworkProblems(numbering), IsEmpty()) << "step " << step << ": " << what << " at " << p.x
                                                                << "," << p.y;
            // Whole because the route command made it whole, not because its
            // work was refused (a toolset edit may be, where the network
            // would not stay whole: a well put on one of two routes laid
            // over each other).
            if (routeStep) {
                EXPECT_THAT(said(), Not(HasSubstr(utf8(L"已撤销")))) << "step " << step << ": " << what;
            }
            output.clear();
        }
    }
}

// The steps designers found breaking the network near wells, mixed with
// the toolset's edits on the same network with some wells masked, its road
// a 3-D polyline with heights in every other sequence: a well moved onto or
// 0.5 beside another (refused: it stays), moved to a point (the well picked
// at its insertion point is the one that moves, beside a neighbour moved
// before), moved or placed by chainage, given another kind by QGCreateWell
// (other kinds numbered higher), erased at the far end of a route drawn out
// and back (refused), and the route commands. After each step the network
// is whole and every mask fits its well as it stands.
TEST_F(SeededNetworkTest, EditsNearWellsKeepTheNetworkAndTheMasksWhole) {
    for (unsigned seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::vector<Lines>> edits = routeEdits();
        const Lines duct = {L"(vemk_veve)", L"DuctBank=1", L"Spec=3×3", L"OK"};
        edits.push_back({[&] {
            Lines outAndBack = duct;
            outAndBack.insert(outAndBack.end(), {L"40,160", L"80,160", L"40,160", L"", L"^C"});
            return outAndBack;
        }()});
        freshDrawing();
        build(seed % 2 == 1);
        // Other kinds numbered higher, apart from the network.
        for (int n = 1; n <= 6; ++n) numbered(at(300 + 10.0 * n, 200), L"TempWell", n);
        for (const AcGePoint3d& p : {node(1, 0), node(2, 1), node(3, 3), node(4, 2)}) {
            const AcDbObjectId well = wellAt(p);
            addMask(well, nullptr, symbolFrame(well));
            putOnTop(well);
        }
        ASSERT_THAT(NetworkProblems(), IsEmpty());
        ASSERT_THAT(maskProblems(), IsEmpty());
        std::mt19937 random(seed);
        for (int step = 0; step < 30 && !HasFailure(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const AcDbObjectIdArray wells = allWells();
            const AcDbObjectId well = wells[random() % wells.length()];
            const AcGePoint3d p = positionOf(well);
            auto text = [](const AcGePoint3d& q) { return std::to_wstring(q.x) + L"," + std::to_wstring(q.y); };
            const std::wstring pick = text(p);
            const std::size_t said0 = said().size();
            std::string what;
            switch (random() % 7) {
            case 0: {
                const AcDbObjectId other = wells[random() % wells.length()];
                if (other == well) continue;
                const AcGePoint3d target = positionOf(other) + AcGeVector3d(random() % 2 ? 0.5 : 0, 0, 0);
                what = "move onto or beside another well";
                SCOPED_TRACE(what);
                run(QGMoveWell, {pick, text(target), L""});
                EXPECT_TRUE(positionOf(well).isEqualTo(p));
                EXPECT_THAT(said().substr(said0), HasSubstr(utf8(L"井未移动!")));
                break;
            }
            case 1: {
                const AcGePoint3d target = p + AcGeVector3d(static_cast<int>(random() % 7) - 3.0,
                                                            static_cast<int>(random() % 7) - 3.0, 0);
                what = "move to a point";
                SCOPED_TRACE(what);
                run(QGMoveWell, {pick, text(target), L""});
                const bool refused = said().find(utf8(L"井未移动!"), said0) != std::string::npos;
                EXPECT_TRUE(positionOf(well).isEqualTo(refused ? p : target)) << "another well moved";
                break;
            }
            case 2: {
                const int difference = static_cast<int>(random() % 5) * 5 - 10;
                what = "move by chainage " + std::to_string(difference);
                if (difference == 0 || FindRoutesAt(p) == 0) continue;
                // A chainage taken asks for the next well (Enter ends the
                // command); one refused ends it, its Enter left unread.
                SCOPED_TRACE(what);
                answer({pick, L"X", L"", L"A", L"@ZhDiff=" + std::to_wstring(difference), L"@ENTER", L""});
                QGMoveWell();
                if (said().find(utf8(L"桩号超出井周围线路范围!"), said0) == std::string::npos)
                    expectAllRead();
                else
                    answer({});
                break;
            }
            case 3: {
                // A well on the road's trench, by a chainage typed with the
                // cursor beside it.
                const int x = static_cast<int>(random() % 220) - 30;
                what = "QGCreateWell by chainage " + std::to_string(x + 50);
                SCOPED_TRACE(what);
                run(QGCreateWell, {L"DBLCLK TK", L"Z", L">" + std::to_wstring(x) + L",-18", L"A",
                                   L"@Zh=" + std::to_wstring(x + 50), L"@ENTER", L"^C", L""});
                break;
            }
            case 4: {
                static const wchar_t* const kSlides[] = {L"TK", L"QJ", L"PGJCJ", L"LSPGJCJ", L"SanTong", L"SiTong"};
                const wchar_t* slide = kSlides[random() % 6];
                if (FindRoutesAt(p) == 0) continue;  // QGCreateWell picks a route
                what = "QGCreateWell " + cadhost::wideToUtf8(slide) + " on the well";
                SCOPED_TRACE(what);
                run(QGCreateWell, {std::wstring(L"DBLCLK ") + slide, pick, L"", L""});
                break;
            }
            case 5: {
                if (FindRoutesAt(p) == 1) continue;
                what = "erase";
                SCOPED_TRACE(what);
                run(QGEraseWell, {pick, L""});
                break;
            }
            default: {
                what = typeRouteEdit(edits, random);
                if (what.empty()) continue;
                break;
            }
            }
            EXPECT_THAT(NetworkProblems(), IsEmpty()) << "step " << step << ": " << what << " at " << p.x << ","
                                                       << p.y;
            EXPECT_THAT(maskProblems(), IsEmpty()) << "step " << step << ": " << what << " at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
