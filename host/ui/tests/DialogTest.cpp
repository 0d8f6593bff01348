// A dialog with every control kind, driven by input lines as a user would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AcUi.h"
#include "DialogDataStore.h"
#include "DialogTemplate.h"
#include "SlideViewer.h"
#include "UiHost.h"
#include "UiIo.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The enum numbers the controls from 101 in order, so IDC_COUNT is 103. The line "103=7" uses that
// number to address the Count edit by id.
constexpr UINT kDialogId = 500;
enum : int {
    IDC_NAME = 101, IDC_WIDTH, IDC_COUNT, IDC_EXISTING, IDC_TRENCH, IDC_DUCT, IDC_CABLE, IDC_LAYERS, IDC_KIND,
    IDC_APPLY, IDC_NOTE, IDC_LOG,
};
constexpr UINT WM_VERDICT = 0x8001;

// Creates the test resource handle once, on the first call, and registers the Route template in
// it. The static keeps later calls from registering it again. The names given with named() are how
// input lines address controls. The three radios form one group: Trench starts it with WS_GROUP,
// and the list box's WS_GROUP starts the next group.
HINSTANCE testResources() {
    static HINSTANCE res = [] {
        HINSTANCE h = cadhost::newResourceHandle(L"UiTest");
        using namespace cadhost::dlg;
        cadhost::registerDialogTemplate(
            h, {kDialogId, L"Route", L"宋体", 9, 0, 0, 160, 200, cadhost::kModalDialogStyle,
                {
                    label(L"Name:", IDC_STATIC, 6, 6, 40, 8),
                    edit(IDC_NAME, 50, 4, 100, 12).named(L"Name"),
                    edit(IDC_WIDTH, 50, 20, 100, 12).named(L"Width"),
                    edit(IDC_COUNT, 50, 36, 100, 12).named(L"Count"),
                    checkBox(L"Existing line", IDC_EXISTING, 6, 52, 80, 10).named(L"Existing"),
                    groupBox(L"Kind", IDC_STATIC, 6, 64, 148, 28),
                    radioButton(L"Trench", IDC_TRENCH, 10, 76, 40, 10, WS_GROUP | WS_TABSTOP).named(L"Trench"),
                    radioButton(L"Duct bank", IDC_DUCT, 55, 76, 40, 10).named(L"Duct"),
                    radioButton(L"Cable", IDC_CABLE, 100, 76, 40, 10).named(L"Cable"),
                    listBox(IDC_LAYERS, 6, 96, 148, 40, LBS_SORT | LBS_NOTIFY | WS_GROUP).named(L"Layers"),
                    comboBox(IDC_KIND, 6, 140, 148, 60).named(L"Material"),
                    label(L"note", IDC_NOTE, 6, 156, 60, 8, SS_NOTIFY).named(L"Note"),
                    edit(IDC_LOG, 70, 156, 84, 12, ES_READONLY | ES_MULTILINE).named(L"Log"),
                    pushButton(L"Apply", IDC_APPLY, 6, 180, 40, 14).named(L"Apply"),
                    defPushButton(L"OK", IDOK, 60, 180, 40, 14),
                    pushButton(L"Cancel", IDCANCEL, 110, 180, 40, 14),
                }});
        return h;
    }();
    return res;
}

