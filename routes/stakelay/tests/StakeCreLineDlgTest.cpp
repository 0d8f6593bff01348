// The parameter dialog of "qgzhbx": what it shows first, how the kinds
// switch, what it keeps as dialog data and what it hands to the loop.

#include "StakeCreLineDlg.h"

#include <map>

#include "CommandLineOutput.h"
#include "CoreSpecifications.h"
#include "DialogDataStore.h"
#include "ProbingUiIo.h"
#include "ResourceScope.h"
#include "StakeLayResources.h"

namespace {

// Dialog data in memory, one test long.
struct DialogData : cadhost::DialogDataStore {
    // Keyed by key alone: read and write ignore the section, so equal keys from different sections
    // share one entry.
    std::map<std::wstring, std::wstring> values;  // by key
    // False for a key never written, so an empty store makes the dialog start from its defaults,
    // as in the first test.
    bool read(std::wstring_view, std::wstring_view key, std::wstring& value) override {
        auto it = values.find(std::wstring(key));
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    // Always succeeds and overwrites, so after OK the map holds exactly what the dialog wrote
    // last.
    bool write(std::wstring_view, std::wstring_view key, std::wstring_view value) override {
        values[std::wstring(key)] = value;
        return true;
    }
};

class StakeCreLineDlgTest : public ::testing::Test {
protected:
    // The store is installed before any dialog is made, and the specifications are loaded into
    // scratch files so the specification list has rows.
    StakeCreLineDlgTest() {
        cadhost::setDialogDataStore(&data);
        loadCoreSpecifications(files);
    }
    // Detaches the store so nothing writes into this fixture's map once it is gone.
    ~StakeCreLineDlgTest() override {
        cadhost::setDialogDataStore(nullptr);
        cadhost::unloadAllPlugins();
    }

    struct Shown {
        bool trench = false, ductBank = false, existing = false;
        bool coverEnabled = false, offsetEnabled = false;
        CString cover, offset, selected, first, last;
        int rows = 0;
    };

    // Runs the dialog; `shown` is what it showed before the last line.
    INT_PTR run(CStakeCreLineDlg& dlg, std::initializer_list<const wchar_t*> lines) {
        // Each line drives the dialog: the tests use "Name=value" for a named control and OK or
        // CANCEL for the buttons.
        for (const wchar_t* line : lines) io.push(line);
        // The snapshot is taken while only the last line is still queued, so with {L"OK"} it shows
        // the dialog as it first appeared.
        io.probe = [&] {
            if (io.pending() == 1) shown = look(dlg);
        };
        const INT_PTR result = dlg.DoModal();
        // Cleared so the lambda, which captures dlg by reference, is not left behind after the
        // run.
        io.probe = nullptr;
        return result;
    }

    // Reads every control back through the dialog. selected stays empty when no row is chosen, and
    // first and last stay empty when the list has no rows.
    static Shown look(CStakeCreLineDlg& dlg) {
        auto checked = [&](int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; };
        Shown s;
        s.trench = checked(CStakeCreLineDlg::IDC_TRENCH);
        s.ductBank = checked(CStakeCreLineDlg::IDC_DUCTBANK);
        s.existing = checked(CStakeCreLineDlg::IDC_EXISTING);
        s.coverEnabled = dlg.GetDlgItem(CStakeCreLineDlg::IDC_MIN_COVER)->IsWindowEnabled();
        s.offsetEnabled = dlg.GetDlgItem(CStakeCreLineDlg::IDC_OFFSET)->IsWindowEnabled();
        dlg.GetDlgItemText(CStakeCreLineDlg::IDC_MIN_COVER, s.cover);
        dlg.GetDlgItemText(CStakeCreLineDlg::IDC_OFFSET, s.offset);
        auto* list = static_cast<CListBox*>(dlg.GetDlgItem(CStakeCreLineDlg::IDC_SPEC));
        s.rows = list->GetCount();
        if (list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), s.selected);
        if (s.rows > 0) {
            list->GetText(0, s.first);
            list->GetText(s.rows - 1, s.last);
        }
        return s;
    }

