// The duct-bank cover, slope and elevation commands, answered as a user
// types: covers and slopes offered and written, slopes from the wells'
// ground, check marks, and elevations along a chain of duct banks.

#include "ductbanks/PipeElev.h"
#include "ductbanks/PipeSlope.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbSymbolTable.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "DUDIR.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class DuctBankElevationTest : public ToolsetTest {
protected:
    // kNone when the duct bank cannot be opened.
    static double coverOf(AcDbObjectId id) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        return route.object() && route->isOpen() ? route->readZxFt() : kNone;
    }
    static void setCover(AcDbObjectId id, double cover) {
        // Opened for write without checking the open, so the id must be a duct bank.
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForWrite, false);
        route->writeZxFt(cover);
    }
    // Writes design and natural ground on the new well; natural defaults to kNone.
    AcDbObjectId addWellWithGround(const AcGePoint3d& at, double design, double natural = kNone) {
        const AcDbObjectId well = addWell(at);
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        w->writeSjbg(design);
        w->writeZrbg(natural);
        return well;
    }
    // Each entity of model space, open for read, in drawing order.
    template <class Visit>
    void forEachEntity(Visit visit) {
        AcDbBlockTableRecord* space = nullptr;
        // ASSERT returns from this void helper, leaving the visitor uncalled.
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            visit(*e);
            // Each entity is closed after the visit, so the visitor must not keep it.
            e->close();
        }
        delete it;
        space->close();
    }
    static int layerColour(const wchar_t* name) {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(Vemk::GetLayer(name), AcDb::kForRead);
        // -1 when the layer cannot be opened.
        return layer.openStatus() == Acad::eOk ? layer->color().colorIndex() : -1;
    }
    int onCheckLayer() {
        int count = 0;
        // The comparison's bool adds 0 or 1.
        forEachEntity([&](AcDbEntity& e) { count += CString(e.layer()) == L"jcjc"; });
        return count;
    }
    // The texts on layer "jcjc", in drawing order.
    std::vector<std::wstring> checkMarks() {
        std::vector<std::wstring> texts;
        forEachEntity([&](AcDbEntity& e) {
            if (auto* text = AcDbText::cast(&e); text && CString(text->layer()) == L"jcjc")
                texts.emplace_back(text->textString());
        });
        return texts;
    }
};

TEST_F(DuctBankElevationTest, TheCoverOffersTheCommonOneOrTheDefault) {
    struct Case {
        std::vector<double> covers;
        const wchar_t* answer;
        bool message;
        double written;
    } const kCases[] = {
        {{kNone, kNone}, L"", false, 0.07},  // none set: the default, not a new route's 0.7
        {{0.7, 0.8}, L"", false, 0.7},       // different: the first one's, no message
        {{kNone, 0.9, 0.9}, L"1.2", false, 1.2},
        {{0.9, 0.9}, L"", true, 0.9},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.written);
        newDrawing();
        output.clear();
        AcDbObjectIdArray ducts;
        double y = 0;
        for (double cover : c.covers) {
            const AcDbObjectId id = CableNetworkTest::addDuctBank({at(0, y), at(50, y)});
            setCover(id, cover);
            ducts.append(id);
            y += 10;
        }
        answer({L"C -1,-1 51,31", L"", c.answer});
        QGSetPipeToEarthUp();
        expectAllRead();
        EXPECT_EQ(said().find(utf8(L"所选排管的当前最小覆土为")) != std::string::npos, c.message);
        for (const AcDbObjectId& id : ducts) EXPECT_DOUBLE_EQ(coverOf(id), c.written);
    }
}