// An edit that takes digits and a point only, as validating edits do.
class CDigitsEdit : public CEdit {
public:
    // Counts the EN_CHANGE notifications reflected back to the edit itself.
    int changes = 0;
    // The red brush handed back while the edit is empty. As a member, it lives as long as the
    // control that paints with it.
    CBrush empty{RGB(255, 0, 0)};

protected:
    // Codes below 32 are control keys and pass through. Any other character that is not a digit or
    // a point is refused with a beep and never reaches the edit, so the text stays unchanged.
    void OnChar(UINT ch, UINT repeat, UINT flags) {
        if (ch >= 32 && !(ch >= L'0' && ch <= L'9') && ch != L'.') {
            MessageBeep(0);
            return;
        }
        CEdit::OnChar(ch, repeat, flags);
    }
    // Returning FALSE from an ON_CONTROL_REFLECT_EX handler passes the notification on to the
    // parent too, so OnWidthChange runs for every change counted here.
    BOOL OnChange() {
        ++changes;
        return FALSE;  // the dialog hears of it too
    }
    // Returning null leaves the painting to the default colours while the edit holds text. Only an
    // empty edit gets the red background and brush, which the validation test reads back from the
    // last paint.
    HBRUSH CtlColor(CDC* dc, UINT) {
        if (GetWindowTextLength() > 0) return nullptr;
        dc->SetBkColor(RGB(255, 0, 0));
        return empty;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDigitsEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CRouteDlg : public CAcUiDialog {
public:
    CRouteDlg() : CAcUiDialog(kDialogId, nullptr, testResources()) {}

    // Each member's starting value is loaded into its control when the dialog opens, and is
    // written back only when the dialog ends with OK. A kind of -1 means no radio is selected.
    CString name = L"start";
    double width = 0.7;
    int count = 2;
    int existing = 0;
    int kind = -1;
    CString layer;
    int material = 0;
    CStringArray layers;
    CDigitsEdit widthEdit;
    CAdUiListBox layerList;
    int applied = 0, widthChanges = 0, noteClicks = 0;
    LRESULT lastVerdict = -1;

protected:
    // DDX_Control subclasses the width edit and the list box, so their message maps take part from
    // then on. The other calls move a value into or out of a control, depending on the direction
    // of the exchange.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, IDC_WIDTH, widthEdit);
        DDX_Control(dx, IDC_LAYERS, layerList);
        DDX_Text(dx, IDC_NAME, name);
        DDX_Text(dx, IDC_WIDTH, width);
        DDX_Text(dx, IDC_COUNT, count);
        DDX_Check(dx, IDC_EXISTING, existing);
        // DDX_Radio maps the group that begins at Trench to an index: 0 for Trench, 1 for Duct, 2
        // for Cable, -1 for none.
        DDX_Radio(dx, IDC_TRENCH, kind);
        // On load, DDX_LBString selects the first item that begins with the text. On save, it
        // reads back the text of the selected item.
        DDX_LBString(dx, IDC_LAYERS, layer);
        DDX_CBIndex(dx, IDC_KIND, material);
    }
    // The combo items are added before the base OnInitDialog runs its exchange, so DDX_CBIndex can
    // select index 0 then. The list items are added only afterwards, so the layer must be
    // exchanged again to select one.
    BOOL OnInitDialog() override {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        combo->AddString(L"Copper");
        combo->AddString(L"Aluminium");
        CAcUiDialog::OnInitDialog();
        for (int i = 0; i < layers.GetSize(); ++i) layerList.AddString(layers.GetAt(i));
        DDX_LBStringLoad();
        return TRUE;
    }
    void DDX_LBStringLoad() {
        // A CDataExchange built with FALSE loads members into controls, the same direction as the
        // initial exchange.
        CDataExchange dx(this, FALSE);
        DDX_LBString(&dx, IDC_LAYERS, layer);
    }
    void OnApply() { ++applied; }
    void OnWidthChange() { ++widthChanges; }
    void OnNote() { ++noteClicks; }
    // Answers 3 when the text starts with 9, and 2 otherwise. For empty text the first character
    // is the terminator, so an empty edit also gets 2.
    LRESULT OnVerdict(WPARAM, LPARAM text) {
        lastVerdict = reinterpret_cast<LPCTSTR>(text)[0] == L'9' ? 3 : 2;
        return lastVerdict;
    }
    // Answers TRUE to WM_ACAD_KEEPFOCUS. The host reads that answer back through windowKeepsFocus.
    LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_APPLY, OnApply)
    ON_EN_CHANGE(IDC_WIDTH, OnWidthChange)
    ON_STN_CLICKED(IDC_NOTE, OnNote)
    ON_MESSAGE(WM_VERDICT, OnVerdict)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnKeepFocus)
END_MESSAGE_MAP()

struct DialogTest : ::testing::Test {
    // scope makes io the current input and output for the fixture's life. Members are destroyed in
    // reverse order, so the dialog goes before the scope is removed.
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope{io};
    CRouteDlg dlg;

    // Queues the lines, then gives the dialog three layers before DoModal, so OnInitDialog can
    // fill the sorted list with them.
    INT_PTR run(std::deque<std::wstring> lines) {
        for (auto& l : lines) io.push(std::move(l));
        dlg.layers.Add(L"b-cable");
        dlg.layers.Add(L"B-Cable");
        dlg.layers.Add(L"A");
        return dlg.DoModal();
    }
};

