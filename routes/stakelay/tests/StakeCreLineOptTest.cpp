// "qgzhbx" run on scripted answers: continuing a route, undo, cuts of the
// routes crossed, a reset before any segment, wells kept, and the system
// variables the command changes for its run.

#include "StakeLayApp.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "AcDbBlockReference.h"
#include "AcDbLine.h"
#include "AcEdSysVars.h"
#include "CommandLineOutput.h"
#include "CoreSpecifications.h"
#include "DimManager.h"
#include "EditorWindows.h"
#include "HostServices.h"
#include "NetworkInvariants.h"
#include "PluginHost.h"
#include "StakeLayFixture.h"
#include "UiIo.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

namespace {

using ::testing::Contains;

// A route as the drawing holds it, for comparing whole lists.
struct Route {
    std::wstring kind;  // "Qg" or "Pg"
    std::vector<AcGePoint3d> points;
    double startElev = 0, endElev = 0;
    bool operator==(const Route& o) const {
        if (kind != o.kind || points.size() != o.points.size()) return false;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].distanceTo(o.points[i]) > 1e-6) return false;
        return std::abs(startElev - o.startElev) < 1e-6 && std::abs(endElev - o.endElev) < 1e-6;
    }
};

std::ostream& operator<<(std::ostream& os, const Route& r) {
    os << std::string(r.kind.begin(), r.kind.end());
    for (const AcGePoint3d& p : r.points) os << " (" << p.x << "," << p.y << ")";
    return os << " elev " << r.startElev << "->" << r.endElev;
}

constexpr double kNone = -999999999;

class StakeLayCommandTest : public StakeLayTest {
protected:
    void SetUp() override {
        StakeLayTest::SetUp();
        loadCoreSpecifications(files);
        // Loading a plug-in works on the open documents: this drawing is none of them.
        cadhost::setCurrentDocument(db.get());
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::answerDialogsFromEditor();
        // Road R1 from chainage 1000, 500 east from the origin; guides 7 north of it.
        addPiece(new AcDbLine(at(0, 0), at(500, 0)), L"R1", 1000, true);
    }
    void TearDown() override {
        cadhost::setEditorWindows(nullptr);
        cadhost::setUiIo(nullptr);
        cadhost::unloadAllPlugins();
        StakeLayTest::TearDown();
    }

    // Runs "qgzhbx" on the answers; what it printed.
    std::string run(std::vector<std::wstring> answers) {
        cadhost::editorInput().setScript(std::move(answers));
        cadhost::CapturedOutput out;
        EXPECT_EQ(qgzhbx(), RTNORM);
        EXPECT_FALSE(cadhost::editorInput().failed()) << std::string(cadhost::editorInput().failedText().begin(),
                                                                     cadhost::editorInput().failedText().end());
        return out.text();
    }

    // The answers that start a new run on the trench dialog: side north, a
    // new start picked at the point.
    static std::vector<std::wstring> startAt(const wchar_t* point, std::vector<std::wstring> more) {
        std::vector<std::wstring> lines{L"OK", L"50,50", L"", L"", point};
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    }

    // Every route standing, in the order of their first points.
    std::vector<Route> routes() {
        std::vector<Route> all;
        forEachEntity([&](AcDbObjectId id) {
            CVemkEntPointer<CVemkXL> xl(id, AcDb::kForRead, false);
            if (!xl.object() || !xl->isOpen()) return;
            Route r;
            r.kind = xl->IsKindOf(&CVemkPg::classCVemkPg) ? L"Pg" : L"Qg";
            AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
            for (unsigned i = 0; pl.openStatus() == Acad::eOk && i < pl->numVerts(); ++i) {
                AcGePoint3d p;
                pl->getPointAt(i, p);
                r.points.push_back(p);
            }
            r.startElev = xl->readStartElev();
            r.endElev = xl->readEndElev();
            all.push_back(r);
        });
        // By the first point (to a micrometre, as pieces of a cut meet), then the kind.
        auto key = [](const Route& r) {
            return std::make_tuple(std::llround(r.points.front().x * 1e6), std::llround(r.points.front().y * 1e6),
                                   r.kind);
        };
        std::sort(all.begin(), all.end(), [&](const Route& a, const Route& b) { return key(a) < key(b); });
        return all;
    }

