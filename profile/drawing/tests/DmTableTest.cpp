// The data table: head block, row boundaries and the cells of each row kind.

#include "DmTable.h"

#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbLine.h"
#include "CommandLineOutput.h"
#include "ScratchFiles.h"
#include "DmGx.h"
#include "DmPipeWell.h"
#include "DrawnProfileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const double none = kDmNoValue;

// One pipeline over five nodes (chainage 0, 40, 70, 100, 250): three
// trenches "QG φ100" (0.7 m deep), then a duct bank falling from 8.0 to 7.0
// (0.4 m section). Natural ground 10 at 0, 11 at 100, 12.5 at 250; road
// chainage 1000 more than the profile's. Node 1 is shallow well number 7.
class DmTableTest : public DrawnProfileTest {
protected:
    void SetUp() override {
        std::vector<CDmJd> nodes(5);
        const double zh[] = {0, 40, 70, 100, 250};
        for (int i = 0; i < 5; ++i) {
            nodes[i].dZh = zh[i];
            nodes[i].pEnt->SetZh(1000 + zh[i]);
            nodes[i].strWellName = L"检查井";
            nodes[i].pEnt->SetBh(-999999999);  // no number
        }
        nodes[1].pEnt->SetBh(7);
        nodes[1].strWellName = L"浅井";
        nodes[3].pEnt->SetDownbg(8.0);
        nodes[4].pEnt->SetUpbg(7.0);

        std::vector<CDmGd> segments(4);
        for (int i = 0; i < 3; ++i) {
            CVemkQg trench;
            trench.SetGg(L"QG \u03C6100");
            trench.SetLong(zh[i + 1] - zh[i] + 0.2);
            segments[i].SetEnt(trench);
            segments[i].nXlType = 1;
            segments[i].stuXlCompute.dParam3 = 0.9;
            segments[i].stuXlCompute.dParam4 = 0.7;
        }
        CVemkPg ductBank;
        ductBank.SetGg(L"PG-4x4");
        ductBank.SetLong(151);
        segments[3].SetEnt(ductBank);
        segments[3].nXlType = 2;
        segments[3].stuXlCompute.dParam4 = 0.4;
        segments[3].dPipeSize = 400;
        p.data.vecGx.emplace_back(segments, nodes);

        p.data.vecNatureCalc = {{0, 10}, {100, 11}, {250, 12.5}};
        p.data.setNature.vecLines = {p.data.vecNatureCalc};
        ASSERT_TRUE(p.Place());
    }

    CDmJd* node(int i) { return &p.data.vecGx[0].vecJd[i]; }
    CDmGd* segment(int i) { return &p.data.vecGx[0].vecGd[i]; }

    // A 10 mm row at the table's corner.
    std::unique_ptr<CTableContentEnt> row(const wchar_t* name, const std::vector<stuDmCellPos>& positions = {}) {
        std::unique_ptr<CTableContentEnt> cell = CreateTableContentEnt(name);
        EXPECT_TRUE(cell);
        if (!cell) return cell;
        stuDmTableHeadRow headRow;
        headRow.strName = headRow.strCode = name;
        headRow.dHeight = 10;
        cell->SetRow(p.drawn().ptInsert, headRow, positions);
        return cell;
    }
    double rowMiddle() { return p.drawn().ptInsert.y + 5; }
    stuDmCellPos stake(double zh) {
        stuDmCellPos at;
        at.dZh = zh;
        at.ptText = AcGePoint3d(p.calc().ZhToX(zh), rowMiddle(), 0);
        return at;
    }
    stuDmCellPos nodePos(int i) {
        stuDmCellPos at = stake(node(i)->dZh);
        at.pJd = node(i);
        at.isStake = 0;
        return at;
    }
    CString elev(double value) { return GetDmCtData()->GetDimStyle()->FormatElev(value); }
    static std::wstring str(const CString& text) { return static_cast<LPCTSTR>(text); }
};