    ScratchFiles files;
    DialogData data;
    ProbingUiIo io;
    // Declared after io, so the scope ends before io is destroyed.
    cadhost::ScopedUiIo scope{io};
    // Makes the plug-in's handle current so DoModal finds the dialog's template.
    CResourceScope resources{stakelay::stakeLayResources()};
    Shown shown;
};

TEST_F(StakeCreLineDlgTest, FirstRunOffersATrenchSevenAwayWithTheFirstSpecification) {
    CStakeCreLineDlg dlg;
    ASSERT_EQ(run(dlg, {L"OK"}), IDOK);
    EXPECT_TRUE(shown.trench);
    EXPECT_FALSE(shown.ductBank);
    EXPECT_FALSE(shown.existing);
    EXPECT_FALSE(shown.coverEnabled);
    EXPECT_EQ(shown.cover, CString(L"0.7"));
    EXPECT_TRUE(shown.offsetEnabled);
    EXPECT_EQ(shown.offset, CString(L"7"));
    EXPECT_EQ(shown.selected, CString(L"浅沟1000×800"));
    EXPECT_EQ(shown.selected, shown.first);

    int lineType = -1;
    double offset = 0, cover = 0;
    CString spec;
    bool existing = true;
    dlg.GetParams(lineType, offset, cover, spec, existing);
    EXPECT_EQ(lineType, 0);
    EXPECT_EQ(offset, 7.0);
    EXPECT_EQ(cover, 0.7);
    EXPECT_EQ(spec, CString(L"浅沟1000×800"));
    EXPECT_FALSE(existing);
    // Exactly four keys are written, with numbers to three decimals; the specification is not
    // among them.
    EXPECT_EQ(data.values, (std::map<std::wstring, std::wstring>{
                               {L"m_nLineType", L"0"}, {L"m_isNowRoad", L"0"},
                               {L"m_dMinEarth", L"0.700"}, {L"m_dMidDist", L"7.000"}}));
}

// Both dialogs share one store, so the second shows the first one's kept choices, except the
// specification.
TEST_F(StakeCreLineDlgTest, ADuctBankChoiceComesBackButTheSpecificationIsTheFirstAgain) {
    {
        CStakeCreLineDlg dlg;
        ASSERT_EQ(run(dlg, {L"DuctBank=1", L"Spec=3×3", L"Cover=1.2", L"Offset=9.5", L"Existing=1", L"OK"}),
                  IDOK);
        EXPECT_TRUE(shown.coverEnabled);
        EXPECT_EQ(shown.first, CString(L"2×2"));
        int lineType = -1;
        double offset = 0, cover = 0;
        CString spec;
        bool existing = false;
        dlg.GetParams(lineType, offset, cover, spec, existing);
        EXPECT_EQ(lineType, 1);
        EXPECT_EQ(offset, 9.5);
        EXPECT_EQ(cover, 1.2);
        EXPECT_EQ(spec, CString(L"3×3"));
        EXPECT_TRUE(existing);
    }
    CStakeCreLineDlg again;
    // "Kelvo=1" selects the trench radio, which swaps the list to trench specifications and
    // disables the cover field.
    ASSERT_EQ(run(again, {L"Kelvo=1", L"CANCEL"}), IDCANCEL);
    // Before the last line: back to trenches, the trench list with its first row.
    EXPECT_TRUE(shown.trench);
    EXPECT_FALSE(shown.coverEnabled);
    EXPECT_EQ(shown.selected, CString(L"浅沟1000×800"));
    EXPECT_TRUE(shown.existing);
    EXPECT_EQ(shown.offset, CString(L"9.5"));
    // Still "1" from the first dialog, because the cancelled one wrote nothing.
    EXPECT_EQ(data.values[L"m_nLineType"], L"1");  // a cancelled dialog keeps nothing
}

TEST_F(StakeCreLineDlgTest, TheLockedOffsetCannotChange) {
    data.values[L"m_dMidDist"] = L"12.000";
    CStakeCreLineDlg dlg;
    // Set before DoModal, so the offset field is already disabled when the dialog opens.
    dlg.m_bLockMidDist = true;
    ASSERT_EQ(run(dlg, {L"OK"}), IDOK);
    EXPECT_FALSE(shown.offsetEnabled);
    int lineType = -1;
    double offset = 0, cover = 0;
    CString spec;
    bool existing = false;
    dlg.GetParams(lineType, offset, cover, spec, existing);
    EXPECT_EQ(offset, 12.0);
    // A script that sets it anyway stops there.
    CStakeCreLineDlg again;
    again.m_bLockMidDist = true;
    // Setting a disabled control is refused, which ends the run with IDCANCEL.
    EXPECT_EQ(run(again, {L"Offset=3", L"OK"}), IDCANCEL);
    EXPECT_EQ(io.refused(), L"Offset is disabled.");
}

// Kept numbers no route can be laid with are said and the first ones
// offered; typed, they are refused and the dialog stays open.
TEST_F(StakeCreLineDlgTest, NumbersOutOfRangeAreNeitherOfferedNorTaken) {
    // Both kept values are rejected on load: each is reported with its key and value, and the
    // default is shown instead.
    data.values[L"m_dMinEarth"] = L"nan";
    data.values[L"m_dMidDist"] = L"1e308";
    cadhost::CapturedOutput commandLine;
    CStakeCreLineDlg dlg;
    // 1e308 is refused with the range message, the empty line follows that refusal, and then 100
    // is typed.
    ASSERT_EQ(run(dlg, {L"DuctBank=1", L"Cover=1e308", L"", L"Cover=100", L"OK"}), IDOK);
    EXPECT_EQ(shown.offset, CString(L"7"));
    EXPECT_NE(commandLine.text().find("m_dMinEarth=nan不可用，取默认值0.7!"), std::string::npos);
    EXPECT_NE(commandLine.text().find("m_dMidDist=1e308不可用，取默认值7!"), std::string::npos);
    EXPECT_NE(io.output().find(L"排管最小覆土应在 0 到 100 之间, 请重新输入。"), std::wstring::npos)
        << cadhost::wideToUtf8(io.output());
    int lineType = -1;
    double offset = 0, cover = 0;
    CString spec;
    bool existing = false;
    dlg.GetParams(lineType, offset, cover, spec, existing);
    // 100 is taken, so the upper bound of the cover range is inclusive.
    EXPECT_EQ(cover, 100);
    EXPECT_EQ(offset, 7);
}

}  // namespace
