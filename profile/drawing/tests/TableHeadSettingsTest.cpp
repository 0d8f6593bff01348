// The table head read from the installation's table-head files.

#include "TableHeadSettings.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "CommandLineOutput.h"
#include "DmCtData.h"
#include "InstallRoot.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// A scratch installation holding the table-head files a case gives.
class TableHeadSettingsTest : public ::testing::Test {
protected:
    TableHeadSettingsTest() { cadhost::setInstallRoot(static_cast<LPCTSTR>(files.path(""))); }
    ~TableHeadSettingsTest() override { cadhost::setInstallRoot(L""); }

    // Null leaves a file out; the block drawing stands as its DXF.
    void install(const wchar_t* heights, const wchar_t* codes, const wchar_t* block = kHeadDrawing) {
        if (heights) files.write("User/swc1.tst", heights);
        if (codes) files.write("User/swc2.tst", codes);
        if (block) files.write("User/DMTT.dxf", block);
    }

    // The smallest head drawing: one line.
    static constexpr const wchar_t* kHeadDrawing =
        L"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n30\n21\n0\n0\nENDSEC\n0\nEOF\n";

    // "name height" of each row, bottom row first.
    static std::string rowsOf(const stuDmTableHead& head) {
        std::string rows;
        for (const stuDmTableHeadRow& row : head.vecRows) {
            EXPECT_EQ(row.nFlag, 1);
            EXPECT_EQ(row.strCode, row.strName);
            rows += cadhost::wideToUtf8(static_cast<LPCTSTR>(row.strName)) + " " + std::to_string(int(row.dHeight)) + ";";
        }
        return rows;
    }

    std::string path(const char* name) { return cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path(name))); }

    ScratchFiles files;
};

TEST_F(TableHeadSettingsTest, EveryRowOfTheCodesIsDrawnBottomFirst) {
    struct Case {
        const wchar_t* heights;
        const wchar_t* codes;
        const char* rows;
        int leftFrom;  // the item of the first height no row takes; 0 for none
    };
    const Case kCases[] = {
        {L"(30 8 8 10)", L"(A B F)", "节点编号 10;设计标高 8;自然标高 8;", 0},
        {L"(30 8 8 10)\n(99 1)", L"(A B)\n(C)", "设计标高 8;自然标高 8;", 4},
        {L"(30 8 8 x)", L"(A B)", "设计标高 8;自然标高 8;", 4},
        {L"(30 10 10 10 10 10 10 10 10)", L"(A B C W J E F H)",
         "道路桩号 10;节点编号 10;平面距离 10;管径 10;挖深 10;设计管内底标高 10;设计标高 10;自然标高 10;", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.heights));
        install(c.heights, c.codes);
        stuDmTableHead head;
        cadhost::CapturedOutput output;
        ASSERT_EQ(ReadTableHeadFiles(head), 1);
        EXPECT_EQ(output.text(), c.leftFrom == 0 ? std::string()
                                                 : "\n Quorvel提示: 表头设置文件:" + path("User/swc1.tst") + "第1行第" +
                                                       std::to_string(c.leftFrom) + "项起的行高在" +
                                                       path("User/swc2.tst") + "中没有行, 不用!");
        EXPECT_EQ(head.dHeadValue, 30);
        EXPECT_EQ(rowsOf(head), c.rows);
        EXPECT_EQ(cadhost::wideToUtf8(static_cast<LPCTSTR>(head.strDwgFile)), path("user\\DMTT.DWG"));
    }
}