TEST_F(DmTableTest, FactoryKnowsTheRowNamesExactly) {
    struct Case {
        const wchar_t* name;
        const std::type_info* type;
    };
    const Case kCases[] = {
        {L"平面距离", &typeid(CPMDis)},          {L"管径", &typeid(CDmGdDn)},
        {L"节点编号", &typeid(CJdbh)},           {L"道路桩号", &typeid(CDmDLZH)},
        {L"设计标高", &typeid(CDesignElevEnt)},  {L"设计管内底标高", &typeid(CGuanNeiDiBiaoGao)},
        {L"挖深", &typeid(CGdWaShen)},           {L"填高挖深", nullptr},
        {L"挖深 ", nullptr},                     {L"自然标高", nullptr},
        {L"", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        std::unique_ptr<CTableContentEnt> cell = CreateTableContentEnt(c.name);
        if (!c.type) {
            EXPECT_FALSE(cell);
            continue;
        }
        ASSERT_TRUE(cell);
        EXPECT_EQ(typeid(*cell), *c.type);
        EXPECT_EQ(cell->listFlag, 1);
        EXPECT_EQ(cell->addToList, 0);
    }
    EXPECT_EQ(CreateTableHead()->addToList, 0);
    EXPECT_EQ(CreateTableLine()->addToList, 0);
}

TEST_F(DmTableTest, SetRowCopiesTheRecordAndPositions) {
    stuDmTableHeadRow headRow;
    headRow.nFlag = 3;
    headRow.strName = L"挖深";
    headRow.strCode = L"W";
    headRow.dHeight = 12;
    std::unique_ptr<CTableContentEnt> cell = CreateTableContentEnt(L"挖深");
    EXPECT_EQ(cell->dRowHeight2, -999999999);
    cell->SetRow(AcGePoint3d(1, 2, 0), headRow, {stake(20), nodePos(1)});
    EXPECT_EQ(cell->ptRowBase, AcGePoint3d(1, 2, 0));
    EXPECT_EQ(cell->dRowHeight, 12);
    EXPECT_EQ(cell->dRowHeight2, 12);
    EXPECT_EQ(cell->nRowFlag, 3);
    EXPECT_EQ(str(cell->strRowCode), L"W");
    const std::vector<stuDmCellPos> copy = cell->GetCellPositions();
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].pJd, node(1));
    EXPECT_EQ(copy[1].isStake, 0);
}

TEST_F(DmTableTest, PipeSizeSpansRunsOfOneSpecificationWithTheDiameterSign) {
    EXPECT_EQ(row(L"管径")->Draw(), 1);
    const std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, L"QG %%c100");  // three trenches, one text
    EXPECT_DOUBLE_EQ(t[0].x, (p.calc().ZhToX(0) + p.calc().ZhToX(100)) / 2);
    EXPECT_DOUBLE_EQ(t[0].y, rowMiddle());
    EXPECT_EQ(t[1].text, L"PG-4x4");
    EXPECT_EQ(polylines().size(), 4u);  // a tick at each end of each run
    EXPECT_EQ(list.GetIds().size(), 6u);
}

TEST_F(DmTableTest, PlanDistanceGivesTrenchLengthsAndTheDuctBankSlope) {
    struct Case {
        const char* what;
        double down, up;
        double firstY;  // of the slope mark's first vertex, from the row's middle
    };
    const Case kCases[] = {
        {"falling", 8.0, 7.0, -5},
        {"level counts as falling", 8.0, 8.0, -5},
        {"rising", 7.0, 8.0, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        node(3)->pEnt->SetDownbg(c.down);
        node(4)->pEnt->SetUpbg(c.up);
        EXPECT_EQ(row(L"平面距离")->Draw(), 1);
        std::vector<std::wstring> strings = textStrings();
        std::sort(strings.begin(), strings.end());
        // The duct bank's whole length; the slope over it.
        CString slope = GetDmCtData()->GetDimStyle()->FormatSlope(std::fabs(c.down - c.up) / 151);
        std::vector<std::wstring> expected = {L"151.0", L"30.2", L"30.2", L"40.2", str(slope)};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(strings, expected);
        const std::vector<std::vector<AcGePoint2d>> lines = polylines();
        ASSERT_EQ(lines.size(), 7u);  // two ticks per trench, the slope mark
        EXPECT_DOUBLE_EQ(lines[6][0].x, p.calc().ZhToX(100));
        EXPECT_DOUBLE_EQ(lines[6][0].y, rowMiddle() + c.firstY);
        clearModelSpace();
    }
}

TEST_F(DmTableTest, NodeNumbersWithAndWithoutNumber) {
    EXPECT_EQ(row(L"节点编号")->Draw(), 1);
    const std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, L"检查井");
    EXPECT_EQ(t[1].text, L"7#浅井");
    EXPECT_DOUBLE_EQ(t[1].x, p.calc().ZhToX(40));
    EXPECT_DOUBLE_EQ(t[1].y, rowMiddle());
    EXPECT_EQ(node(1)->GetBhStr(), L"7");
    EXPECT_TRUE(node(0)->GetBhStr().IsEmpty());
}

