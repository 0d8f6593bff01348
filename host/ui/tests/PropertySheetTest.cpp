// A property sheet inside a dialog: pages made on first activation, tabs
// clicked by script lines, the controls of the shown page reached by the
// driver, and the string resources that title sheets and pages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AfxDlgs.h"
#include "DialogTemplate.h"
#include "UiIo.h"

using ::testing::HasSubstr;

namespace {

// Ids shared by the resource registrations below and the dialog and page constructors: the
// holder's template, the two page templates, and the two strings for the sheet caption and the
// second page's tab title.
enum : UINT { kHolderId = 600, kFirstId = 601, kSecondId = 602, kSheetCaption = 603, kSecondTitle = 604 };

HINSTANCE sheetResources() {
    // The lambda runs only on the first call, through a function-local static. Every fixture that
    // installs this handle therefore sees the same registered templates and strings.
    static HINSTANCE res = [] {
        HINSTANCE h = cadhost::newResourceHandle(L"SheetTest");
        using namespace cadhost::dlg;
        // The holder template has only OK and Cancel. The property sheet is placed into it at run
        // time by CHolderDlg::OnInitDialog.
        cadhost::registerDialogTemplate(h, {kHolderId, L"Holder", L"宋体", 9, 0, 0, 200, 140, cadhost::kModalDialogStyle,
                                            {
                                                defPushButton(L"OK", IDOK, 90, 120, 50, 14),
                                                pushButton(L"Cancel", IDCANCEL, 145, 120, 50, 14),
                                            }});
        // The edit 101 is given the name Width, so script lines reach it as "Width=…" and the
        // printed form lists it under that name rather than its id.
        cadhost::registerDialogTemplate(h, {kFirstId, L"First", L"宋体", 9, 0, 0, 190, 100, cadhost::kChildDialogStyle,
                                            {
                                                label(L"Width:", IDC_STATIC, 6, 6, 40, 8),
                                                edit(101, 50, 4, 60, 12).named(L"Width"),
                                            }});
        // The caption here is not what the tab shows: CSecondPage passes kSecondTitle, and the
        // test expects "Second". Edit 102 is disabled, so a script line aimed at it is refused
        // with "102 is disabled."
        cadhost::registerDialogTemplate(h, {kSecondId, L"ignored", L"宋体", 9, 0, 0, 150, 60, cadhost::kChildDialogStyle,
                                            {
                                                edit(101, 50, 4, 60, 12),
                                                edit(102, 50, 20, 60, 12, ES_AUTOHSCROLL | WS_DISABLED),
                                            }});
        cadhost::registerStringResource(h, kSheetCaption, L"Settings");
        cadhost::registerStringResource(h, kSecondTitle, L"Second");
        return h;
    }();
    return res;
}

// Both pages append to one Log by reference, so a test can check the interleaved order of their
// init, show and apply events.
struct Log {
    std::vector<std::wstring> events;
};

class CFirstPage : public CPropertyPage {
public:
    // Only the template id is passed, so the tab title comes from the template caption; the test
    // expects "First".
    explicit CFirstPage(Log& log) : CPropertyPage(kFirstId), m_log(log) {}
    double width = 1.5;
    BOOL OnInitDialog() override {
        m_log.events.push_back(L"init first");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        m_log.events.push_back(L"show first");
        return CPropertyPage::OnSetActive();
    }
    // A negative width cannot be left.
    BOOL OnKillActive() override { return CPropertyPage::OnKillActive() && width >= 0; }
    // The sheet never calls this; CHolderDlg::OnOK calls it directly. It reads the edit back into
    // width and reports whether that exchange succeeded.
    BOOL OnApply() override {
        m_log.events.push_back(L"apply first");
        return UpdateData(TRUE);
    }

protected:
    // Control 101 is the edit named Width; its text is exchanged with width as a double.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 101, width); }

private:
    Log& m_log;
};

class CSecondPage : public CPropertyPage {
public:
    // The second argument is a string resource id used as the tab title in place of the template
    // caption.
    explicit CSecondPage(Log& log) : CPropertyPage(kSecondId, kSecondTitle), m_log(log) {}
    int count = 3;
    BOOL OnInitDialog() override {
        m_log.events.push_back(L"init second");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        m_log.events.push_back(L"show second");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        m_log.events.push_back(L"apply second");
        // A count of zero or below refuses the apply. In the third test, "101=0" then OK keeps the
        // dialog open, and "101=2" then OK closes it.
        return UpdateData(TRUE) && count > 0;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 101, count); }

private:
    Log& m_log;
};