TEST_F(DialogTest, LinesSetControlsAndOkExchangesThemIntoMembers) {
    // A refused character beeps, so any refusal would show as a change in this count.
    int beeps = cadhost::beepCount();
    // Lines address controls by name, matched without regard to case (as width shows), or by id
    // (103). Duct=1 selects the second radio, so kind becomes 1. Apply and Note press the button
    // and click the notifying label.
    EXPECT_EQ(run({L"Name=Kelvo 1", L"width=12.5", L"103=7", L"Existing=1", L"Duct=1", L"Layers=b-cable",
                   L"Material=Aluminium", L"Apply", L"Note", L"OK"}),
              IDOK);
    EXPECT_EQ(dlg.name, L"Kelvo 1");
    EXPECT_DOUBLE_EQ(dlg.width, 12.5);
    EXPECT_EQ(cadhost::beepCount(), beeps);  // every character was taken
    EXPECT_EQ(dlg.count, 7);
    EXPECT_EQ(dlg.existing, 1);
    EXPECT_EQ(dlg.kind, 1);
    EXPECT_EQ(dlg.layer, L"b-cable");
    EXPECT_EQ(dlg.material, 1);
    EXPECT_EQ(dlg.applied, 1);
    EXPECT_EQ(dlg.noteClicks, 1);
    // Each typed character changed the text once; the control and the dialog both heard.
    EXPECT_EQ(dlg.widthEdit.changes, dlg.widthChanges);
    EXPECT_GE(dlg.widthChanges, 4);
    EXPECT_EQ(io.output(), L"");
    // Once DoModal has returned, both the dialog object and its subclassed edit are detached from
    // windows.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.widthEdit.m_hWnd, nullptr);
}

// Probe takes a snapshot of the controls at every read and keeps only the last one. That snapshot
// is taken as CANCEL is read, after Name=changed has been applied. Cable reads 1 because kind was
// set to 2, and the list selection is 0 because the empty layer prefix matches the first sorted
// item.
TEST_F(DialogTest, MembersLoadIntoControlsAndCancelKeepsThem) {
    dlg.kind = 2;
    dlg.layer = L"";  // an empty prefix selects the first item
    struct Probe : cadhost::UiIo {
        CRouteDlg* dlg;
        cadhost::QueueUiIo* inner;
        std::vector<std::wstring> seen;
        bool readLine(std::wstring& line) override {
            HWND h = dlg->m_hWnd;
            auto text = [&](int id) {
                CString s;
                dlg->GetDlgItemText(id, s);
                return std::wstring(s.GetString());
            };
            seen = {text(IDC_NAME), text(IDC_WIDTH), text(IDC_COUNT),
                    std::to_wstring(SendMessage(GetDlgItem(h, IDC_CABLE), BM_GETCHECK, 0, 0)),
                    std::to_wstring(SendMessage(GetDlgItem(h, IDC_LAYERS), LB_GETCURSEL, 0, 0)), text(IDC_KIND)};
            return inner->readLine(line);
        }
        void print(std::wstring_view t) override { inner->print(t); }
        bool isTerminal() const override { return false; }
    } probe;
    probe.dlg = &dlg;
    probe.inner = &io;
    // probing is installed after scope, so it is the current input while the dialog runs. It
    // forwards reads and output to io.
    cadhost::ScopedUiIo probing(probe);
    EXPECT_EQ(run({L"Name=changed", L"CANCEL"}), IDCANCEL);
    // Sorted by UTF-16 code units, case-sensitive: "A" < "B-Cable" < "b-cable".
    EXPECT_THAT(probe.seen, ::testing::ElementsAre(L"changed", L"0.7", L"2", L"1", L"0", L"Copper"));
    // Cancel skips the saving exchange, so name keeps its starting value even though the control
    // showed the change.
    EXPECT_EQ(dlg.name, L"start");
    EXPECT_EQ(dlg.kind, 2);
}

