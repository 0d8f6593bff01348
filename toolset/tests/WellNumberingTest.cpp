// Well numbers: the next number of a type, one well at a time with its
// duplicate check, the network numbered from a start well, and the dialog of
// start numbers.

#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "plugin/ToolsetResources.h"
#include "wells/WellNumbering.h"
#include "wells/WellStartNumberDlg.h"

#include "HostServices.h"
#include "ResourceScope.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class WellNumberingTest : public ToolsetTest {
protected:
    WellNumberingTest() { WellNumberingMode() = 1; }
};

TEST_F(WellNumberingTest, TheNextNumberIsAboveTheGreatestOrTheFirstGap) {
    struct Case {
        std::vector<int> numbers;
        bool fromMaximum;
        int next;
    } const kCases[] = {
        {{1, 2, 5}, true, 6}, {{1, 2, 5}, false, 3}, {{}, true, 1}, {{}, false, 1}, {{2, 3}, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers) + (c.fromMaximum ? " max" : " gap"));
        newDrawing();
        AcDbObjectIdArray wells;
        for (size_t i = 0; i < c.numbers.size(); ++i)
            wells.append(addWell(at(10.0 * i, 0), L"QjWell", Vemk::QjWell, c.numbers[i]));
        wells.append(addWell(at(0, 30), L"QjWell", Vemk::QjWell, kNoNumber));
        AcArray<int> used;
        int next = 0;
        CollectWellNumbers(wells, used, next, c.fromMaximum);
        EXPECT_EQ(used.length(), static_cast<int>(c.numbers.size()));
        EXPECT_EQ(next, c.next);
    }
}

TEST_F(WellNumberingTest, OneByOneOffersTheNextNumberAndRefusesADuplicate) {
    addWell(at(0, 0), L"QjWell", Vemk::QjWell, 1);
    addWell(at(10, 0), L"QjWell", Vemk::QjWell, 2);
    addWell(at(20, 0), L"QjWell", Vemk::QjWell, 5);
    const AcDbObjectId three = addWell(at(30, 0), L"QjWell", Vemk::QjWell, 3);
    const AcDbObjectId fresh = addWell(at(40, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId otherType = addWell(at(50, 0), L"TkWell", Vemk::TkWell, 9);
    // Enter takes the default: one by one on the first run, then 6 for the
    // fresh well; the well numbered 3 is offered 3, which only flags it, and
    // 2, which is taken.
    answer({L"", L"40,0", L"", L"30,0", L"", L"30,0", L"2", L""});
    QGNumberWell();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"选择编号方式[自动编号(Z)/逐个编号(S)]<逐个编号>")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"输入井的编号 <6>")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"输入井的编号 <3>")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"\n坐标(10.000,0.000)位置处的井与输入的编号重复。")));
    EXPECT_EQ(numberOf(fresh), 6);
    EXPECT_EQ(numberOf(three), 3);
    EXPECT_EQ(numberOf(otherType), 9);
}

TEST_F(WellNumberingTest, TheNetworkIsNumberedByDistanceFromTheStartAfterTheWellsOutside) {
    const AcDbObjectId start = addWell(at(0, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId far = addWell(at(40, 0), L"QjWell", Vemk::QjWell, 1);
    const AcDbObjectId near = addWell(at(0, 25), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId inspection = addWell(at(40, 25), L"PgJcjWell", Vemk::PgJcjWell, kNoNumber);
    const AcDbObjectId outside = addWell(at(300, 300), L"QjWell", Vemk::QjWell, 7);
    addTrench({at(0, 0), at(40, 0)});
    addTrench({at(0, 0), at(0, 25)});
    addDuctBank({at(0, 25), at(40, 25)}, 10.0, 9.0);

    answer({L"Z", L"0,0", L"OK"});
    QGNumberWell();
    expectAllRead();
    EXPECT_EQ(numberOf(start), 8);
    EXPECT_EQ(numberOf(near), 9);
    EXPECT_EQ(numberOf(far), 10);
    EXPECT_EQ(numberOf(inspection), 1);
    EXPECT_EQ(numberOf(outside), 7);
    EXPECT_EQ(WellNumberingMode(), 0);

    // Automatic numbering is now the default; a start number edited in the
    // dialog, and a cancelled dialog writes nothing.
    answer({L"", L"0,0", L"113:0:1=20", L"OK", L"", L"0,0", L"CANCEL"});
    QGNumberWell();
    QGNumberWell();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"<自动编号>")));
    EXPECT_EQ(numberOf(start), 20);
    EXPECT_EQ(numberOf(far), 22);
}

