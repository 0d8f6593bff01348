/*
 * Runs the cut-sheet settings page. It loads the section type's remembered line into the controls
 * and keeps the lengthening list and sheet size in step with the chosen standard sheet. It
 * disables the fixed-size controls when cutting along cut lines. On apply it validates the values,
 * fills m_stuDmCtParam and writes the line back. A field is checked only while its control is
 * enabled, so the chosen cut mode decides which limits apply.
 */
#include "MyPropertyPageCt.h"

#include "AfxControls.h"
#include "DmResources.h"
#include "VIDora.h"
#include "VemkBounds.h"

#include <array>
#include <cmath>
#include <cwchar>

using namespace dmres;

namespace {

constexpr std::array<const wchar_t*, 4> kTitleStyles{L"通用式", L"下通栏式", L"上通栏式", L"上下两块式"};

// How a standard sheet may be lengthened: `count` steps of 1/`denominator`
// of its length (A4 not at all).
struct stuLengthening {
    int count;
    int denominator;
};
// Indexed by the standard-sheet selection: {7, 4} gives seven entries, 0 to 6/4, so a sheet
// reaches at most 2.5 times its length.
constexpr std::array<stuLengthening, 4> kLengthenings{{{9, 8}, {7, 4}, {11, 4}, {8, 2}}};

// "  0", "1/8", "1/4", "  1" ...: the fraction k/d reduced, whole numbers right-aligned.
CString lengthenText(int k, int d) {
    CString text;
    if (k == 0) return L"  0";
    // Both parts are halved while both are even: (6, 8) becomes 3/4, and (8, 8) becomes 1/1, which
    // is printed as "  1".
    while (k % 2 == 0 && d % 2 == 0) {
        k /= 2;
        d /= 2;
    }
    if (d == 1) text.Format(L"%3d", k);
    else text.Format(L"%d/%d", k, d);
    return text;
}

const double kMinOverlap = 1e-8;
const double kSmallestOverlap = 0.001;

}  // namespace

BEGIN_MESSAGE_MAP(CMyPropertyPageCt, CPropertyPage)
    ON_BN_CLICKED(IDC_RADIO_FIXEDLEN, OnCutMode)
    ON_BN_CLICKED(IDC_RADIO_CUTLINES, OnCutMode)
    ON_CBN_SELCHANGE(IDC_COMBO_STDSHEET, OnStdSheetChanged)
    ON_CBN_SELCHANGE(IDC_COMBO_LENGTHEN, OnLengthenChanged)
END_MESSAGE_MAP()

CMyPropertyPageCt::CMyPropertyPageCt(int sectionType, CMainDlg* pOwner)
    : CPropertyPage(IDD), m_nSectionType(sectionType), m_pOwner(pOwner) {
    SetTemplateResource(DmResources());
}

void CMyPropertyPageCt::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RADIO_FIXEDLEN, m_bCutByLines);
    DDX_Text(pDX, IDC_EDIT_OVERLAP, m_dOverlap);
    DDX_Text(pDX, IDC_EDIT_FIRSTNO, m_nFirstSheetNo);
    DDX_Text(pDX, IDC_EDIT_SHEETZH, m_dSheetZhLength);
    DDX_Radio(pDX, IDC_RADIO_LANDSCAPE, m_nFrameDir);
    DDX_CBIndex(pDX, IDC_COMBO_TITLESTYLE, m_nTitleStyle);
    DDX_Check(pDX, IDC_CHECK_DRAWFRAME, m_bDrawFrame);
    DDX_CBIndex(pDX, IDC_COMBO_STDSHEET, m_nStdSheet);
    DDX_CBIndex(pDX, IDC_COMBO_LENGTHEN, m_nLengthenIndex);
    DDX_Text(pDX, IDC_EDIT_SHEETLEN, m_dSheetLength);
    DDX_Text(pDX, IDC_EDIT_SHEETWIDTH, m_dSheetWidth);
}

BOOL CMyPropertyPageCt::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_TITLESTYLE));
    for (size_t i = 0; i < kTitleStyles.size(); ++i) styles->InsertString(static_cast<int>(i), kTitleStyles[i]);

    // With "Sizedef_tk" and the plan sheet flag after a good read; else the default line.
    if (m_ini.Read(m_nSectionType)) m_stuDmCtParam.nCtFlag1 = m_ini.nCtFlag1;
    m_nFrameDir = m_ini.nFrameDir;
    m_dReserved = m_ini.dLengthenFactor;
    m_dSheetLength = m_ini.dSheetLength;
    m_dSheetWidth = m_ini.dSheetWidth;
    m_nStdSheet = m_ini.nStdSheet;
    m_nLengthenIndex = m_ini.nLengthenIndex;
    // A first sheet number of zero or below shows as 0, which OnApply refuses because the number
    // must be at least 1.
    m_nFirstSheetNo = m_ini.nFirstSheetNo > 0 ? static_cast<UINT>(m_ini.nFirstSheetNo) : 0;
    m_bCutByLines = m_ini.bCutByLines ? 1 : 0;
    m_dOverlap = m_ini.dOverlap;
    m_stuDmCtParam.dCtValue1 = m_ini.dCtValue1;
    m_stuDmCtParam.dCtValue2 = m_ini.dCtValue2;
    // Every profile starts at 150 m a sheet with the "下通栏式" title block.
    m_dSheetZhLength = 150.0;
    m_nTitleStyle = 1;
    m_bDrawFrame = ReadDmProfileFlag(kDmKeyDrawFrame) ? 1 : 0;
    m_nPrint = ReadDmProfileFlag(kDmKeyPrint) ? 1 : 0;
    UpdateData(FALSE);

    // UpdateData(FALSE) has just set the standard-sheet selection that this reads. Rebuilding then
    // selects the first lengthening entry and sets the standard sheet's own size, replacing the
    // remembered length, width and lengthening index that were just shown.
    RebuildLengthenList();
    ApplyCutMode();
    return TRUE;
}