TEST_F(DuctBankElevationTest, ASlopeKeepsTheDirectionOfFallFromTheStart) {
    struct Case {
        double start, end, slope, newStart, newEnd;
    } const kCases[] = {
        {kNone, kNone, 0.002, 0, -0.1},  // falls from 0
        {10.0, 10.5, 0.002, 10.0, 10.1},  // kept rising
        {10.0, 9.0, 0.002, 10.0, 9.9},
        {10.0, kNone, 0.002, 10.0, 9.9},  // a set start stays when only the end is missing
        {kNone, 5.0, 0.002, 0, 0.1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.start * 100 + c.end);
        const AcDbObjectId id = addDuctBank({at(0, 0), at(30, 40)}, c.start, c.end);
        Vemk::SetPgElevStatus(id, true);
        AcDbObjectIdArray one;
        one.append(id);
        ApplyPipeSlope(one, c.slope);
        EXPECT_NEAR(startElevOf(id), c.newStart, 1e-9);
        EXPECT_NEAR(endElevOf(id), c.newEnd, 1e-9);
        // Applying the slope clears the elevation status set above.
        EXPECT_FALSE(Vemk::GetPgElevStatus(id));
    }
}

TEST_F(DuctBankElevationTest, TheSlopeIsTypedOrTakenFromTheGround) {
    const AcDbObjectId typed = addDuctBank({at(0, 100), at(50, 100)}, 10.0, 9.9);  // 0.002
    // The final Enter keeps the current slope, 0.002 from 10.0 to 9.9 over 50, so the end
    // elevation stays.
    answer({L"", L"C -1,99 51,101", L"", L""});
    QGSetPipeSlope();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"所选排管的当前坡度为0.002.")));
    EXPECT_NEAR(endElevOf(typed), 9.9, 1e-9);

    // Ground: 12.0 (design) and 11.0 (natural only) over 40; no well at the
    // far end of the second; a closed one between wells changes nothing.
    addWellWithGround(at(0, 0), 12.0);
    addWellWithGround(at(40, 0), kNone, 11.0);
    const AcDbObjectId between = CableNetworkTest::addDuctBank({at(0, 0), at(40, 0)});
    const AcDbObjectId open = CableNetworkTest::addDuctBank({at(40, 0), at(40, -30)});
    const AcDbObjectId closed = CableNetworkTest::addDuctBank({at(0, 0), at(-20, -20), at(0, 0)});
    output.clear();
    // "d" takes the slope from the wells' ground: (12.0 - 11.0) / 40 = 0.025.
    answer({L"d", L"C -21,-31 41,1", L""});
    QGSetPipeSlope();
    expectAllRead();
    // The start had no elevation, so it becomes 0 and the end falls 40 × 0.025 = 1.0 to -1.0.
    EXPECT_NEAR(startElevOf(between), 0, 1e-9);
    EXPECT_NEAR(endElevOf(between), -40 * 0.025, 1e-9);
    // Neither the duct bank without a far well nor the closed one gets an end elevation.
    EXPECT_FALSE(Vemk::IsValidData(endElevOf(open)));
    EXPECT_FALSE(Vemk::IsValidData(endElevOf(closed)));
    // A single mark, for the missing well.
    EXPECT_EQ(checkMarks(), std::vector<std::wstring>{L"没有发现井"});
}

