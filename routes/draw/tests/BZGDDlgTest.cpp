// The route dialog: what it shows, what it hands to the drawing loop and what
// it keeps in the application profile.

#include "BZGDDlg.h"
#include "CommandLineOutput.h"
#include "HostServices.h"
#include "TextEncoding.h"
#include "RouteDialogFixture.h"

#include <gmock/gmock.h>

using namespace routedraw::res;
using ::testing::HasSubstr;

namespace {

// Fixture that drives CBZGDDlg from queued answer lines and snapshots its controls just before the
// final answer is read.
class RouteDialog : public RouteDialogTest {
protected:
    // Snapshot of the dialog's controls. The -1 defaults differ from BST_CHECKED and
    // BST_UNCHECKED, so a snapshot that was never taken shows up in the checks.
    struct Shown {
        int trench = -1, ductBank = -1, existing = -1;
        bool coverEnabled = true;
        CString cover, selected;
    };

    // Runs the dialog on the answer lines; `shown` is what it showed when
    // the last line was about to be read.
    INT_PTR run(CBZGDDlg& dlg, std::initializer_list<const wchar_t*> lines) {
        for (const wchar_t* line : lines) io.push(line);
        io.probe = [&] {
            // pending() equal to 1 means only the final answer (usually OK or CANCEL) is left. The
            // snapshot therefore shows the state the earlier answers produced.
            if (io.pending() == 1) shown = look(dlg);
        };
        const INT_PTR result = dlg.DoModal();
        // Cleared because the lambda holds this dialog by reference, and a later run or dialog
        // must not reach it.
        io.probe = nullptr;
        // A leftover answer means the dialog closed before reading all of its script.
        EXPECT_EQ(io.pending(), 0u);
        return result;
    }

    static Shown look(CBZGDDlg& dlg) {
        auto checked = [&](int id) { return static_cast<int>(dlg.GetDlgItem(id)->SendMessage(BM_GETCHECK)); };
        Shown s;
        s.trench = checked(IDC_RADIO_QG);
        s.ductBank = checked(IDC_RADIO_PG);
        s.existing = checked(IDC_CHECK_OLD);
        s.coverEnabled = dlg.GetDlgItem(IDC_EDIT_FUTU)->IsWindowEnabled();
        dlg.GetDlgItem(IDC_EDIT_FUTU)->GetWindowText(s.cover);
        auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_LIST_GG));
        // GetCurSel returns a negative value when nothing is selected; `selected` then stays
        // empty.
        if (list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), s.selected);
        return s;
    }

    Shown shown;
};

TEST_F(RouteDialog, FirstUseOffersATrenchOfTheFirstSortedSpecification) {
    loadSpecifications();
    CBZGDDlg dlg(acedGetAcadFrame());
    ASSERT_EQ(run(dlg, {L"OK"}), IDOK);
    EXPECT_EQ(shown.trench, BST_CHECKED);
    EXPECT_EQ(shown.ductBank, BST_UNCHECKED);
    EXPECT_EQ(shown.existing, BST_UNCHECKED);
    EXPECT_FALSE(shown.coverEnabled);
    EXPECT_EQ(shown.cover, CString(L"0.7"));
    EXPECT_EQ(shown.selected, CString(L"浅沟1000×800"));

    const RouteParams params = dlg.GetRouteParams();
    EXPECT_FALSE(params.existing);
    EXPECT_EQ(params.kind, Vemk::QgXl);
    EXPECT_EQ(params.specification, CString(L"浅沟1000×800"));
    // The cover edit is disabled for a trench, so the parameters carry 0 even though 0.7 is shown.
    EXPECT_EQ(params.cover, 0.0);
    // The disabled cover is kept all the same.
    EXPECT_EQ(profileString(L"Futu"), CString(L"0.700"));
    EXPECT_EQ(profileInt(L"XLType"), 0);
    // IsOld is stored as 1 with "existing" unchecked; the next test stores 0 with it checked.
    EXPECT_EQ(profileInt(L"IsOld"), 1);
    EXPECT_EQ(profileInt(L"QgGg"), 0);
    // -99 is the fixture's default, meaning the duct bank index was never written.
    EXPECT_EQ(profileInt(L"PgGg"), -99);
}