    // The wells standing, as "block at x,y", in order.
    std::vector<std::wstring> wells() {
        std::vector<std::wstring> all;
        forEachEntity([&](AcDbObjectId id) {
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
            if (!well.object() || !well->isOpen()) return;
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            wchar_t text[96];
            std::swprintf(text, 96, L"%ls at %g,%g", Vemk::GetBlockName(id).GetString(), ref->position().x,
                          ref->position().y);
            all.push_back(text);
        });
        std::sort(all.begin(), all.end());
        return all;
    }

    static void setWell(AcDbObjectId id, int number, double design, double natural) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
        well->writeBh(number);
        well->writeSjbg(design);
        well->writeZrbg(natural);
    }

    // The well standing at the point; null when none.
    AcDbObjectId wellAt(const AcGePoint3d& point) {
        AcDbObjectId found;
        forEachEntity([&](AcDbObjectId id) {
            AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
            if (ref.openStatus() == Acad::eOk && ref->position().distanceTo(point) < 1e-6) found = id;
        });
        return found;
    }

    template <class F>
    void forEachEntity(F f) {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        std::vector<AcDbObjectId> ids;
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        delete it;
        space.close();
        for (const AcDbObjectId& id : ids) f(id);
    }

    static Route trench(std::initializer_list<AcGePoint3d> points) { return {L"Qg", points, kNone, kNone}; }

    ScratchFiles files;
};

TEST_F(StakeLayCommandTest, AContinuationStartsAtThePickedEndAndAChordLeadsToTheGuide) {
    const struct {
        const char* name;
        const wchar_t* pick;
        AcGePoint3d start;
    } kCases[] = {
        {"near the far end", L"50,10", {50, 7, 0}},
        {"exactly midway", L"50,23.5", {50, 40, 0}},  // the start, off the guide
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        addPiece(new AcDbLine(at(0, 0), at(500, 0)), L"R1", 1000, true);
        const AcDbObjectId continued = addTrench({at(50, 40), at(50, 7)});
        wchar_t pick[64];
        std::swprintf(pick, 64, L"#%llX %ls", static_cast<unsigned long long>(continued.handle().value()), c.pick);
        run({L"OK", L"50,50", L"X", pick, L"150,7", L"200,7", L""});
        const std::vector<Route> all = routes();
        EXPECT_EQ(all.size(), 3u);
        EXPECT_THAT(all, Contains(trench({c.start, at(150, 7)})));  // the chord's start first
        EXPECT_THAT(all, Contains(trench({at(150, 7), at(200, 7)})));
        EXPECT_THAT(all, Contains(trench({at(50, 40), at(50, 7)})));
    }
}

TEST_F(StakeLayCommandTest, UndoAfterThreeSegmentsTakesTheThirdBackWithItsCutsAndWells) {
    const AcDbObjectId bank = addDuctBank({at(250, 30), at(250, -10)});
    run(startAt(L"100,0", {L"150,7", L"200,7", L"300,7", L"U", L"220,9", L""}));
    EXPECT_FALSE(isErased(bank));
    EXPECT_EQ(routes(), (std::vector<Route>{trench({at(100, 7), at(150, 7)}), trench({at(150, 7), at(200, 7)}),
                                            trench({at(200, 7), at(220, 7)}),
                                            Route{L"Pg", {at(250, 30), at(250, -10)}, kNone, kNone}}));
    EXPECT_EQ(wells(), (std::vector<std::wstring>{L"TempWell at 100,7", L"TempWell at 220,7", L"TkWell at 150,7",
                                                  L"TkWell at 200,7"}));
    // The guide went with the command.
    forEachEntity([](AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
        EXPECT_NE(e->colorIndex(), 5);
    });
}