// The lengthening steps of the chosen standard sheet, the first chosen, and
// the sheet's own size.
void CMyPropertyPageCt::RebuildLengthenList() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_LENGTHEN));
    // A selection outside the four rows, including none (-1), offers only "0" and takes the size
    // of kDmStdSheets[4].
    const int sheet = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_STDSHEET))->GetCurSel();
    list->ResetContent();
    if (sheet < 0 || sheet >= static_cast<int>(kLengthenings.size())) {
        list->AddString(L"0");
        m_dSheetLength = kDmStdSheets[4].dLength;
        m_dSheetWidth = kDmStdSheets[4].dWidth;
    } else {
        const stuLengthening& steps = kLengthenings[static_cast<size_t>(sheet)];
        // With {9, 8} this lists 0, 1/8, 1/4, 3/8, 1/2, 5/8, 3/4, 7/8 and 1.
        for (int k = 0; k < steps.count; ++k) list->AddString(lengthenText(k, steps.denominator));
        m_dSheetLength = kDmStdSheets[sheet].dLength;
        m_dSheetWidth = kDmStdSheets[sheet].dWidth;
    }
    list->SetCurSel(0);
    ShowSheetSize();
}

void CMyPropertyPageCt::ShowSheetSize() {
    // Only the two size edits are updated; a full UpdateData(FALSE) would also overwrite whatever
    // the user has typed in the other controls.
    CDataExchange dx(this, FALSE);
    DDX_Text(&dx, IDC_EDIT_SHEETLEN, m_dSheetLength);
    DDX_Text(&dx, IDC_EDIT_SHEETWIDTH, m_dSheetWidth);
}

void CMyPropertyPageCt::OnStdSheetChanged() { RebuildLengthenList(); }

void CMyPropertyPageCt::OnLengthenChanged() {
    const int sheet = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_STDSHEET))->GetCurSel();
    const int index = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_LENGTHEN))->GetCurSel();
    // Without a valid standard sheet or entry, the length edit keeps its value.
    if (sheet < 0 || sheet >= static_cast<int>(kLengthenings.size()) || index < 0) return;
    const double step = 1.0 / kLengthenings[static_cast<size_t>(sheet)].denominator;
    // The entry index counts steps of 1/denominator. With denominator 4 and index 3 on a length of
    // 1000, this gives floor(1.75 × 1000) = 1750; any fraction of a unit is dropped.
    m_dSheetLength = std::floor((1 + index * step) * kDmStdSheets[sheet].dLength);
    CDataExchange dx(this, FALSE);
    DDX_Text(&dx, IDC_EDIT_SHEETLEN, m_dSheetLength);
}

// Cut along cut lines, the sheets take their size and chainage from the lines.
void CMyPropertyPageCt::ApplyCutMode() {
    // The overlap edit and the first sheet number are not in this list, so they stay editable in
    // both modes.
    const BOOL fixed = IsDlgButtonChecked(IDC_RADIO_CUTLINES) != BST_CHECKED;
    for (int id : {IDC_EDIT_SHEETLEN, IDC_EDIT_SHEETWIDTH, IDC_EDIT_SHEETZH, IDC_COMBO_STDSHEET, IDC_COMBO_LENGTHEN})
        GetDlgItem(id)->EnableWindow(fixed);
}

void CMyPropertyPageCt::OnCutMode() { ApplyCutMode(); }

// OnApply checks a field only while this returns true, so values in disabled controls are saved
// unchecked.
bool CMyPropertyPageCt::Enabled(int id) const { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }

BOOL CMyPropertyPageCt::OnApply() {
    // Text that the edits cannot parse stops here with MFC's own message.
    if (!UpdateData(TRUE)) return FALSE;
    stuDmCtParam& param = m_stuDmCtParam;
    param.nFrameDir = m_nFrameDir;
    param.dLengthenFactor = m_dReserved;
    param.dSheetLength = m_dSheetLength;
    param.dSheetWidth = m_dSheetWidth;
    param.dSheetZhLength = m_dSheetZhLength;
    // With no selection (-1), the parameter keeps its previous sheet; an out-of-range title style
    // is kept the same way.
    if (m_nStdSheet >= 0) param.nStdSheet = m_nStdSheet;
    param.nFirstSheetNo = static_cast<int>(m_nFirstSheetNo);
    param.dOverlap = m_dOverlap;
    param.bCutByLines = IsDlgButtonChecked(IDC_RADIO_CUTLINES) == BST_CHECKED ? 1 : 0;
    if (m_nTitleStyle >= 0 && m_nTitleStyle < static_cast<int>(kTitleStyles.size())) param.nTitleStyle = m_nTitleStyle;
    param.dCtValue3 = QV::IsNum(m_strReservedNumber) ? std::wcstod(m_strReservedNumber, nullptr) : kDmNoValue;
    param.nCtFlag2 = m_nPrint;

    const struct {
        int id;
        bool refused;
        const wchar_t* message;
    } checks[] = {
        {IDC_EDIT_SHEETLEN, param.dSheetLength <= 0, L"图幅长度必须大于零!"},
        {IDC_EDIT_SHEETWIDTH, param.dSheetWidth <= 0, L"图幅宽度必须大于零!"},
        {IDC_EDIT_SHEETZH, param.dSheetZhLength <= 0, L"单幅桩号数必须大于零!"},
        {IDC_EDIT_OVERLAP, param.dOverlap < 0, L"重叠长度不能为负数!"},
    };
    // The first refused field stops OnApply with its message, for example a sheet length of 0 when
    // cutting to fixed length. In cut-line mode the length, width and chainage checks are skipped.
    for (const auto& check : checks)
        if (Enabled(check.id) && check.refused) {
            QV::ShowMessage(check.message);
            return FALSE;
        }
    // Nor beyond any sheet or road (or not finite): no division ends on them.
    const struct {
        int id;
        double value;
        vemk::stuRange range;
        const wchar_t* what;
    } ranges[] = {
        {IDC_EDIT_SHEETLEN, param.dSheetLength, vemk::kPaperSize, L"图幅长度"},
        {IDC_EDIT_SHEETWIDTH, param.dSheetWidth, vemk::kPaperSize, L"图幅宽度"},
        {IDC_EDIT_SHEETZH, param.dSheetZhLength, vemk::kSheetChainage, L"单幅桩号数"},
        {IDC_EDIT_OVERLAP, param.dOverlap, vemk::kRoadLength, L"重叠长度"},
    };
    for (const auto& range : ranges)
        if (Enabled(range.id) && !vemk::KeepsToRange(range.value, range.range, range.what)) return FALSE;
    // The sheets are numbered on from the first: beyond an int the numbers
    // would turn negative.
    if (!vemk::KeepsToRange(m_nFirstSheetNo, {1, vemk::kLargestSheetNumber}, L"起始分图号")) return FALSE;
    // Each sheet would begin where the one before it began: no division ends.
    if (Enabled(IDC_EDIT_OVERLAP) && Enabled(IDC_EDIT_SHEETZH) && param.dOverlap >= param.dSheetZhLength) {
        QV::ShowMessage(L"重叠长度必须小于单幅桩号数!");
        return FALSE;
    }
    // This runs after the checks, so an overlap of 0 passes them and is saved as 0.001.
    if (param.dOverlap <= kMinOverlap) param.dOverlap = kSmallestOverlap;

    // m_ini is changed only after every check has passed, so a refusal leaves the remembered line
    // as it was read.
    m_ini.nFrameDir = param.nFrameDir;
    m_ini.dLengthenFactor = param.dLengthenFactor;
    m_ini.dSheetLength = param.dSheetLength;
    m_ini.dSheetWidth = param.dSheetWidth;
    m_ini.dSheetZhLength = param.dSheetZhLength;
    // A lengthening combo with no selection is remembered as entry 0.
    m_ini.nLengthenIndex = m_nLengthenIndex < 0 ? 0 : m_nLengthenIndex;
    m_ini.nStdSheet = param.nStdSheet;
    m_ini.nFirstSheetNo = param.nFirstSheetNo;
    m_ini.bCutByLines = param.bCutByLines;
    m_ini.dOverlap = param.dOverlap;
    m_ini.dCtValue1 = param.dCtValue1;
    m_ini.dCtValue2 = param.dCtValue2;
    m_ini.nTitleStyle = param.nTitleStyle;
    m_ini.nCtFlag1 = param.nCtFlag1;
    // The frame and print flags are written only after the line itself was written. A failed write
    // still returns TRUE, so the dialog closes with m_stuDmCtParam filled.
    if (m_ini.Write(m_nSectionType)) {
        WriteDmProfileKey(kDmKeyDrawFrame, m_bDrawFrame ? L"Y" : L"N");
        WriteDmProfileKey(kDmKeyPrint, m_nPrint ? L"Y" : L"N");
    }
    return TRUE;
}