TEST_F(RouteDialog, ChoicesComeBackNextTime) {
    loadSpecifications();
    {
        CBZGDDlg dlg(acedGetAcadFrame());
        ASSERT_EQ(run(dlg, {L"DuctBank=1", L"Spec=3×3", L"Existing=1", L"Cover=1.25", L"OK"}), IDOK);
        const RouteParams params = dlg.GetRouteParams();
        EXPECT_TRUE(params.existing);
        EXPECT_EQ(params.kind, Vemk::PgXl);
        EXPECT_EQ(params.specification, CString(L"3×3"));
        EXPECT_DOUBLE_EQ(params.cover, 1.25);
    }
    EXPECT_EQ(profileInt(L"IsOld"), 0);
    EXPECT_EQ(profileInt(L"XLType"), 1);
    // The cover is stored with three decimals and shown again next time as "1.25".
    EXPECT_EQ(profileString(L"Futu"), CString(L"1.250"));

    CBZGDDlg again(acedGetAcadFrame());
    ASSERT_EQ(run(again, {L"CANCEL"}), IDCANCEL);
    EXPECT_EQ(shown.ductBank, BST_CHECKED);
    EXPECT_EQ(shown.existing, BST_CHECKED);
    EXPECT_TRUE(shown.coverEnabled);
    EXPECT_EQ(shown.cover, CString(L"1.25"));
    EXPECT_EQ(shown.selected, CString(L"3×3"));
}

TEST_F(RouteDialog, EachKindSelectsItsOwnStoredIndex) {
    loadSpecifications();
    AfxGetApp()->WriteProfileInt(L"VemkVeve", L"QgGg", 2);
    AfxGetApp()->WriteProfileInt(L"VemkVeve", L"PgGg", 1);
    CBZGDDlg dlg(acedGetAcadFrame());
    // The trench chosen last is not what the duct bank list selects.
    ASSERT_EQ(run(dlg, {L"Spec=浅沟400×400", L"DuctBank=1", L"OK"}), IDOK);
    // With PgGg = 1, switching to duct bank selects that list's entry at index 1. The trench just
    // picked has no effect on it.
    EXPECT_EQ(shown.selected, CString(L"2×3"));
    EXPECT_TRUE(shown.coverEnabled);
    EXPECT_EQ(profileInt(L"PgGg"), 1);
    // Only the index of the kind confirmed with OK is written; QgGg keeps the stored 2.
    EXPECT_EQ(profileInt(L"QgGg"), 2);

    CBZGDDlg back(acedGetAcadFrame());
    ASSERT_EQ(run(back, {L"Trench=1", L"CANCEL"}), IDCANCEL);
    // Back on trench, the list selects stored index 2, not the 浅沟400×400 picked earlier, because
    // that pick was never stored.
    EXPECT_EQ(shown.selected, CString(L"浅沟600×500"));
    EXPECT_FALSE(shown.coverEnabled);
}

TEST_F(RouteDialog, WithoutASpecificationOkIsRefusedAndNothingIsKept) {
    loadSpecifications(L"");
    CBZGDDlg dlg(acedGetAcadFrame());
    // With an empty route table, both OKs are refused and the dialog stays open until CANCEL. As a
    // result neither key is written.
    ASSERT_EQ(run(dlg, {L"OK", L"DuctBank=1", L"OK", L"CANCEL"}), IDCANCEL);
    EXPECT_THAT(io.output(), HasSubstr(L"没有选择管材类型!"));
    EXPECT_EQ(profileInt(L"XLType"), -99);
    EXPECT_EQ(profileString(L"Futu"), CString(L"?"));
}

