// "prostat" on a small plan: which routes and wells count with either
// answer, the table's rows and layout, and the ways a run ends without one.

#include "QuantityStat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbText.h"
#include "AcEdCommandStack.h"
#include "AfxWinApp.h"
#include "CableNetworkFixture.h"
#include "CommandFaults.h"
#include "CommandLineOutput.h"
#include "DUDIR.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "HostServices.h"
#include "InputSource.h"
#include "PackagePluginFixture.h"
#include "PluginHost.h"
#include "QvAcadBase.h"
#include "ScratchFiles.h"
#include "UiIo.h"
#include "VemkEntPointer.h"

namespace {

// A text of the table as the drawing holds it.
struct Text {
    double x, y;
    std::wstring text;
    double height;
};

class QuantityStatTest : public CableNetworkTest {
protected:
    // The plan: duct banks "A" new (100) and existing (50), a trench "A"
    // (12.34), a trench without specification (10), a duct bank "φ100×200"
    // (20); a duct-bank well at the origin, a shallow well only the existing
    // duct bank reaches, a T-well at the unnamed trench's end and one with no
    // route at all.
    void addPlan() {
        addDuctBank({at(0, 0), at(100, 0)}, L"A");
        const AcDbObjectId existing = addDuctBank({at(100, 0), at(100, 50)}, L"A");
        {
            CVemkEntPointer<CVemkXL> route(existing, AcDb::kForWrite, false);
            ASSERT_TRUE(route->isOpen());
            route->writeOld(1);
        }
        addTrench({at(0, 0), at(0, -12.34)}, L"A");
        addTrench({at(200, 0), at(210, 0)}, L"");
        addDuctBank({at(0, 0), at(-20, 0)}, L"φ100×200");
        addKindOfWell(at(0, 0), Vemk::PgJcjWell);
        addKindOfWell(at(100, 50), Vemk::QjWell);
        addKindOfWell(at(210, 0), Vemk::TkWell);
        addKindOfWell(at(300, 300), Vemk::TkWell);
    }

    void addKindOfWell(const AcGePoint3d& p, Vemk::WellType type) {
        CVemkEntPointer<CVemkWell> well(addWell(p), AcDb::kForWrite, false);
        ASSERT_TRUE(well->isOpen());
        well->writeType(type);
    }

    // Runs "prostat"'s body on the answers; what it printed.
    std::string run(std::vector<std::wstring> answers) {
        cadhost::editorInput().setScript(std::move(answers));
        cadhost::CapturedOutput out;
        quantities::QuantityStat();
        return out.text();
    }

    // The texts of the model space, top down, then left to right.
    std::vector<Text> texts() {
        std::vector<Text> result;
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* text = AcDbText::cast(entity))
                result.push_back({text->position().x, text->position().y, text->textString(), text->height()});
            entity->close();
        }
        delete it;
        std::sort(result.begin(), result.end(),
                  [](const Text& a, const Text& b) { return std::tie(b.y, a.x) < std::tie(a.y, b.x); });
        return result;
    }

    // Column 1 and 2 of the table's rows (title left out).
    std::vector<std::pair<std::wstring, std::wstring>> rows() {
        std::vector<std::pair<std::wstring, std::wstring>> result;
        const std::vector<Text> all = texts();
        for (size_t i = 1; i + 1 < all.size(); i += 2) result.emplace_back(all[i].text, all[i + 1].text);
        return result;
    }

    static AcGePoint3d at(double x, double y) { return AcGePoint3d(x, y, 0); }
};