// A cover below the ground's surface or a slope that turns the fall is no
// value, nor one that puts the duct bank's ends beyond any road's elevation:
// the prompt says so and asks again.
TEST_F(DuctBankElevationTest, TheCoverAndTheSlopeAreAskedAgainForZeroOrLessOrTooLarge) {
    struct Case {
        const char* what;
        bool slope;
        const wchar_t* refused;
        const wchar_t* said;
    } const kCases[] = {
        {"a cover of 0", false, L"0", L"数值不能为零, 请重新输入。"},
        {"a cover of -1", false, L"-1", L"数值不能为负, 请重新输入。"},
        {"a slope of 0", true, L"0", L"数值不能为零, 请重新输入。"},
        {"a slope of -0.002", true, L"-0.002", L"数值不能为负, 请重新输入。"},
        {"a cover of 1e15", false, L"1e15", L"数值应在 0 到 100 之间, 请重新输入。"},
        {"a slope of 1.5", true, L"1.5", L"数值应在 0 到 1 之间, 请重新输入。"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        output.clear();
        const AcDbObjectId id = addDuctBank({at(0, 0), at(50, 0)}, 10.0, 9.9);
        if (c.slope) {
            // Each refused value is followed by a valid one: a slope of 0.004 over 50 puts the end
            // at 9.8, a cover of 0.5 is written.
            answer({L"", L"C -1,-1 51,1", L"", c.refused, L"0.004"});
            QGSetPipeSlope();
        } else {
            answer({L"C -1,-1 51,1", L"", c.refused, L"0.5"});
            QGSetPipeToEarthUp();
        }
        expectAllRead();
        EXPECT_THAT(said(), HasSubstr(utf8(c.said)));
        if (c.slope)
            EXPECT_NEAR(endElevOf(id), 10.0 - 50 * 0.004, 1e-9);
        else
            EXPECT_DOUBLE_EQ(coverOf(id), 0.5);
    }
}

TEST_F(DuctBankElevationTest, ACheckMarkLeadsUpToItsText) {
    // Scale 500 gives k = 0.5.
    DrawCheckMark(at(100, 50), L"没有发现井", 500);
    double w = 15;
    QV::GetTextWidth(L"没有发现井", 1.5, w, 0.7);
    // d = 15k/√2 ≈ 5.30: the lead's first leg runs at 45°, 7.5 long.
    const double k = 0.5, d = 15 * k / std::sqrt(2.0);
    int found = 0;
    forEachEntity([&](AcDbEntity& e) {
        EXPECT_EQ(CString(e.layer()), CString(L"jcjc"));
        if (auto* lead = AcDbPolyline::cast(&e)) {
            ++found;
            ASSERT_EQ(lead->numVerts(), 3u);
            AcGePoint2d v;
            lead->getPointAt(1, v);
            // The second vertex ends the 45° leg; the third runs along +X for (text width + 2) ×
            // k.
            EXPECT_TRUE(v.isEqualTo(AcGePoint2d(100 + d, 50 + d)));
            lead->getPointAt(2, v);
            EXPECT_TRUE(v.isEqualTo(AcGePoint2d(100 + d + (w + 2) * k, 50 + d)));
        } else if (auto* text = AcDbText::cast(&e)) {
            ++found;
            // The text is centred over the horizontal leg and k above it, with height 1.5 × k =
            // 0.75.
            EXPECT_TRUE(text->alignmentPoint().isEqualTo(at(100 + d + (w / 2 + 1) * k, 50 + d + k)));
            EXPECT_DOUBLE_EQ(text->height(), 0.75);
            EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
        }
    });
    EXPECT_EQ(found, 2);
    // Check marks make the "jcjc" layer colour 4.
    EXPECT_EQ(layerColour(L"jcjc"), 4);
}

TEST_F(DuctBankElevationTest, APickFlagIsAPennantOnACircle) {
    DrawPickFlag(at(10, 20));
    int found = 0;
    forEachEntity([&](AcDbEntity& e) {
        auto* flag = AcDbPolyline::cast(&e);
        ASSERT_TRUE(flag);
        ++found;
        EXPECT_EQ(CString(flag->layer()), CString(L"jcjc"));
        // 37 vertices: the tip, the centre, and the rest along a circle of radius 8.
        ASSERT_EQ(flag->numVerts(), 37u);
        auto expectAt = [&](unsigned i, double angle, double distance) {
            SCOPED_TRACE(i);
            AcGePoint2d v;
            flag->getPointAt(i, v);
            EXPECT_TRUE(v.isEqualTo(AcGePoint2d(10 + distance * std::cos(angle), 20 + distance * std::sin(angle))));
        };
        const double degree = std::numbers::pi / 180;
        // Vertex 0 lies 1.44 from the centre at 0.11π; vertex 1 is the centre.
        expectAt(0, 0.11 * std::numbers::pi, 1.44);
        expectAt(1, 0, 0);
        expectAt(2, 45 * degree, 8);
        expectAt(3, 45 * degree, 8);  // given twice
        // The last vertex at 441° (81°) goes past a full turn from 45°.
        expectAt(36, 441 * degree, 8);
    });
    EXPECT_EQ(found, 1);
    // A flag alone makes the layer colour 5.
    EXPECT_EQ(layerColour(L"jcjc"), 5);
}

// Wells at x = 0, 50, 100, 150 and duct banks between them with falls 0.1,
// 0.2 (drawn backwards) and 0.3. Wells are picked on their symbol's edge,
// off the duct banks.
class DuctBankChainTest : public DuctBankElevationTest {
protected:
    DuctBankChainTest() {
        // Ground 12.0, 11.5, 11.0 and 10.5 at x = 0, 50, 100 and 150.
        for (double x : {0.0, 50.0, 100.0, 150.0}) wells.push_back(addWellWithGround(at(x, 0), 12.0 - x / 100));
        ducts.push_back(addDuctBank({at(0, 0), at(50, 0)}, 5.0, 4.9));
        // Drawn from 100 to 50, rising 3.0 to 3.2: a fall of 0.2 toward the start well.
        ducts.push_back(addDuctBank({at(100, 0), at(50, 0)}, 3.0, 3.2));
        ducts.push_back(addDuctBank({at(100, 0), at(150, 0)}, 1.0, 0.7));
    }
    void expectChain(std::vector<std::pair<double, double>> elevations) {
        for (size_t i = 0; i < ducts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(startElevOf(ducts[i]), elevations[i].first, 1e-9);
            EXPECT_NEAR(endElevOf(ducts[i]), elevations[i].second, 1e-9);
            // Every duct bank the chain sets is expected to have its elevation status set.
            EXPECT_TRUE(Vemk::GetPgElevStatus(ducts[i]));
        }
    }
    std::vector<AcDbObjectId> wells, ducts;
};

TEST_F(DuctBankChainTest, TheChainFallsFromTheElevationAtTheStartWell) {
    // The wells are picked 1.2 above their centres, on the symbol's edge and off the duct banks;
    // the last answer is the elevation.
    answer({L"0,1.2", L"150,1.2", L"10"});
    QGSetPipeElev();
    expectAllRead();
    // The backwards duct bank gets its end elevation at the start side.
    expectChain({{10.0, 9.9}, {9.7, 9.9}, {9.7, 9.4}});
    EXPECT_EQ(onCheckLayer(), 0);  // the flags went
}

TEST_F(DuctBankChainTest, WithETheElevationIsGivenAtTheEndWell) {
    answer({L"0,1.2", L"150,1.2", L"E", L"9"});
    QGSetPipeElev();
    expectAllRead();
    // Counted back from 9.0 at the end well: 9.3, then 9.5, then 9.6 at the start.
    expectChain({{9.6, 9.5}, {9.3, 9.5}, {9.3, 9.0}});
}

// An elevation beyond any road's is asked again, at either end: no command
// could use it afterwards.
TEST_F(DuctBankChainTest, AnElevationBeyondAnyRoadIsAskedAgain) {
    // Limits of ±10000000: 1e9 is refused at the start and -10000000.5 at the end.
    const std::string refused = utf8(L"数值应在 -10000000 到 10000000 之间, 请重新输入。");
    answer({L"0,1.2", L"150,1.2", L"1e9", L"10"});
    QGSetPipeElev();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(refused));
    expectChain({{10.0, 9.9}, {9.7, 9.9}, {9.7, 9.4}});
    output.clear();
    answer({L"0,1.2", L"150,1.2", L"E", L"-10000000.5", L"9"});
    QGSetPipeElev();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(refused));
    expectChain({{9.6, 9.5}, {9.3, 9.5}, {9.3, 9.0}});
}