// On the first OK, "x" fails integer conversion; the message is printed and the dialog stays open.
// The second attempt, " 3 ", is accepted with its surrounding spaces and gives 3.
TEST_F(DialogTest, TextThatIsNotANumberKeepsTheDialogOpenWithAMessage) {
    EXPECT_EQ(run({L"Count=x", L"OK", L"Count= 3 ", L"OK"}), IDOK);
    EXPECT_EQ(dlg.count, 3);
    EXPECT_THAT(io.output(), HasSubstr(L"Please enter an integer."));
}

// Running out of lines cancels the dialog, and it prints a single message naming its title.
TEST_F(DialogTest, EndOfInputCancels) {
    EXPECT_EQ(run({L"Name=a"}), IDCANCEL);
    EXPECT_EQ(io.output(), L"End of input: dialog \"Route\" cancelled.\n");
}

// A line the dialog cannot take is reported; in a script it ends the dialog
// cancelled and the run with it, as a prompt's refused answer does; at a
// terminal the user gives the next line.
TEST(DialogRefusals, ALineTheDialogCannotTakeEndsAScript) {
    // Each refused line is tried in a script and at a terminal. In a script the refusal is
    // recorded, the dialog ends cancelled, and the two following lines stay queued, so name keeps
    // start. At a terminal only the message is printed, then Name=after and OK are read, and the
    // dialog ends with OK.
    const struct {
        const wchar_t* line;
        const wchar_t* problem;
    } kCases[] = {
        {L"Log=text", L"Log is read-only."},
        {L"Nothing=1", L"No control Nothing in this dialog."},
        {L"Apply=1", L"Apply is a button: give its name alone to press it."},
        {L"Duct=0", L"Duct is cleared by choosing another button of its group."},
        {L"Layers=missing", L"Layers has no item \"missing\"."},
        {L"Existing=maybe", L"Existing takes 1 (checked) or 0 (clear)."},
        {L"Name", L"Name is not a button."},
        {L"DBLCLK Nothing", L"No control Nothing in this dialog."},
        // A character the field refuses: without it the rest is another number.
        {L"Width=12a.5", L"Width refuses the character \"a\" of \"12a.5\"."},
    };
    for (const auto& c : kCases) {
        for (const bool terminal : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.line << (terminal ? " at a terminal" : " in a script"));
            cadhost::QueueUiIo io({c.line, L"Name=after", L"OK"}, terminal);
            cadhost::ScopedUiIo scope(io);
            CRouteDlg dlg;
            dlg.layers.Add(L"A");
            EXPECT_EQ(dlg.DoModal(), terminal ? IDOK : IDCANCEL);
            EXPECT_THAT(io.output(), HasSubstr(std::wstring(c.problem) + L"\n"));
            EXPECT_EQ(io.refused(), terminal ? L"" : c.problem);
            EXPECT_EQ(io.pending(), terminal ? 0u : 2u);
            EXPECT_EQ(dlg.name, terminal ? L"after" : L"start");
            EXPECT_THAT(io.output(), Not(HasSubstr(L"End of input")));
        }
    }
}

// Before each line, the check reads the edit's last paint colour and asks the dialog for a
// verdict. There are three reads: one while the edit holds 0.7, one after Width= has emptied it,
// and one after Width=9, when the input ends. So the colours run white, red, white and the
// verdicts 2, 2, 3.
TEST_F(DialogTest, ValidatingEditShowsItsColourAndAsksTheDialogForAVerdict) {
    struct Check : cadhost::UiIo {
        CRouteDlg* dlg;
        std::deque<std::wstring> lines{L"Width=", L"Width=9"};
        std::vector<COLORREF> colours;
        std::vector<LRESULT> verdicts;
        bool readLine(std::wstring& line) override {
            HWND edit = dlg->widthEdit.m_hWnd;
            if (colours.size() < 3) colours.push_back(cadhost::lastPaint(edit).background);
            CString text;
            dlg->widthEdit.GetWindowText(text);
            DWORD_PTR verdict = 0;
            // Sends WM_VERDICT with a pointer to the edit text. The dialog's answer lands in
            // verdict, which stays 0 if no answer arrives.
            SendMessageTimeout(dlg->m_hWnd, WM_VERDICT, 0, reinterpret_cast<LPARAM>(text.GetString()), SMTO_BLOCK, 1, &verdict);
            verdicts.push_back(static_cast<LRESULT>(verdict));
            if (lines.empty()) return false;
            line = lines.front();
            lines.pop_front();
            return true;
        }
        void print(std::wstring_view) override {}
        bool isTerminal() const override { return false; }
    } check;
    check.dlg = &dlg;
    cadhost::ScopedUiIo scoped(check);
    run({});
    // Painted with default colours while it holds text; red (its reflected colour) when empty.
    EXPECT_THAT(check.colours, ::testing::ElementsAre(RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 255, 255)));
    EXPECT_THAT(check.verdicts, ::testing::ElementsAre(2, 2, 3));
}