// U gives back what the segment changed as the host's U does: the route it
// cut whole, with its label and the label's records; the well at its start
// with its block, the kind it stored and its number.
TEST_F(StakeLayCommandTest, UndoGivesBackTheRouteCutWithItsLabelAndTheWellWithItsNumber) {
    addWell(at(150, 30));
    addWell(at(150, -10));
    const AcDbObjectId cut = addTrench({at(150, 30), at(150, -10)});
    const AcDbObjectId text = append(new AcDbLine(at(152, 20), at(152, 0)));
    ASSERT_EQ(CDimManager(cut).dimEntRec(L"TestDim", text), Acad::eOk);
    // A shallow well as QGCreateWell leaves it, number 3, where the lay
    // starts; a well of no kind elsewhere carries 3 too.
    const AcDbObjectId start = addWell(at(100, 7), L"QjWell");
    setWell(start, 3, 8.5, 7.9);
    {
        CVemkEntPointer<CVemkWell> w(start, AcDb::kForWrite, false);
        w->writeType(Vemk::QjWell);
    }
    setWell(addWell(at(300, 60)), 3, 9, 8);
    run(startAt(L"100,0", {L"200,7", L"U", L""}));
    EXPECT_FALSE(isErased(cut));
    EXPECT_FALSE(isErased(text));
    EXPECT_FALSE(isErased(start));
    EXPECT_EQ(Vemk::GetBlockName(start), CString(L"QjWell"));
    CVemkEntPointer<CVemkWell> well(start, AcDb::kForRead, false);
    ASSERT_TRUE(well.object() && well->isOpen());
    EXPECT_EQ(well->readBh(), 3);
    EXPECT_EQ(well->readType(), static_cast<int>(Vemk::QjWell));
    well.object()->close();
    // Its records name the label again, which stands.
    EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
    EXPECT_EQ(routes().size(), 1u);
}

// A segment passing a well within reach (the well symbol, 1.5) meets it
// there: it is cut at the well, its pieces ending in it, rather than run
// through it; farther off it runs past. Whichever side the well stands.
TEST_F(StakeLayCommandTest, ASegmentPassingAWellWithinReachMeetsItThere) {
    const struct {
        double y;  // the well's, the segment runs along y = 7
        size_t pieces;
    } kCases[] = {{7.8, 2}, {6.2, 2}, {8.4, 2}, {8.6, 1}, {5.4, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.y);
        newDrawing();
        addPiece(new AcDbLine(at(0, 0), at(500, 0)), L"R1", 1000, true);
        addWell(at(150, c.y));
        addWell(at(150, c.y > 7 ? 40 : -30));
        addTrench({at(150, c.y > 7 ? 40 : -30), at(150, c.y)});
        const std::string said = run(startAt(L"100,0", {L"200,7", L""}));
        EXPECT_THAT(said, ::testing::Not(::testing::HasSubstr(cadhost::wideToUtf8(L"已撤销"))));
        EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
        EXPECT_EQ(routes().size(), c.pieces + 1);
        EXPECT_FALSE(wellAt(at(150, c.y)).isNull());
    }
}

TEST_F(StakeLayCommandTest, UndoOfAContinuationsOnlySegmentBringsItsWellBack) {
    const AcDbObjectId continued = addTrench({at(50, 40), at(50, 7)});
    const AcDbObjectId well = addWell(at(50, 7), L"PgJcjWell");
    wchar_t pick[64];
    std::swprintf(pick, 64, L"#%llX 50,10", static_cast<unsigned long long>(continued.handle().value()));
    run({L"OK", L"50,50", L"X", pick, L"150,7", L"U", L""});
    EXPECT_FALSE(isErased(well));
    EXPECT_EQ(wells(), std::vector<std::wstring>{L"PgJcjWell at 50,7"});
    EXPECT_EQ(routes().size(), 1u);
}