TEST_F(QuantityStatTest, ExistingRoutesAndTheWellsOnlyTheyReachCountOnlyWhenAsked) {
    struct Case {
        const wchar_t* answer;
        std::vector<std::pair<std::wstring, std::wstring>> rows;
    };
    const Case kCases[] = {
        {L"N",
         {{L"", L"10.0m"}, {L"A", L"112.3m"}, {L"%%c100×200", L"20.0m"}, {L"T口", L"1个"}, {L"排管检查井", L"1个"}}},
        {L"Y",
         {{L"", L"10.0m"},
          {L"A", L"162.3m"},
          {L"%%c100×200", L"20.0m"},
          {L"T口", L"2个"},
          {L"排管检查井", L"1个"},
          {L"浅井", L"1个"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.answer[0] == L'N' ? "no" : "yes"));
        newDrawing();
        addPlan();
        run({c.answer, L"", L"500,500"});
        EXPECT_EQ(rows(), c.rows);
        EXPECT_FALSE(cadhost::editorInput().failed());
    }
}

TEST_F(QuantityStatTest, TheTableStandsBelowThePointInTwoColumnsAtTheTextHeight) {
    addPlan();
    run({L"N", L"", L"500,500"});
    const std::vector<Text> all = texts();
    ASSERT_EQ(all.size(), 11u);
    // 1:500 and 2.8 mm text: height 1.9, rows 2.85 apart, the title 3.8 below.
    EXPECT_EQ(all[0].text, L"本工程的工程数量有:");
    EXPECT_DOUBLE_EQ(all[0].x, 500);
    EXPECT_DOUBLE_EQ(all[0].y, 500 - 3.8);
    double width = 0;
    // The widest name as stored, with its "φ", sets the second column.
    ASSERT_TRUE(QvAcadBase::MeasureText(L"φ100×200", 1.9, width, Vemk::GetQvTxtStyleId(), 0.7));
    for (size_t i = 1; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const int row = static_cast<int>((i + 1) / 2);
        EXPECT_NEAR(all[i].y, 500 - 3.8 - row * 2.85, 1e-9);
        EXPECT_NEAR(all[i].x, i % 2 ? 500 : 500 + width + 2.375, 1e-9);
    }
    for (const Text& t : all) EXPECT_DOUBLE_EQ(t.height, 1.9);
}

TEST_F(QuantityStatTest, RunsEndingWithoutATableDrawNothing) {
    struct Case {
        const char* what;
        bool plan;
        std::vector<std::wstring> answers;
        std::string printed;
    };
    const Case kCases[] = {
        {"cancel at the question", true, {L"^C"}, ""},
        {"cancel at the selection", true, {L"N", L"^C"}, ""},
        {"nothing to count in the drawing", false, {L"N", L""}, "\n构造选择集失败!"},
        {"only what no counts is there", false, {L"N", L""}, ""},
        {"cancel at the placement", true, {L"N", L"", L"^C"}, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        if (c.plan) addPlan();
        if (std::string(c.what) == "only what no counts is there") addKindOfWell(at(5, 5), Vemk::TkWell);
        const std::string printed = run(c.answers);
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(printed.find("指定统计量表的位置") != std::string::npos, std::string(c.what) == "cancel at the placement");
    }
}

// A route of one vertex has no length: its "no value" must not reach a total.
TEST_F(QuantityStatTest, RoutesWithoutALengthAreLeftOutAndCounted) {
    struct Case {
        const char* what;
        int withoutLength;
        std::vector<std::pair<std::wstring, std::wstring>> rows;
        std::string printed;
    };
    const Case kCases[] = {
        {"one beside a countable route", 1, {{L"A", L"100.0m"}}, "\n1条线路无法计算长度，未计入统计!"},
        {"two", 2, {{L"A", L"100.0m"}}, "\n2条线路无法计算长度，未计入统计!"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        addDuctBank({at(0, 0), at(100, 0)}, L"A");
        for (int i = 0; i < c.withoutLength; ++i) addDuctBank({at(50, 50 + i)}, L"A");
        const std::string printed = run({L"N", L"", L"500,500"});
        EXPECT_EQ(rows(), c.rows);
        EXPECT_NE(printed.find(c.printed + "\n指定统计量表的位置"), std::string::npos) << printed;
    }
    // Nothing else to count: the message, and no table.
    newDrawing();
    addDuctBank({at(50, 50)}, L"A");
    const std::string printed = run({L"N", L""});
    EXPECT_NE(printed.find("\n1条线路无法计算长度，未计入统计!"), std::string::npos) << printed;
    EXPECT_TRUE(texts().empty());
}

TEST_F(QuantityStatTest, OneUndoTakesTheTableBack) {
    addPlan();
    cadhost::editorInput().setScript({L"Y", L"", L"500,500"});
    cadhost::CapturedOutput out;
    ASSERT_EQ(QV::UndoM(), RTNORM);
    quantities::QuantityStat();
    ASSERT_FALSE(texts().empty());
    ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"Back", RTNONE), RTNORM);
    EXPECT_TRUE(texts().empty());
}

// "(prostat)" as the manual starts it, the plug-ins loaded as the host loads
// them, on quantities.dxf: failing at any object it reaches (memory running
// out there), it leaves the drawing as it was and the script stops at its line.
class QuantitiesPlugin : public PackagePluginTest {
protected:
    QuantitiesPlugin() : PackagePluginTest(L"libVemkQuantities.so") {}
};

TEST_F(QuantitiesPlugin, AFailureAnywhereCancelsTheWholeCommand) {
    expectFailuresCancelTheLine(
        [] {
            return reopenFixtureDrawing(L"quantities.dxf");
        },
        {L"(prostat)", L"N", L"W -10,-100 250,100", L"", L"400,50", L"(setq after 1)"},
        L"out of memory: PROSTAT cancelled and what it changed undone",
        cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("saved.dxf"))));
}

}  // namespace