// A well joined to the start well by two routes (a duct bank laid over a
// trench) is reached twice: it is numbered once, and the numbers of its type
// run on without a gap.
TEST_F(WellNumberingTest, AWellJoinedToTheStartByTwoRoutesIsNumberedOnce) {
    const AcDbObjectId start = addWell(at(0, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId twice = addWell(at(40, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId beyond = addWell(at(80, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    addTrench({at(0, 0), at(40, 0)});
    addDuctBank({at(0, 0), at(40, 0)}, 10.0, 9.9);
    addTrench({at(40, 0), at(80, 0)});
    answer({L"Z", L"0,0", L"OK"});
    QGNumberWell();
    expectAllRead();
    EXPECT_EQ(numberOf(start), 1);
    EXPECT_EQ(numberOf(twice), 2);
    EXPECT_EQ(numberOf(beyond), 3);
}

// The walk goes on through three- and four-way wells as through any other.
TEST_F(WellNumberingTest, TheNetworkIsNumberedThroughJunctionWells) {
    const AcDbObjectId start = addWell(at(0, 0), L"PgJcjWell", Vemk::PgJcjWell, kNoNumber);
    const AcDbObjectId threeWay = addWell(at(40, 0), L"SanTongWell", Vemk::SanTongWell, kNoNumber);
    const AcDbObjectId fourWay = addWell(at(80, 0), L"SiTongWell", Vemk::SiTongWell, kNoNumber);
    const AcDbObjectId end = addWell(at(120, 0), L"PgJcjWell", Vemk::PgJcjWell, kNoNumber);
    addDuctBank({at(0, 0), at(40, 0)}, 10.0, 9.8);
    addDuctBank({at(40, 0), at(80, 0)}, 9.8, 9.6);
    addDuctBank({at(80, 0), at(120, 0)}, 9.6, 9.4);

    answer({L"Z", L"0,0", L"OK"});
    QGNumberWell();
    expectAllRead();
    EXPECT_EQ(numberOf(start), 1);
    EXPECT_EQ(numberOf(threeWay), 1);
    EXPECT_EQ(numberOf(fourWay), 1);
    EXPECT_EQ(numberOf(end), 2);
}

TEST_F(WellNumberingTest, TheStartNumberDialogRefusesWhatIsNoWholePositiveNumber) {
    CStringArray names;
    names.Add(L"浅井");
    names.Add(L"排管检查井");
    CArray<int> numbers;
    numbers.Add(8);
    numbers.Add(3);
    CResourceScope resources(toolset::toolsetResources());
    for (const wchar_t* bad : {L"0", L"-3", L"2.0", L"abc"}) {
        SCOPED_TRACE(utf8(bad));
        answer({std::wstring(L"113:1:1=") + bad, L"OK", L"CANCEL"});
        CWellStartNumberDlg dlg(names, numbers, acedGetAcadFrame());
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << said();
        expectAllRead();
    }
    // The type names are no cells to edit: a script stops there.
    answer({L"113:0:0=泥井", L"OK"});
    {
        CWellStartNumberDlg names0(names, numbers, acedGetAcadFrame());
        EXPECT_EQ(names0.DoModal(), IDCANCEL);
        EXPECT_EQ(cadhost::editorInput().failedText(), L"113:0:0=泥井");
        cadhost::editorInput().clear();
    }
    // Ticking and clearing the box brings back the numbers the dialog opened with.
    answer({L"113:0:1=12", L"114=1", L"114=0", L"113:1:1=4", L"OK"});
    CWellStartNumberDlg dlg(names, numbers, acedGetAcadFrame());
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.startNumbers().GetSize(), 2);
    EXPECT_EQ(dlg.startNumbers()[0], 8);
    EXPECT_EQ(dlg.startNumbers()[1], 4);

    answer({L"114=1", L"OK"});
    CWellStartNumberDlg all(names, numbers, acedGetAcadFrame());
    ASSERT_EQ(all.DoModal(), IDOK);
    EXPECT_EQ(all.startNumbers()[0], 1);
    EXPECT_EQ(all.startNumbers()[1], 1);
}

}  // namespace