TEST_F(RouteDialog, AnIndexPastTheListSelectsNothingUntilTheUserPicks) {
    loadSpecifications();
    AfxGetApp()->WriteProfileInt(L"VemkVeve", L"QgGg", 40);
    CBZGDDlg dlg(acedGetAcadFrame());
    ASSERT_EQ(run(dlg, {L"OK", L"Spec=浅沟800×600", L"OK"}), IDOK);
    EXPECT_THAT(io.output(), HasSubstr(L"没有选择管材类型!"));
    EXPECT_EQ(dlg.GetRouteParams().specification, CString(L"浅沟800×600"));
    // Stored index 40 selects nothing. After the user picks 浅沟800×600, its index 3 replaces the
    // 40.
    EXPECT_EQ(profileInt(L"QgGg"), 3);
}

// Enter keeps the focus in the cover field, which would otherwise go back to
// its default on leaving.
TEST_F(RouteDialog, ACoverThatIsNoNumberKeepsTheDialogOpen) {
    loadSpecifications();
    CBZGDDlg dlg(acedGetAcadFrame());
    // "." is refused with a message. The empty line is an Enter, after which the field accepts
    // 0.9.
    ASSERT_EQ(run(dlg, {L"DuctBank=1", L"Cover=.", L"", L"Cover=0.9", L"OK"}), IDOK);
    EXPECT_THAT(io.output(), HasSubstr(L"Please enter a number."));
    EXPECT_DOUBLE_EQ(dlg.GetRouteParams().cover, 0.9);
    EXPECT_EQ(profileString(L"Futu"), CString(L"0.900"));
}

// The remembered cover: a value no duct bank can have is said with the
// profile and its key, and the first cover offered (Futu=nan went into every
// route drawn, and no drawing could be saved); typed, it is refused.
TEST_F(RouteDialog, ACoverOutOfRangeIsNeitherOfferedNorTaken) {
    loadSpecifications();
    // Each unusable stored cover falls back to 0.7 in the field and prints one message naming the
    // profile file and the key.
    for (const wchar_t* stored : {L"nan", L"inf", L"1e308", L"-0.5", L"deep"}) {
        SCOPED_TRACE(cadhost::wideToUtf8(stored));
        AfxGetApp()->WriteProfileString(L"VemkVeve", L"Futu", stored);
        // Captured per iteration so text() holds only this dialog's message.
        cadhost::CapturedOutput commandLine;
        CBZGDDlg dlg(acedGetAcadFrame());
        ASSERT_EQ(run(dlg, {L"DuctBank=1", L"CANCEL"}), IDCANCEL);
        EXPECT_EQ(shown.cover, CString(L"0.7"));
        EXPECT_EQ(commandLine.text(), cadhost::wideToUtf8(L"\n设置文件" + cadhost::profileFilePath() +
                                                          L"中[VemkVeve] Futu=" + stored + L"不可用，取默认值0.7!"));
    }
    AfxGetApp()->WriteProfileString(L"VemkVeve", L"Futu", L"0.700");
    CBZGDDlg dlg(acedGetAcadFrame());
    // A typed 1e308 is refused with the range message, while 100 is accepted, so the upper bound
    // of 100 is inclusive.
    ASSERT_EQ(run(dlg, {L"DuctBank=1", L"Cover=1e308", L"", L"Cover=100", L"OK"}), IDOK);
    EXPECT_THAT(io.output(), HasSubstr(L"排管覆土应在 0 到 100 之间, 请重新输入。"));
    EXPECT_DOUBLE_EQ(dlg.GetRouteParams().cover, 100);
    EXPECT_EQ(profileString(L"Futu"), CString(L"100.000"));
}

TEST_F(RouteDialog, KeepsTheFocusWhenTheHostAsks) {
    loadSpecifications();
    CBZGDDlg dlg(acedGetAcadFrame());
    LRESULT answer = 0;
    io.push(L"CANCEL");
    // The probe fires while the dialog is up, before CANCEL is read, so the message reaches a live
    // window.
    io.probe = [&] { answer = dlg.SendMessage(WM_ACAD_KEEPFOCUS); };
    dlg.DoModal();
    EXPECT_EQ(answer, TRUE);
}

}  // namespace