// An empty line presses the default button, OK. Peek records, at the moment of reading, whether
// the dialog keeps focus; the dialog's WM_ACAD_KEEPFOCUS handler answers that with TRUE.
TEST_F(DialogTest, EmptyLinePressesTheDefaultButtonAndTheHostSeesTheKeepFocusAnswer) {
    struct Peek : cadhost::QueueUiIo {
        CRouteDlg* dlg;
        bool keeps = false;
        bool readLine(std::wstring& line) override {
            keeps = cadhost::windowKeepsFocus(dlg->m_hWnd);
            return QueueUiIo::readLine(line);
        }
    } peek;
    peek.dlg = &dlg;
    // Pushed directly onto peek, which is the input installed during the run. run is passed no
    // lines, so this empty line is the only one.
    peek.push(L"");
    cadhost::ScopedUiIo scoped(peek);
    EXPECT_EQ(run({}), IDOK);
    EXPECT_TRUE(peek.keeps);
}

// Dialog data is keyed by the dialog's name, built from the resource name and the template id, so
// a second instance reads what the first one wrote. When a key is absent, GetDialogData returns
// false and hands back the default it was given.
TEST(DialogData, KeptPerDialogInTheConnectedStore) {
    CRouteDlg a;
    CString text;
    DWORD number = 0;
    EXPECT_FALSE(a.GetDialogData(L"m_dMidDist", text, L"7.000"));
    EXPECT_EQ(text, L"7.000");
    EXPECT_TRUE(a.SetDialogData(L"m_dMidDist", L"12.500"));
    EXPECT_TRUE(a.SetDialogData(L"m_nLineType", 1));
    CRouteDlg b;
    EXPECT_TRUE(b.GetDialogData(L"m_dMidDist", text));
    EXPECT_EQ(text, L"12.500");
    EXPECT_TRUE(b.GetDialogData(L"m_nLineType", number, 0));
    EXPECT_EQ(number, 1u);
    EXPECT_EQ(b.GetDialogName(), L"UiTest.500");

    // While connected with setDialogDataStore, this store receives each write as dialog name, key
    // and value. Passing null before the assertion stops further writes from reaching it.
    struct Profile : cadhost::DialogDataStore {
        std::vector<std::wstring> writes;
        bool read(std::wstring_view, std::wstring_view, std::wstring&) override { return false; }
        bool write(std::wstring_view dialog, std::wstring_view key, std::wstring_view value) override {
            writes.push_back(std::wstring(dialog) + L"/" + std::wstring(key) + L"=" + std::wstring(value));
            return true;
        }
    } profile;
    cadhost::setDialogDataStore(&profile);
    b.SetDialogData(L"m_isNowRoad", DWORD{0});
    cadhost::setDialogDataStore(nullptr);
    EXPECT_THAT(profile.writes, ::testing::ElementsAre(L"UiTest.500/m_isNowRoad=0"));
}

// A modeless window that deletes itself when destroyed, as floating windows do.
class CFloating : public CDialog {
public:
    // gone_ points at the test's flag. PostNcDestroy sets it just before the object deletes
    // itself, so the test can tell the object is gone without touching it.
    explicit CFloating(bool* gone) : gone_(gone) {}
    void PostNcDestroy() override {
        *gone_ = true;
        delete this;
    }

private:
    bool* gone_;
};