TEST_F(DmTableTest, RoadChainageAndDesignElevationTicks) {
    EXPECT_EQ(row(L"道路桩号", {nodePos(0), stake(20), nodePos(4)})->Draw(), 1);
    std::vector<Text> t = texts();
    ASSERT_EQ(t.size(), 3u);
    const CDmDimStyle& formats = *GetDmCtData()->GetDimStyle();
    EXPECT_EQ(t[0].text, str(formats.FormatZh(1000)));
    EXPECT_EQ(t[1].text, str(formats.FormatZh(1020)));
    EXPECT_GT(t[0].x, p.calc().ZhToX(0));   // the first right of its tick
    EXPECT_LT(t[1].x, p.calc().ZhToX(20));  // the others left
    EXPECT_EQ(polylines().size(), 3u);
    clearModelSpace();

    // A stake without design ground keeps its tick; a node shows its well's elevation.
    node(1)->pEnt->SetSjbg(12.345);
    EXPECT_EQ(row(L"设计标高", {stake(20), nodePos(1)})->Draw(), 1);
    t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, L"12.345");
    EXPECT_EQ(polylines().size(), 2u);
}

TEST_F(DmTableTest, PipeBottomsAtTheStartAnInnerNodeAndTheEnd) {
    const CString pipe = elev(10.4 - 0.7);       // ground at 40 less the trench depth
    const CString well = elev(10.4 - 0.7 - 0.2);  // less the default sump
    struct Case {
        const char* what;
        double drawnStart;
        int node;
        std::vector<std::wstring> texts;  // the tick's, then the other side's
    };
    const Case kCases[] = {
        {"inner node", 0, 1, {str(pipe), L"(管底: " + str(pipe) + L" )", L"(井底: " + str(well) + L" )"}},
        {"drawn start: the leaving pipe alone", 40, 1, {str(pipe), L"(井底: " + str(well) + L" )"}},
        {"last node", 0, 4, {str(elev(7.0 - 0.4)), L"(井底: " + str(elev(7.0 - 0.4 - 0.2)) + L" )"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        stuDmDrawData drawn = p.drawn();
        drawn.dStartZh = c.drawnStart;
        GetDmCtData()->SetDrawData(drawn);
        // Position index 1: the tick's text stands left of it, the others right.
        EXPECT_EQ(row(L"设计管内底标高", {stake(20), nodePos(c.node)})->Draw(), 1);
        std::vector<Text> t = texts();
        ASSERT_EQ(t.size(), c.texts.size() + 1);
        const double x = p.calc().ZhToX(node(c.node)->dZh);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(t[i + 1].text, c.texts[i]);
            EXPECT_EQ(t[i + 1].x < x, i == 0);
        }
        // The well bottom stands beyond the pipe bottom when both are written.
        if (c.texts.size() == 3) {
            EXPECT_GT(t[3].x, t[2].x);
        }
        clearModelSpace();
    }
}

// Where a trench meets a duct bank at node 3 (chainage 100), the well's
// "(管底: …)" is one value, the lower pipe's, in the invert row as under the
// well, whichever of the two pipes lies lower. The trench's bottom there is
// the ground 11 less its 0.7; the duct bank's, its stored top less 0.4.
TEST_F(DmTableTest, AWellShowsOnePipeBottomInTheRowAsUnderTheWell) {
    struct Case {
        const char* what;
        double ductTop;
        double lower;
    };
    const Case kCases[] = {
        {"the leaving duct bank lower", 8.0, 7.6},
        {"the arriving trench lower (a temporary crossing above it)", 11.15, 10.3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        node(3)->pEnt->SetDownbg(c.ductTop);
        const std::wstring expected = L"(管底: " + str(elev(c.lower)) + L" )";
        std::unique_ptr<CDmNormalWellEnt> well = CreateNormalWellEnt();
        well->SetJd(node(3));
        EXPECT_EQ(well->Draw(), 1);
        EXPECT_EQ(row(L"设计管内底标高", {nodePos(3)})->Draw(), 1);
        std::vector<std::wstring> bottoms;
        for (const Text& t : texts())
            if (t.text.rfind(L"(管底:", 0) == 0) bottoms.push_back(t.text);
        EXPECT_EQ(bottoms, (std::vector<std::wstring>{expected, expected}));
        clearModelSpace();
    }
}

TEST_F(DmTableTest, DepthsOnlyWhenKnownAndNotNegative) {
    struct Case {
        const char* what;
        double depth;  // the trench's third computation value: its bottom below ground
        const wchar_t* text;     // null: nothing at all
    };
    const Case kCases[] = {
        {"zero", 0, L"0.00"},
        {"positive", 0.9, L"0.90"},
        {"negative", -0.5, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        segment(0)->stuXlCompute.dParam3 = c.depth;
        EXPECT_EQ(row(L"挖深", {stake(20), stake(400)})->Draw(), 1);  // 400 lies beyond the pipeline
        const std::vector<Text> t = texts();
        if (!c.text) {
            EXPECT_TRUE(modelSpace().empty());
            continue;
        }
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].text, c.text);
        EXPECT_EQ(polylines().size(), 1u);
        clearModelSpace();
    }
}

TEST_F(DmTableTest, CellsWithoutPipelinesDrawNothing) {
    p.data.vecGx.clear();
    for (const wchar_t* name : {L"平面距离", L"管径", L"节点编号"}) EXPECT_EQ(row(name)->Draw(), 1);
    EXPECT_TRUE(modelSpace().empty());
}

TEST_F(DmTableTest, HeadBlocksTakeTheNextFreeNameAtTheRulersEdge) {
    stuDmTableHead head;
    head.dHeadValue = 30;
    head.strDwgFile = GetDmInstallDir() + L"user\\DMTT.DWG";
    GetDmCtData()->SetTableHead(head);
    std::unique_ptr<CTableHead> element = CreateTableHead();
    EXPECT_EQ(str(element->GetFreeBlockName()), L"qvgx_gszdtablehead0");
    ASSERT_EQ(element->Insert(), 1);
    EXPECT_EQ(str(element->GetFreeBlockName()), L"qvgx_gszdtablehead1");
    ASSERT_EQ(element->Insert(), 1);

    std::vector<std::wstring> names;
    for (const AcDbObjectId& id : modelSpace()) {
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        ASSERT_EQ(ref.openStatus(), Acad::eOk);
        // The head's right edge meets the ruler's: one ruler step left of the table.
        EXPECT_EQ(ref->position(), AcGePoint3d(1000 - p.drawn().dStepDrawn - 30, 2000, 0));
        EXPECT_EQ(ref->scaleFactors().sx, 1.0);
        AcDbObjectPointer<AcDbBlockTableRecord> block(ref->blockTableRecord(), AcDb::kForRead);
        const ACHAR* name = nullptr;
        block->getName(name);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"qvgx_gszdtablehead0", L"qvgx_gszdtablehead1"}));
    EXPECT_TRUE(list.GetIds().empty());
}