TEST_F(TableHeadSettingsTest, EachFailurePrintsItsMessageAndKeepsTheContextHead) {
    stuDmTableHead previous;
    previous.dHeadValue = 12;
    GetDmCtData()->SetTableHead(previous);

    struct Case {
        const wchar_t* heights;  // null: file missing
        const wchar_t* codes;
        const wchar_t* block;
        std::string message;
    };
    // Files named as they are on disk: "User/", not "user\\".
    const std::string drawing = "表头图块:" + path("User/DMTT.dxf") + "不能使用(";
    const std::string heightsFault = "表头设置文件:" + path("User/swc1.tst") + "信息错误: 第1行第";
    const std::string codesFault = "表头设置文件:" + path("User/swc2.tst") + "信息错误: 第1行第";
    const Case kCases[] = {
        {nullptr, L"(A)", kHeadDrawing, "表头设置文件:" + path("User/swc1.tst") + "不能找到"},
        {L"(30 8)", nullptr, kHeadDrawing, "表头设置文件:" + path("User/swc2.tst") + "不能找到"},
        {L"(30 8)", L"(A)", nullptr, "表头图块:" + path("User/DMTT.DWG") + "不能找到"},
        {L"", L"(A)", kHeadDrawing, "读表头设置文件:" + path("User/swc1.tst") + "失败!"},
        {L"(30 8)", L"", kHeadDrawing, "读表头设置文件:" + path("User/swc2.tst") + "失败!"},
        // Each value wholly a number above 0 and at most a sheet's length
        // (beyond it the sheet's coordinates overflow; at 0 nothing is
        // drawn), each code one of the table's: said with its file, line
        // and item, and no head at all rather than one of rows left out.
        {L"(w 8 8)", L"(A B)", kHeadDrawing, heightsFault + "1项\"w\"不是数字!"},
        {L"(1e308 8 8)", L"(A B)", kHeadDrawing, heightsFault + "1项1e308超出数值范围[0.1, 10000]!"},
        {L"(-30 8 8)", L"(A B)", kHeadDrawing, heightsFault + "1项-30超出数值范围[0.1, 10000]!"},
        {L"(30 8 -1e300)", L"(A B)", kHeadDrawing, heightsFault + "3项-1e300超出数值范围[0.1, 10000]!"},
        {L"(30 x)", L"(A)", kHeadDrawing, heightsFault + "2项\"x\"不是数字!"},
        {L"(30 8 inf 10)", L"(A B F)", kHeadDrawing, heightsFault + "3项\"inf\"不是数字!"},
        {L"(30 8 abc 10)", L"(A B F)", kHeadDrawing, heightsFault + "3项\"abc\"不是数字!"},
        {L"(30 0 0)", L"(A B)", kHeadDrawing, heightsFault + "2项0超出数值范围[0.1, 10000]!"},
        {L"(30 8 -8)", L"(A B)", kHeadDrawing, heightsFault + "3项-8超出数值范围[0.1, 10000]!"},
        {L"(30 8 6)", L"(A q)", kHeadDrawing, codesFault + "2项\"q\"不是表头行的代码!"},
        {L"(30 8 6)", L"(A Y)", kHeadDrawing, codesFault + "2项\"Y\"不是表头行的代码!"},
        {L"(30 8 6)", L"(AB C)", kHeadDrawing, codesFault + "1项\"AB\"不是表头行的代码!"},
        {L"(30 8)", L"()", kHeadDrawing, "表头设置数据为空"},
        // A row the heights leave out would move every row under it.
        {L"(30 8)", L"(A B F)", kHeadDrawing, heightsFault + "3项缺少行\"B\"的高度!"},
        {L"(30 8 8)", L"(A B F)", kHeadDrawing, heightsFault + "4项缺少行\"F\"的高度!"},
        // A head drawing that is there but cannot be inserted, or only with
        // nothing in it, or with a number the drawing could then not be saved
        // with (a dimension too long to measure, whose lines are drawn as it is read).
        {L"(30 8)", L"(A)", L"", drawing + "not a DXF file: it is empty)"},
        {L"(30 8)", L"(A)", L"\x01\x02garbage\xFFFD", drawing + "not a DXF file (DXF line 1: group code expected))"},
        {L"(30 8)", L"(A)", L"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nabc\n0\nENDSEC\n0\nEOF\n",
         drawing + "DXF line 10: number expected)"},
        {L"(30 8)", L"(A)",
         L"0\nSECTION\n2\nENTITIES\n0\nDIMENSION\n8\n0\n100\nAcDbDimension\n10\n0\n20\n1\n11\n0\n21\n2\n70\n1\n100\n"
         L"AcDbAlignedDimension\n13\n-1e308\n23\n0\n14\n1e308\n24\n0\n0\nENDSEC\n0\nEOF\n",
         drawing + "the LINE 1F holds a number that is not finite (inf or nan))"},
        {L"(30 8)", L"(A)", L"0\nEOF\n", drawing + "图中没有实体)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        for (const char* name : {"User/swc1.tst", "User/swc2.tst", "User/DMTT.dxf"}) {
            files.remove(name);
        }
        install(c.heights, c.codes, c.block);
        cadhost::CapturedOutput out;
        EXPECT_EQ(LoadTableHeadSettings(), 0);
        EXPECT_EQ(out.text(), c.message + "\n 读取表头数据失败");
        EXPECT_EQ(GetDmCtData()->GetTableHead()->dHeadValue, 12);
    }

    install(L"(30 8)", L"(A)");
    ASSERT_EQ(LoadTableHeadSettings(), 1);
    EXPECT_EQ(GetDmCtData()->GetTableHead()->dHeadValue, 30);
    EXPECT_EQ(GetDmCtData()->GetTableHead()->vecRows.size(), 1u);
}

}  // namespace

namespace {

TEST(ShippedTableHead, EightRowsAndAHeadDrawingThatReads) {
    stuDmTableHead head;
    ASSERT_EQ(ReadTableHeadFiles(head), 1);
    EXPECT_EQ(head.dHeadValue, 30);
    ASSERT_EQ(head.vecRows.size(), 8u);
    EXPECT_EQ(head.vecRows.front().strName, CString(L"道路桩号"));
    EXPECT_EQ(head.vecRows.back().strName, CString(L"自然标高"));

    // The head drawing: its rows' names, bottom up, each row 10 mm high.
    AcDbDatabase drawing(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    ASSERT_EQ(drawing.readDwgFile(head.strDwgFile), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTableRecord> space(drawing.modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(space.openStatus(), Acad::eOk);
    std::vector<std::pair<double, CString>> texts;
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(space->newIterator(it), Acad::eOk);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* text = AcDbText::cast(entity)) texts.emplace_back(text->alignmentPoint().y, text->textString());
        entity->close();
    }
    delete it;
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(texts.size(), head.vecRows.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].second, head.vecRows[i].strName);
        EXPECT_DOUBLE_EQ(texts[i].first, 10.0 * static_cast<double>(i) + 5);
    }
}

}  // namespace
