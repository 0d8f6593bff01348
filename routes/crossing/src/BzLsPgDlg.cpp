/*
 * Loads the dialog's numbers, its snap and group flags and the chosen specification from the
 * application profile when it opens, and checks and writes them back only on OK, so a cancelled
 * dialog leaves the profile as it was. OnInitDialog fills the members and pushes them to the
 * controls with UpdateData(FALSE); OnOK pulls them back, checks each number against its range,
 * requires a specification and fills m_param. The spacing edit is enabled only while the group box
 * is checked, and the spacing is taken and remembered only for a group.
 */
#include "BzLsPgDlg.h"

#include "AfxWinApp.h"
#include "CrossingResources.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <tuple>
#include <utility>

using namespace crossing::res;

namespace {

const wchar_t* const kSection = L"VemkBzLsPg";

// The numbers the dialog remembers, with their defaults and how large each
// may be: a length or spacing along the road as a chainage, a slope, a cover.
struct stuNumber {
    const wchar_t* key;
    double fallback;
    vemk::stuRange range;
    const wchar_t* what;
};
// Each entry gives the profile key, the default used when nothing usable is remembered, the
// allowed range and the name the range check reports; length and spacing share the road-length
// range.
constexpr stuNumber kLength{L"PgCd", 30, vemk::kRoadLength, L"过街排管长度"};
constexpr stuNumber kSpacing{L"BzJj", 50, vemk::kRoadLength, L"布置间距"};
constexpr stuNumber kSlope{L"PgPd", 0.003, vemk::kDuctSlope, L"排管坡度"};
constexpr stuNumber kCover{L"ZxFt", 0.7, vemk::kCover, L"排管最小覆土"};

// A remembered number that cannot be used (nan, 1e308, a text) is said and
// the default taken.
double profileValue(const stuNumber& number) {
    return vemk::RememberedNumber(kSection, number.key, number.range, number.fallback);
}

void writeValue(const wchar_t* key, double value) {
    CString text;
    // Five decimals keep a slope such as 0.003 exact through the text round trip; finer digits are
    // lost, so 0.0031234 is remembered as 0.00312.
    text.Format(L"%.5f", value);
    AfxGetApp()->WriteProfileString(kSection, key, text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBzLsPgDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_CHECK_GROUP, OnCheckGroup)
END_MESSAGE_MAP()

CBzLsPgDlg::CBzLsPgDlg(CWnd* pParent, HINSTANCE resources) : CAcUiDialog(IDD, pParent, resources) {}

void CBzLsPgDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_LENGTH, m_edtLength);
    DDX_Control(pDX, IDC_EDIT_SPACING, m_edtSpacing);
    DDX_Control(pDX, IDC_EDIT_COVER, m_edtCover);
    DDX_Control(pDX, IDC_EDIT_SLOPE, m_edtSlope);
    DDX_Control(pDX, IDC_LIST_GG, m_lstGg);
    DDX_Text(pDX, IDC_EDIT_LENGTH, m_dLength);
    DDX_Text(pDX, IDC_EDIT_SPACING, m_dSpacing);
    DDX_Text(pDX, IDC_EDIT_COVER, m_dCover);
    DDX_Text(pDX, IDC_EDIT_SLOPE, m_dSlope);
    DDX_Check(pDX, IDC_CHECK_SNAP, m_bSnap);
    DDX_Check(pDX, IDC_CHECK_GROUP, m_bGroup);
}

BOOL CBzLsPgDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_dLength = profileValue(kLength);
    m_dSpacing = profileValue(kSpacing);
    m_dSlope = profileValue(kSlope);
    m_dCover = profileValue(kCover);
    // Each edit gets its own value with the lowest and highest of its own range, so the tuples
    // must pair an edit with the matching number.
    for (auto [edit, value, number] : {std::tuple{&m_edtLength, m_dLength, kLength},
                                       std::tuple{&m_edtSpacing, m_dSpacing, kSpacing},
                                       std::tuple{&m_edtCover, m_dCover, kCover}, std::tuple{&m_edtSlope, m_dSlope, kSlope}})
        edit->SetInputFloat(value, number.range.lowest, number.range.highest, 0, 1, nullptr);
    CWinApp* app = AfxGetApp();
    m_bSnap = app->GetProfileInt(kSection, L"Zzh", 0) != 0;
    m_bGroup = app->GetProfileInt(kSection, L"Czb", 0) != 0;
    // The spacing edit starts enabled only when the remembered group flag is set, as OnCheckGroup
    // keeps it afterwards.
    GetDlgItem(IDC_EDIT_SPACING)->EnableWindow(m_bGroup);
    CStringArray names;
    Vemk::GetAllPgGg(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_lstGg.AddString(names.GetAt(i));
    // An index past the list selects nothing.
    m_lstGg.SetCurSel(static_cast<int>(app->GetProfileInt(kSection, L"PgGg", 0)));
    UpdateData(FALSE);
    return TRUE;
}

void CBzLsPgDlg::OnCheckGroup() {
    // This also copies the edits into the members; the enable state is read from the button
    // itself.
    UpdateData(TRUE);
    GetDlgItem(IDC_EDIT_SPACING)->EnableWindow(IsDlgButtonChecked(IDC_CHECK_GROUP) == BST_CHECKED);
}

void CBzLsPgDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The first number out of its range returns with the dialog still open, before anything is
    // written to m_param or the profile.
    for (auto [value, number] : {std::pair{m_dLength, kLength}, std::pair{m_dSpacing, kSpacing},
                                 std::pair{m_dCover, kCover}, std::pair{m_dSlope, kSlope}})
        if (!vemk::KeepsToRange(value, number.range, number.what)) return;
    const int selected = m_lstGg.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(L"请选择排管规格!");
        return;
    }
    m_param.group = m_bGroup != FALSE;
    m_param.snap = m_bSnap != FALSE;
    // Without grouping, m_param.spacing keeps its earlier value (0 in a new dialog) and the
    // remembered spacing is not overwritten.
    if (m_param.group) m_param.spacing = m_dSpacing;
    m_param.length = m_dLength;
    m_param.slope = m_dSlope;
    m_param.cover = m_dCover;
    m_lstGg.GetText(selected, m_param.spec);

    writeValue(kLength.key, m_dLength);
    if (m_param.group) writeValue(kSpacing.key, m_dSpacing);
    writeValue(kSlope.key, m_dSlope);
    writeValue(kCover.key, m_dCover);
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(kSection, L"Zzh", m_param.snap ? 1 : 0);
    app->WriteProfileInt(kSection, L"Czb", m_param.group ? 1 : 0);
    // The specification is remembered by its index in the list, so the same one is offered again
    // only while GetAllPgGg lists the names in the same order.
    app->WriteProfileInt(kSection, L"PgGg", selected);
    EndDialog(IDOK);
}