TEST_F(DmTableTest, MissingHeadDrawingIsReported) {
    stuDmTableHead head;
    head.strDwgFile = GetDmInstallDir() + L"user\\NOHEAD.DWG";
    GetDmCtData()->SetTableHead(head);
    cadhost::CapturedOutput out;
    EXPECT_EQ(CreateTableHead()->Insert(), 0);
    EXPECT_NE(out.text().find("没有,绘表头失败"), std::string::npos);
    EXPECT_TRUE(modelSpace().empty());
}

// A head drawing that would make a number that is not finite is not
// inserted, with why: the drawing could not be saved with it (a dimension
// too long to measure, whose lines are drawn as it is read).
TEST_F(DmTableTest, HeadDrawingThatCannotBeUsedIsReported) {
    ScratchFiles files;
    stuDmTableHead head;
    head.strDwgFile = files.write("head.dxf", L"0\nSECTION\n2\nENTITIES\n0\nDIMENSION\n8\n0\n100\nAcDbDimension\n10\n0\n"
                                              L"20\n1\n11\n0\n21\n2\n70\n1\n100\nAcDbAlignedDimension\n13\n-1e308\n"
                                              L"23\n0\n14\n1e308\n24\n0\n0\nENDSEC\n0\nEOF\n");
    head.strDwgFile.Replace(L"head.dxf", L"head.DWG");
    GetDmCtData()->SetTableHead(head);
    cadhost::CapturedOutput out;
    EXPECT_EQ(CreateTableHead()->Insert(), 0);
    const std::string folder = cadhost::wideToUtf8(static_cast<LPCTSTR>(files.path("")));
    EXPECT_EQ(out.text().rfind("表头块文件" + folder + "head.dxf不能使用(", 0), 0u) << out.text();
    EXPECT_NE(out.text().find("not finite"), std::string::npos) << out.text();
    EXPECT_TRUE(modelSpace().empty());
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->saveAs(files.path("saved.dxf")), Acad::eOk);
}

TEST_F(DmTableTest, TableLinesAreLinesNotRecorded) {
    EXPECT_EQ(CreateTableLine()->DrawLine(AcGePoint3d(0, 1, 0), AcGePoint3d(5, 1, 0)), 1);
    const std::vector<AcDbObjectId> ids = modelSpace();
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<AcDbLine> line(ids[0], AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(5, 1, 0));
    EXPECT_TRUE(list.GetIds().empty());
}

}  // namespace
