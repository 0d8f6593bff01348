// The text-layer dialog driven by answer lines, as "qvgetlayer" runs it.

#include "CoreDialogsFixture.h"
#include "TmwzyxDlg.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// One run of the dialog: the strings put in m_arrStrings, the answer lines queued on io, the
// DoModal result and the m_strLayer expected after it.
struct Case {
    std::vector<const wchar_t*> offered;
    std::vector<const wchar_t*> lines;
    INT_PTR result;
    const wchar_t* chosen;
};

// The list is sorted and its first item preselected, so OK alone chooses A. A line naming the
// control, as Layers or as 1001, picks an item before OK. Cancel, ^C or running out of lines gives
// IDCANCEL with nothing chosen.
TEST_F(CoreDialogTest, TextLayerDialogChoosesOneOfTheOfferedStrings) {
    const Case cases[] = {
        {{L"B", L"A", L"C"}, {L"OK"}, IDOK, L"A"},                  // the first of the sorted list is selected
        {{L"B", L"A", L"C"}, {L""}, IDOK, L"A"},                    // Enter takes the default button
        {{L"B", L"A", L"C"}, {L"Layers=C", L"OK"}, IDOK, L"C"},
        {{L"图层1", L"0"}, {L"1001=图层1", L"OK"}, IDOK, L"图层1"},
        {{L"B", L"A", L"C"}, {L"Layers=C", L"CANCEL"}, IDCANCEL, L""},
        {{L"B", L"A"}, {L"^C"}, IDCANCEL, L""},
        {{L"B", L"A"}, {}, IDCANCEL, L""},                          // end of input
        {{}, {L"OK"}, IDCANCEL, L""},                               // nothing offered, nothing chosen
    };
    for (const Case& c : cases) {
        CTmwzyxDlg dlg;
        for (const wchar_t* s : c.offered) dlg.m_arrStrings.Add(s);
        for (const wchar_t* line : c.lines) io.push(line);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.lines.size();
        EXPECT_EQ(dlg.m_strLayer, CString(c.chosen)) << c.chosen;
        // Each case must use all its lines, or the leftovers would be read by the next dialog in
        // the loop.
        EXPECT_EQ(io.pending(), 0u);
    }
    EXPECT_THAT(io.output(), Not(HasSubstr(L"No control")));
}

TEST_F(CoreDialogTest, TextLayerDialogShowsSortedStringsWithTheFirstSelected) {
    // A terminal queue of its own replaces the fixture's io here, so the drawn dialog can be read
    // from its output.
    cadhost::QueueUiIo terminal({L"CANCEL"}, true);
    cadhost::ScopedUiIo atTerminal(terminal);
    CTmwzyxDlg dlg(CWnd::FromHandle(nullptr));
    for (const wchar_t* s : {L"B", L"A", L"C"}) dlg.m_arrStrings.Add(s);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_THAT(terminal.output(), HasSubstr(L"[选择文本转换到的图层]"));
    EXPECT_THAT(terminal.output(), HasSubstr(L">A< | B | C"));
    EXPECT_THAT(terminal.output(), HasSubstr(L"确　定"));
    EXPECT_THAT(terminal.output(), HasSubstr(L"取　消"));
}

}  // namespace