class CHolderDlg : public CDialog {
public:
    CHolderDlg() : CDialog(kHolderId), m_sheet(kSheetCaption), first(log), second(log) {}
    // log is declared before the pages because members are built in declaration order, and each
    // page takes a reference to it in its constructor.
    Log log;
    CPropertySheet m_sheet;
    CFirstPage first;
    CSecondPage second;
    // Stays -1 unless OnOK runs, as on Cancel. Otherwise it holds the tab shown at the last OK,
    // even an OK that did not close the dialog.
    int activeAtEnd = -1;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Pages are added before Create so the sheet is built with both tabs, as a child of the
        // already-initialised holder.
        m_sheet.AddPage(&first);
        m_sheet.AddPage(&second);
        m_sheet.Create(this);
        return TRUE;
    }
    // The second page is confirmed first, as the profile settings do.
    void OnOK() override {
        // Recorded before the applies, so a refused OK still overwrites it. The value seen after
        // DoModal is from the last OK pressed.
        activeAtEnd = m_sheet.GetActiveIndex();
        // Short-circuit order: when the second page refuses, the first is never applied. Returning
        // without CDialog::OnOK leaves the dialog open so the script reads on.
        if (!second.OnApply() || !first.OnApply()) return;
        CDialog::OnOK();
    }
};

// The constructor makes the test resources current and the destructor puts the previous handle
// back. Templates and strings are looked up through the current handle, and other tests must not
// be left with it.
struct PropertySheetTest : ::testing::Test {
    PropertySheetTest() {
        previous = cadhost::currentResourceHandle();
        cadhost::setCurrentResourceHandle(sheetResources());
    }
    ~PropertySheetTest() override { cadhost::setCurrentResourceHandle(previous); }
    HINSTANCE previous;
};