TEST_F(DuctBankChainTest, InParallelModeEveryDuctBankLiesOneDepthBelowTheGround) {
    answer({L"F", L"0,1.2", L"150,1.2", L"10"});  // ground 12.0 at the start: depth 2
    QGSetPipeElev();
    expectAllRead();
    // Each end lies 2 below its well's ground: 12.0 → 10.0, 11.5 → 9.5, 11.0 → 9.0 and 10.5 → 8.5.
    expectChain({{10.0, 9.5}, {9.0, 9.5}, {9.0, 8.5}});
}

TEST_F(DuctBankChainTest, InParallelModeAMissingWellOrGroundLeavesThatDuctBank) {
    const AcDbObjectId noWell = addDuctBank({at(150, 0), at(150, -40)}, 1.0, 1.0);
    const AcDbObjectId noGround = addDuctBank({at(150, 0), at(200, 0)}, 1.0, 1.0);
    addWell(at(200, 0));
    AcDbObjectIdArray chain;
    for (AcDbObjectId id : {ducts[0], noWell, noGround, ducts[2]}) chain.append(id);
    // The chain is given directly with depth 2. noWell ends at (150,-40), where there is no well,
    // and noGround ends at the well at (200,0), which has no ground.
    EXPECT_TRUE(SetPipeElevParallel(chain, 2.0));
    EXPECT_NEAR(startElevOf(ducts[0]), 10.0, 1e-9);
    EXPECT_NEAR(endElevOf(ducts[0]), 9.5, 1e-9);
    EXPECT_NEAR(endElevOf(noWell), 1.0, 1e-9);
    EXPECT_NEAR(endElevOf(noGround), 1.0, 1e-9);
    EXPECT_NEAR(endElevOf(ducts[2]), 8.5, 1e-9);
    // One mark for each skipped duct bank, in chain order.
    EXPECT_EQ(checkMarks(), (std::vector<std::wstring>{L"没有发现井", L"没有定义地面标高"}));
}