// Continuing a numbered duct bank whose well has its ground: the well turns
// the new kind where it stands, keeping the ground, and the number where no
// well of the new kind has it.
TEST_F(StakeLayCommandTest, AWellReplacedByAnotherKindKeepsItsNumberAndGround) {
    struct Case {
        const char* what;
        std::vector<int> otherNumbers;  // of shallow wells elsewhere
        int number;
    } const kCases[] = {
        {"the number free", {1, 3}, 2},
        {"the number taken", {2, 3}, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        addPiece(new AcDbLine(at(0, 0), at(500, 0)), L"R1", 1000, true);
        const AcDbObjectId continued = addDuctBank({at(50, 40), at(50, 7)});
        const AcDbObjectId standing = addWell(at(50, 7), L"TempJcqWell");
        setWell(standing, 2, 8.5, 7.9);
        double x = 300;
        for (int n : c.otherNumbers) setWell(addWell(at(x += 20, 60), L"QjWell"), n, 9, 8);
        wchar_t pick[64];
        std::swprintf(pick, 64, L"#%llX 50,10", static_cast<unsigned long long>(continued.handle().value()));
        run({L"OK", L"50,50", L"X", pick, L"150,7", L""});
        EXPECT_FALSE(isErased(standing));
        EXPECT_EQ(wellAt(at(50, 7)), standing);
        EXPECT_THAT(wells(), Contains(L"QjWell at 50,7"));
        CVemkEntPointer<CVemkWell> well(standing, AcDb::kForRead, false);
        ASSERT_TRUE(well.object() && well->isOpen());
        EXPECT_EQ(well->readBh(), c.number);
        EXPECT_DOUBLE_EQ(well->readSjbg(), 8.5);
        EXPECT_DOUBLE_EQ(well->readZrbg(), 7.9);
    }
}

TEST_F(StakeLayCommandTest, ADuctBankCutTwiceKeepsItsElevationsAlongIt) {
    // 100 long from elevation 10 to 12: down 35 across the guide at 25, then
    // up at a quarter slope across it again at 75.
    const double across = 0.25, along = std::sqrt(1 - across * across);
    const AcGePoint3d bottom = at(200, -3), end = at(200 + 65 * along, -3 + 65 * across);
    const AcGePoint3d second = at(200 + 40 * along, 7);
    const AcDbObjectId bank = append(polyline({AcGePoint2d(200, 32), AcGePoint2d(200, -3), AcGePoint2d(end.x, end.y)}));
    {
        CVemkPg kind;
        kind.GetTypeManager()->WriteType(bank);
        CVemkEntPointer<CVemkXL> xl(bank, AcDb::kForWrite, false);
        xl->writeStartElev(10);
        xl->writeEndElev(12);
    }
    run(startAt(L"150,0", {L"300,7", L""}));
    EXPECT_TRUE(isErased(bank));
    EXPECT_EQ(routes(), (std::vector<Route>{trench({at(150, 7), at(200, 7)}),
                                            Route{L"Pg", {at(200, 7), bottom, second}, 10.5, 11.5},
                                            trench({at(200, 7), second}),
                                            Route{L"Pg", {at(200, 32), at(200, 7)}, 10, 10.5},
                                            Route{L"Pg", {second, end}, 11.5, 12},
                                            trench({second, at(300, 7)})}));
    EXPECT_EQ(wells().size(), 4u);  // the start, two crossings, the end
}

TEST_F(StakeLayCommandTest, AResetBeforeAnySegmentAsksForTheRoadAgain) {
    const std::string out = run(startAt(L"100,0", {L"S", L"OK", L"60,60", L"", L"", L"120,0", L"^C"}));
    size_t sides = 0;
    for (size_t at = out.find("点示布置方向"); at != std::string::npos; at = out.find("点示布置方向", at + 1)) ++sides;
    EXPECT_EQ(sides, 2u);
    EXPECT_TRUE(routes().empty());
    EXPECT_TRUE(wells().empty());  // no segment, no well at the start
}

TEST_F(StakeLayCommandTest, AWellOfTheSameBlockAtTheStartIsKept) {
    const AcDbObjectId standing = addWell(at(100, 7), L"TempWell");
    run(startAt(L"100,0", {L"150,7", L""}));
    EXPECT_FALSE(isErased(standing));
    EXPECT_EQ(wells(), (std::vector<std::wstring>{L"TempWell at 100,7", L"TempWell at 150,7"}));
}

TEST_F(StakeLayCommandTest, SnapsComeBackAndEchoIsOnWhateverItWas) {
    auto setShort = [](const wchar_t* name, int value) {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(value);
        acedSetVar(name, &rb);
    };
    auto shortVar = [](const wchar_t* name) {
        resbuf rb{};
        acedGetVar(name, &rb);
        return rb.resval.rint;
    };
    setShort(L"OSMODE", 33);
    setShort(L"CMDECHO", 0);
    run({L"CANCEL"});
    EXPECT_EQ(shortVar(L"OSMODE"), 33);
    EXPECT_EQ(shortVar(L"CMDECHO"), 1);
}

}  // namespace