// Create takes the template from the current resource handle, so the handle is set only around
// that call. A modeless dialog does not report that it keeps focus.
TEST(ModelessDialog, CreatedWithoutRunningAndDeletesItselfOnDestroy) {
    cadhost::QueueUiIo io;
    cadhost::ScopedUiIo scope(io);
    AfxSetResourceHandle(testResources());
    bool gone = false;
    auto* floating = new CFloating(&gone);
    ASSERT_TRUE(floating->Create(kDialogId));
    AfxSetResourceHandle(nullptr);
    HWND h = floating->m_hWnd;
    EXPECT_TRUE(IsWindow(h));
    EXPECT_FALSE(IsWindowVisible(h));  // its template is not visible
    EXPECT_FALSE(cadhost::windowKeepsFocus(h));
    floating->DestroyWindow();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(IsWindow(h));

    // When no loaded resource has the template id, DoModal returns -1 and prints a message.
    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(io.output(), L"Dialog 999 is not among the loaded resources.\n");
}

// A transcript (a script run of the host) shows each line after the dialog's title.
TEST(DialogForm, TranscriptShowsEachLineAfterTheTitle) {
    // This IO keeps a transcript and echoes each line it reads. In the output, every echoed line
    // comes after the dialog's title in brackets.
    struct TranscriptIo : cadhost::QueueUiIo {
        using QueueUiIo::QueueUiIo;
        bool keepsTranscript() const override { return true; }
        bool readLine(std::wstring& line) override {
            if (!QueueUiIo::readLine(line)) return false;
            print(line + L"\n");
            return true;
        }
    } io({L"Name=ab", L"Existing=1", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CRouteDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, L"ab");
    EXPECT_EQ(io.output(), L"[Route] Name=ab\n[Route] Existing=1\n[Route] OK\n");
}

// At a terminal, the whole form is printed before every read. Each control gets one row with its
// name, kind and state. An unnamed control shows -, and the OK and Cancel buttons show their ids.
// The three reads give three forms: the starting values, then the typed name, then the name plus
// the checked box. L0 is selected because the list is sorted and the empty layer matches its first
// item.
TEST(DialogForm, TerminalShowsTheDialogAsAFormBeforeEachLine) {
    cadhost::QueueUiIo io({L"Name=ab", L"Existing=1", L"CANCEL"}, true);
    cadhost::ScopedUiIo scope(io);
    CRouteDlg dlg;
    dlg.layers.Add(L"L1");
    dlg.layers.Add(L"L0");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const std::wstring form =
        L"\n[Route]\n"
        L"  -            label    Name:\n"
        L"  Name         edit     \"%NAME%\"\n"
        L"  Width        edit     \"0.7\"\n"
        L"  Count        edit     \"2\"\n"
        L"  Existing     check    %CHECK% Existing line\n"
        L"  -            group    Kind\n"
        L"  Trench       radio    ( ) Trench\n"
        L"  Duct         radio    ( ) Duct bank\n"
        L"  Cable        radio    ( ) Cable\n"
        L"  Layers       list     >L0< | L1\n"
        L"  Material     combo    >Copper< | Aluminium\n"
        L"  Note         label    note\n"
        L"  Log          edit     \"\"  (read-only)\n"
        L"  Apply        button   Apply\n"
        L"  1            button   OK\n"
        L"  2            button   Cancel\n"
        L"NAME=VALUE, a button's NAME, OK or CANCEL: ";
    // Replaces the two placeholders; 6 and 7 are the lengths of %NAME% and %CHECK%.
    auto with = [&](const wchar_t* name, const wchar_t* check) {
        std::wstring f = form;
        f.replace(f.find(L"%NAME%"), 6, name);
        f.replace(f.find(L"%CHECK%"), 7, check);
        return f;
    };
    EXPECT_EQ(io.output(), with(L"start", L"[ ]") + with(L"ab", L"[ ]") + with(L"ab", L"[x]"));
}

// Initial data of a template, as a resource script gives it: the items are
// there when the dialog initialises, a script chooses among them, and a
// sorted box sorts them.
TEST(DialogTemplateItems, ComboAndListBoxesStartWithTheirItems) {
    // Items given in the template are already in the combo and list boxes when OnInitDialog runs.
    // LBS_SORT turns b, a into a, b, and the edit's items have no effect.
    constexpr UINT kItemsDialog = 501;
    HINSTANCE res = cadhost::newResourceHandle(L"UiItemsTest");
    using namespace cadhost::dlg;
    cadhost::registerDialogTemplate(
        res, {kItemsDialog, L"Sheet", L"宋体", 9, 0, 0, 100, 80, cadhost::kModalDialogStyle,
              {
                  comboBox(201, 6, 6, 60, 60).withItems({L"A0", L"A1", L"A2"}).named(L"Size"),
                  listBox(202, 6, 24, 60, 30, LBS_SORT | LBS_NOTIFY).withItems({L"b", L"a"}).named(L"Kinds"),
                  edit(203, 6, 56, 60, 12).withItems({L"ignored"}),
                  defPushButton(L"OK", IDOK, 70, 60, 25, 14),
              }});
    struct CSheetDlg : CDialog {
        // SetTemplateResource makes the dialog load its template from this test's own handle.
        CSheetDlg(HINSTANCE r) : CDialog(kItemsDialog) { SetTemplateResource(r); }
        CStringArray seen;
        int chosen = -1;
        BOOL OnInitDialog() override {
            auto* combo = static_cast<CComboBox*>(GetDlgItem(201));
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                seen.Add(text);
            }
            auto* list = static_cast<CListBox*>(GetDlgItem(202));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetText(i, text);
                seen.Add(text);
            }
            return CDialog::OnInitDialog();
        }
        // The selection is read before the base OnOK ends the dialog and destroys its controls.
        void OnOK() override {
            chosen = static_cast<CComboBox*>(GetDlgItem(201))->GetCurSel();
            CDialog::OnOK();
        }
    };
    cadhost::QueueUiIo io({L"Size=A2", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CSheetDlg dlg(res);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.seen.GetSize(), 5);
    const wchar_t* expected[] = {L"A0", L"A1", L"A2", L"a", L"b"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dlg.seen.GetAt(i), CString(expected[i])) << i;
    // Size=A2 selects the third item, index 2, and nothing is printed.
    EXPECT_EQ(dlg.chosen, 2);
    EXPECT_EQ(io.output(), L"");
}