TEST_F(PropertySheetTest, TabsChangePagesAndLinesReachTheShownPage) {
    // Trace: Width=2.5 on the first page; TAB Second creates and shows the second page; 101=7
    // fills its count; TAB First returns; Width=6 overwrites. OK applies second then first, giving
    // count 7, width 6 and active index 0.
    cadhost::QueueUiIo io({L"Width=2.5", L"TAB Second", L"101=7", L"TAB First", L"Width=6", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CHolderDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(io.pending(), 0u);
    EXPECT_EQ(dlg.m_sheet.GetCaption(), CString(L"Settings"));
    EXPECT_EQ(dlg.m_sheet.GetPageCount(), 2);
    EXPECT_EQ(dlg.activeAtEnd, 0);
    EXPECT_DOUBLE_EQ(dlg.first.width, 6);
    EXPECT_EQ(dlg.second.count, 7);
    EXPECT_EQ(dlg.first.GetTitle(), CString(L"First"));
    EXPECT_EQ(dlg.second.GetTitle(), CString(L"Second"));
    // Pages are made when first shown; the first is loaded again when it comes back.
    EXPECT_THAT(dlg.log.events, ::testing::ElementsAre(L"init first", L"show first", L"init second", L"show second",
                                                       L"show first", L"apply second", L"apply first"));
    // Built without the second argument and with no refused line, the io writes nothing at all.
    EXPECT_EQ(io.output(), L"");
}

// Only the shown page's controls are reached: a line for another page's
// control is refused, which ends a script's dialog there.
TEST_F(PropertySheetTest, LinesForControlsOutOfReachAreRefused) {
    // Each case is a script and the single message its last line must be refused with.
    const struct {
        std::deque<std::wstring> lines;
        const wchar_t* problem;
    } kCases[] = {
        {{L"102=9"}, L"No control 102 in this dialog."},  // on the second page, not shown
        {{L"TAB Second", L"102=9"}, L"102 is disabled."},
        {{L"TAB Second", L"Width=4"}, L"No control Width in this dialog."},  // the first page is hidden
        {{L"TAB Nothing"}, L"No tab Nothing in this dialog."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.problem);
        cadhost::QueueUiIo io(c.lines);
        // An OK follows every script, but the refusal ends the dialog first, so exactly that line
        // is left unread.
        io.push(L"OK");
        cadhost::ScopedUiIo scope(io);
        CHolderDlg dlg;
        // A refused line closes the dialog as if cancelled, never with IDOK.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(io.output(), std::wstring(c.problem) + L"\n");
        EXPECT_EQ(io.refused(), c.problem);
        EXPECT_EQ(io.pending(), 1u);
    }
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftStaysAndTheHolderDecidesOnOk) {
    // Width is still there after the refused click: the first page stayed.
    cadhost::QueueUiIo io({L"Width=-1", L"TAB Second", L"Width=1", L"TAB Second", L"101=0", L"OK", L"101=2", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CHolderDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(io.output(), L"");
    // Neither the refused tab click nor the refused OK is a script refusal. Output stays empty and
    // the following lines still run.
    EXPECT_EQ(dlg.second.count, 2);
    EXPECT_DOUBLE_EQ(dlg.first.width, 1);
    // Trace: Width=-1, then TAB Second is refused by OnKillActive, so "Width=1" still reaches the
    // first page. The second TAB Second succeeds. "101=0" makes OK fail in the second page's
    // apply, then "101=2" and OK close the dialog with tab 1 shown.
    EXPECT_EQ(dlg.activeAtEnd, 1);
}

TEST_F(PropertySheetTest, TheFormShowsTheTabsAndTheShownPage) {
    // The true argument makes the io print the holder's form and a prompt before each line it
    // hands out, so two forms appear: before TAB Second and before CANCEL.
    cadhost::QueueUiIo io({L"TAB Second", L"CANCEL"}, true);
    cadhost::ScopedUiIo scope(io);
    CHolderDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The four are init and show for each page; CANCEL never reaches OnOK, so no apply is logged.
    EXPECT_EQ(dlg.log.events.size(), 4u);  // Cancel confirms no page
    // Only the holder's own buttons head each form; the sheet adds a tabs row marking the shown
    // tab with > <, then lists the shown page's controls. The label has no name, so it shows as
    // "-".
    const std::wstring head = L"\n[Holder]\n  1            button   OK\n  2            button   Cancel\n";
    const std::wstring prompt = L"NAME=VALUE, a button's NAME, OK or CANCEL: ";
    EXPECT_EQ(io.output(), head + L"  TAB          tabs     >First< | Second\n  -            label    Width:\n"
                                  L"  Width        edit     \"1.5\"\n" + prompt +
                               head + L"  TAB          tabs     First | >Second<\n  101          edit     \"3\"\n"
                                  L"  102          edit     \"\"  (disabled)\n" + prompt);
}

// CString::LoadString looks only in the current resources, so while own is not current it fails
// and leaves the text unchanged. The raw LoadString fills a 3-character buffer with two characters
// plus a terminator and returns 2. An unregistered id returns 0.
TEST(StringResources, LoadedFromTheCurrentResourcesAndCutToTheBuffer) {
    HINSTANCE own = cadhost::newResourceHandle(L"StringTest");
    cadhost::registerStringResource(own, 700, L"断面设置");
    CString text = L"kept";
    EXPECT_FALSE(text.LoadString(700));  // not current
    EXPECT_EQ(text, CString(L"kept"));
    wchar_t buffer[3] = {L'x', L'x', L'x'};
    EXPECT_EQ(LoadString(own, 700, buffer, 3), 2);
    EXPECT_EQ(std::wstring(buffer), L"断面");
    EXPECT_EQ(LoadString(own, 701, buffer, 3), 0);
    const HINSTANCE previous = cadhost::currentResourceHandle();
    cadhost::setCurrentResourceHandle(own);
    EXPECT_TRUE(text.LoadString(700));
    cadhost::setCurrentResourceHandle(previous);
    EXPECT_EQ(text, CString(L"断面设置"));
}

}  // namespace