TEST_F(DuctBankChainTest, UnconnectedWellsChangeNothingAndLeaveNoFlag) {
    addWell(at(300, 0));
    // The well at (300,0) joins no duct bank, so the two wells are not connected and no elevation
    // is asked.
    answer({L"0,1.2", L"300,1.2"});
    QGSetPipeElev();
    expectAllRead();
    EXPECT_NEAR(startElevOf(ducts[0]), 5.0, 1e-9);
    EXPECT_EQ(onCheckLayer(), 0);
    const std::string told = said(), notConnected = utf8(L"终点井与起点井不连通");
    // find equals rfind only when the message occurs once.
    EXPECT_EQ(told.find(notConnected), told.rfind(notConnected));  // said once
    EXPECT_NE(told.find(notConnected), std::string::npos);
}

// The chain runs through a three-way and a four-way well, branches at both.
TEST_F(DuctBankElevationTest, TheChainRunsThroughJunctionWells) {
    addWellWithGround(at(0, 0), 12.0);
    // The junction wells have no ground; the chain passes through them and leaves the branches
    // below.
    addWell(at(50, 0), L"SanTongWell");
    addWell(at(100, 0), L"SiTongWell");
    addWellWithGround(at(150, 0), 10.5);
    const AcDbObjectId ducts[] = {addDuctBank({at(0, 0), at(50, 0)}, 5.0, 4.9),
                                  addDuctBank({at(50, 0), at(100, 0)}, 3.0, 2.8),
                                  addDuctBank({at(100, 0), at(150, 0)}, 1.0, 0.7)};
    addDuctBank({at(50, 0), at(50, 40)}, 4.0, 4.0);
    addDuctBank({at(100, 0), at(100, 40)}, 4.0, 4.0);
    addDuctBank({at(100, 0), at(100, -40)}, 4.0, 4.0);
    answer({L"0,1.2", L"150,1.2", L"10"});
    QGSetPipeElev();
    expectAllRead();
    EXPECT_THAT(said(), Not(HasSubstr(utf8(L"终点井与起点井不连通"))));
    // The falls of 0.1, 0.2 and 0.3 run on from 10.0 through both junctions.
    const std::pair<double, double> kChain[] = {{10.0, 9.9}, {9.9, 9.7}, {9.7, 9.4}};
    for (size_t i = 0; i < std::size(ducts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(startElevOf(ducts[i]), kChain[i].first, 1e-9);
        EXPECT_NEAR(endElevOf(ducts[i]), kChain[i].second, 1e-9);
    }
}

}  // namespace