// A dialog that hands the input to someone else while its pick button is
// pressed, as a pick in the drawing does, and reads on when it comes back.
class CPickDlg : public CAcUiDialog {
public:
    CPickDlg() : CAcUiDialog(kDialogId, nullptr, testResources()) {}

    std::wstring picked;
    bool hiddenWhilePicking = false;
    bool shownAfter = false;
    // Subclassed onto the Apply button by DoDataExchange. The test's last assertion checks that it
    // counts as an owner-drawn button.
    CAcUiPickButton pickButton;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_APPLY, pickButton); }
    BOOL OnInitDialog() override {
        CAcUiDialog::OnInitDialog();
        EXPECT_TRUE(pickButton.AutoLoad());
        return TRUE;
    }
    // The dialog is hidden between BeginEditorCommand and CompleteEditorCommand. The line read in
    // between comes from the same input as the dialog's lines, so the pick takes 10,20 and the
    // dialog goes on with Name=after.
    void OnPick() {
        BeginEditorCommand();
        hiddenWhilePicking = !IsWindowVisible();
        cadhost::uiIo().readLine(picked);  // what the editor's prompt would read
        CompleteEditorCommand();
        shownAfter = IsWindowVisible() != FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_APPLY, OnPick)
END_MESSAGE_MAP()

TEST(EditorCommand, ThePickHidesTheDialogAndItsLinesGoOnAfterwards) {
    cadhost::QueueUiIo io({L"Apply", L"10,20", L"Name=after", L"OK"});
    cadhost::ScopedUiIo scope(io);
    CPickDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.picked, L"10,20");
    EXPECT_TRUE(dlg.hiddenWhilePicking);
    EXPECT_TRUE(dlg.shownAfter);
    EXPECT_TRUE(dlg.pickButton.IsKindOf(RUNTIME_CLASS(CAdUiOwnerDrawButton)));
}

}  // namespace

namespace {

// Slides made at run time, named like their files: a click, a double click,
// and the form showing each file's name (marked when it is not there).
class CSlidesDlg : public CAcUiDialog {
public:
    // Uses the next template id, which its test registers before DoModal is called.
    CSlidesDlg() : CAcUiDialog(kDialogId + 1, nullptr, testResources()) {}
    std::vector<std::pair<UINT, UINT>> events;  // (id, event)
    // Two viewers created at init with ids 300 and 301. The first names a file in the source tree;
    // the second names a path that is not there.
    CSlideViewer slides[2];

protected:
    BOOL OnInitDialog() override {
        CAcUiDialog::OnInitDialog();
        // Adjacent literals join, so the wide prefix makes the whole path, macro part included, a
        // wide string.
        const wchar_t* files[] = {L"" VEMK_SOURCE_DIR "/install/dwg/README.md", L"/nowhere/QJ.sld"};
        for (int i = 0; i < 2; ++i) {
            slides[i].Create(CRect(10 + 60 * i, 10, 60 + 60 * i, 50), this, static_cast<UINT>(300 + i));
            slides[i].SetSlideFile(files[i]);
            // Gives each viewer the name that input lines and the form use for it.
            cadhost::setControlName(slides[i].GetSafeHwnd(), i ? L"QJ" : L"Readme");
        }
        return TRUE;
    }
    // ON_CONTROL_RANGE handlers receive the control id, so one handler serves both viewers.
    void OnClick(UINT id) { events.emplace_back(id, SLN_CLICK); }
    void OnDoubleClick(UINT id) { events.emplace_back(id, SLN_DBLCLK); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSlidesDlg, CAcUiDialog)
    ON_CONTROL_RANGE(SLN_CLICK, 300, 301, OnClick)
    ON_CONTROL_RANGE(SLN_DBLCLK, 300, 301, OnDoubleClick)
END_MESSAGE_MAP()

TEST(SlideViewer, ClickAndDoubleClickReachTheParentAndTheFormNamesTheFiles) {
    // Registers the Slides template in the shared handle with only an OK button; the viewers are
    // added during init.
    cadhost::registerDialogTemplate(testResources(),
                                    {kDialogId + 1, L"Slides", L"宋体", 9, 0, 0, 140, 60, cadhost::kModalDialogStyle,
                                     {cadhost::dlg::defPushButton(L"OK", IDOK, 80, 40, 40, 14)}});
    // QJ clicks viewer 301. DBLCLK Readme gives viewer 300 a click followed by a double click. The
    // terminal form shows each viewer's file by base name and marks the absent one.
    cadhost::QueueUiIo io({L"QJ", L"DBLCLK Readme", L"OK"}, true);
    cadhost::ScopedUiIo scope(io);
    CSlidesDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.events, (std::vector<std::pair<UINT, UINT>>{{301, SLN_CLICK}, {300, SLN_CLICK}, {300, SLN_DBLCLK}}));
    EXPECT_THAT(io.output(), HasSubstr(L"  Readme       slide    README.md\n"));
    EXPECT_THAT(io.output(), HasSubstr(L"  QJ           slide    QJ.sld (missing)\n"));
}

}  // namespace

namespace {

class CModalStateDlg : public CAcUiDialog {
public:
    CModalStateDlg() : CAcUiDialog(kDialogId, nullptr, testResources()) {}
    std::vector<WPARAM> heard;

protected:
    // Records the wParam of each WM_ACAD_MODALSTATE: TRUE when a modal dialog or message box
    // begins, FALSE when it ends.
    LRESULT OnModalState(WPARAM begins, LPARAM) {
        heard.push_back(begins);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalStateDlg, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_MODALSTATE, OnModalState)
END_MESSAGE_MAP()

// A shown modeless dialog hears of each modal dialog and message box; a hidden one does not.
TEST(ModelessDialog, HearsTheBeginAndEndOfEachModalState) {
    cadhost::QueueUiIo io({L"OK"});
    cadhost::ScopedUiIo scope(io);
    // Both dialogs are created from the same template, but only one is shown. The message box and
    // then the modal dialog give the shown one TRUE, FALSE, TRUE, FALSE.
    CModalStateDlg shown, hidden;
    ASSERT_TRUE(shown.Create(kDialogId));
    ASSERT_TRUE(hidden.Create(kDialogId));
    shown.ShowWindow(SW_SHOW);
    hidden.ShowWindow(SW_HIDE);
    AfxMessageBox(L"note");
    CRouteDlg modal;
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(shown.heard, (std::vector<WPARAM>{TRUE, FALSE, TRUE, FALSE}));
    EXPECT_TRUE(hidden.heard.empty());
    // Both windows are destroyed explicitly while their objects still exist.
    shown.DestroyWindow();
    hidden.DestroyWindow();
}

}  // namespace
