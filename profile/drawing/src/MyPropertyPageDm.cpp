#include "MyPropertyPageDm.h"

#include "AfxControls.h"
#include "DmResources.h"
#include "HostPath.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkBounds.h"

#include <array>
#include <cwchar>

using namespace dmres;

namespace {

const wchar_t kRoadInfo[] = L"道路综合信息文件计算";
const wchar_t kNatureFile[] = L"自然标高文件计算";
const wchar_t kDesignFile[] = L"设计标高文件计算";
const wchar_t kInterpolation[] = L"起终点内差法";

constexpr std::array<const wchar_t*, 6> kSectionNames{L"中桩断面", L"里程桩断面", L"选择断面",
                                                      L"投影断面", L"数据断面",   L"相对投影断面"};

// Paths of this many characters or more do not fit the record's file fields.
constexpr int kMaxPath = 260;

// The methods each list offers, by road chainage mode.
const std::vector<const wchar_t*>& natureMethods(int mode) {
    static const std::vector<const wchar_t*> withRoad{kRoadInfo, kNatureFile, kInterpolation, L"离散点计算"};
    static const std::vector<const wchar_t*> withoutRoad{kNatureFile, kInterpolation, L"离散点计算"};
    return mode == 0 ? withRoad : withoutRoad;
}
const std::vector<const wchar_t*>& designMethods(int mode, int sectionType) {
    static const std::vector<const wchar_t*> withRoad{kRoadInfo, kDesignFile, kInterpolation, L"道路横断面文件计算"};
    static const std::vector<const wchar_t*> pipeMileage{kDesignFile, kInterpolation};
    static const std::vector<const wchar_t*> none;
    if (mode == 0) return withRoad;
    return sectionType == kDmPipeMileage ? pipeMileage : none;
}

// A typed path taken from the work folder, where the browse buttons start.
CString fullPathOf(const CString& path) {
    if (path.IsEmpty()) return path;
    return CString(cadhost::fullPath(path, GetDmWorkDir()).c_str());
}

// A remembered number that the page would refuse (nan, 1e308, a text, 0 for
// the ruler) is said and the key's default taken, so that OK takes what the
// page shows.
double profileNumber(const stuDmProfileKey& key, const vemk::stuRange& range) {
    return vemk::RememberedNumber(key.section, key.key, range, std::wcstod(key.defaultValue, nullptr));
}

void fillList(CListBox* list, const std::vector<const wchar_t*>& items, const CString& selected) {
    list->ResetContent();
    for (const wchar_t* item : items) list->AddString(item);
    list->SetCurSel(list->FindStringExact(-1, selected));
}

}  // namespace

BEGIN_MESSAGE_MAP(CMyPropertyPageDm, CPropertyPage)
    ON_BN_CLICKED(IDC_RADIO_ROADZH, OnRoadChainageMode)
    ON_BN_CLICKED(IDC_RADIO_NOROADZH, OnRoadChainageMode)
    ON_LBN_SELCHANGE(IDC_LIST_NATURE, OnNatureMethodChanged)
    ON_LBN_SELCHANGE(IDC_LIST_DESIGN, OnDesignMethodChanged)
    ON_BN_CLICKED(IDC_BTN_NATUREFILE, OnBrowseNatureFile)
    ON_BN_CLICKED(IDC_BTN_DESIGNFILE, OnBrowseDesignFile)
END_MESSAGE_MAP()

CMyPropertyPageDm::CMyPropertyPageDm(int sectionType, AcDbObjectId idStakeLine, int drawDir, const CString& natureFile,
                                     CMainDlg* pOwner)
    : CPropertyPage(IDD),
      m_nSectionType(sectionType),
      m_idStakeLine(idStakeLine),
      m_nDrawDir(drawDir),
      m_pOwner(pOwner),
      m_strZhFile(Vemk::GetBgFile(Vemk::kQvZhBgFile, idStakeLine)),
      m_strNeFile(natureFile),
      m_strDeFile(Vemk::GetBgFile(Vemk::kQvSjBgFile, idStakeLine)) {
    SetTemplateResource(DmResources());
}

void CMyPropertyPageDm::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RADIO_ROADZH, m_nRoadZhMode);
    DDX_Text(pDX, IDC_EDIT_HORZSCALE, m_dHorzScale);
    DDX_Text(pDX, IDC_EDIT_VERTSCALE, m_dVertScale);
    DDX_Text(pDX, IDC_EDIT_RULER, m_dRulerHeight);
    DDX_Text(pDX, IDC_EDIT_CURB, m_dCurbHeight);
    DDX_Text(pDX, IDC_EDIT_NATUREFILE, m_strNatureText);
    DDX_Text(pDX, IDC_EDIT_DESIGNFILE, m_strDesignText);
    DDX_Text(pDX, IDC_EDIT_CROSSSLOPE, m_dCrossSlope);
}

BOOL CMyPropertyPageDm::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CString title;
    title.Format(L"管线纵断面绘制参数--%s", m_nSectionType >= 0 && m_nSectionType < static_cast<int>(kSectionNames.size())
                                                ? kSectionNames[static_cast<size_t>(m_nSectionType)]
                                                : L"无效断面类型");
    SetWindowText(title);

    m_dRulerHeight = profileNumber(kDmKeyRulerHeight, vemk::kRulerHeight);
    m_dCurbHeight = profileNumber(kDmKeyCurbHeight, vemk::kHeightDifference);
    m_ini.Read(m_nSectionType);  // a line that cannot be read leaves the defaults
    m_nRoadZhMode = m_ini.bNoStakeLine ? 1 : 0;
    m_dHorzScale = m_ini.dHorzScale;
    m_dVertScale = m_ini.dVertScale;
    m_strNatureMethod = m_ini.strNatureMethod;
    m_strDesignMethod = m_ini.strDesignMethod;
    m_dCrossSlope = m_ini.dCrossSlope;
    m_strDeFile = m_strDesignText = ReadDmProfileKey(kDmKeyDesignFile);
    m_strNeFile = m_strNatureText = ReadDmProfileKey(kDmKeyNatureFile);
    UpdateData(FALSE);

    FillMethodLists();
    ShowNatureFile();
    ShowDesignFile();
    if (m_nSectionType == kDmProjected || m_nSectionType == kDmPlanProfile)
        GetDlgItem(IDC_EDIT_HORZSCALE)->EnableWindow(FALSE);
    return TRUE;
}

// The lists of the mode, the current methods chosen in them and which
// controls a user may change. The file texts stay: a method the mode takes
// away becomes interpolation, which reads no file.
void CMyPropertyPageDm::FillMethodLists() {
    if (m_nRoadZhMode == 1) {
        // Without road chainage there is no road composite file to read.
        if (m_strNatureMethod == kRoadInfo) m_strNatureMethod = kInterpolation;
        if (m_strDesignMethod == kRoadInfo) m_strDesignMethod = kInterpolation;
    }
    fillList(static_cast<CListBox*>(GetDlgItem(IDC_LIST_NATURE)), natureMethods(m_nRoadZhMode), m_strNatureMethod);
    fillList(static_cast<CListBox*>(GetDlgItem(IDC_LIST_DESIGN)), designMethods(m_nRoadZhMode, m_nSectionType),
             m_strDesignMethod);
    SetDlgItemText(IDC_GROUP_NATURE, m_nRoadZhMode == 0 ? L"自然地面标高确定方法" : L"地面标高确定方法");
    ApplyEnabling();
}

// A file field shows the file of its method; other methods leave it as it
// is, typed text included. Only the side whose method was chosen changes: a
// file typed on the other side is kept until OK.
void CMyPropertyPageDm::ShowFileText(int editId, const CString& method, const wchar_t* ownMethod,
                                     const CString& ownFile) {
    if (method == kRoadInfo) SetDlgItemText(editId, m_strZhFile);
    else if (method == ownMethod) SetDlgItemText(editId, ownFile);
}

void CMyPropertyPageDm::ShowNatureFile() {
    ShowFileText(IDC_EDIT_NATUREFILE, m_strNatureMethod, kNatureFile, m_strNeFile);
}

void CMyPropertyPageDm::ShowDesignFile() {
    ShowFileText(IDC_EDIT_DESIGNFILE, m_strDesignMethod, kDesignFile, m_strDeFile);
}

void CMyPropertyPageDm::ApplyEnabling() {
    const bool natureFile = m_strNatureMethod == kRoadInfo || m_strNatureMethod == kNatureFile;
    bool designFile = m_strDesignMethod == kRoadInfo || m_strDesignMethod == kDesignFile;
    if (m_nRoadZhMode == 1 && m_nSectionType != kDmPipeMileage) designFile = false;
    const bool roadInfoDesign = m_strDesignMethod == kRoadInfo;
    GetDlgItem(IDC_EDIT_NATUREFILE)->EnableWindow(natureFile);
    GetDlgItem(IDC_BTN_NATUREFILE)->EnableWindow(natureFile);
    GetDlgItem(IDC_EDIT_DESIGNFILE)->EnableWindow(designFile);
    GetDlgItem(IDC_BTN_DESIGNFILE)->EnableWindow(designFile);
    // The road composite file gives the cross slope itself.
    GetDlgItem(IDC_STATIC_CROSSSLOPE)->EnableWindow(!roadInfoDesign && designFile);
    GetDlgItem(IDC_EDIT_CROSSSLOPE)->EnableWindow(m_nRoadZhMode == 0 && designFile && !roadInfoDesign);
}

void CMyPropertyPageDm::OnRoadChainageMode() {
    m_nRoadZhMode = IsDlgButtonChecked(IDC_RADIO_NOROADZH) == BST_CHECKED ? 1 : 0;
    FillMethodLists();
}

CString CMyPropertyPageDm::SelectedMethod(int listId, const CString& kept) const {
    auto* list = static_cast<CListBox*>(GetDlgItem(listId));
    const int selected = list->GetCurSel();
    if (selected < 0) return kept;
    CString text;
    list->GetText(selected, text);
    return text;
}

void CMyPropertyPageDm::OnNatureMethodChanged() {
    m_strNatureMethod = SelectedMethod(IDC_LIST_NATURE, m_strNatureMethod);
    ShowNatureFile();
    ApplyEnabling();
}

void CMyPropertyPageDm::OnDesignMethodChanged() {
    m_strDesignMethod = SelectedMethod(IDC_LIST_DESIGN, m_strDesignMethod);
    ShowDesignFile();
    ApplyEnabling();
}

// The file of a side's method: the road composite file, or the side's own
// elevation file. A road composite file shows on both sides where their
// method reads it; the other side's own file, typed or not, stays.
void CMyPropertyPageDm::BrowseFile(const CString& method, const wchar_t* ownMethod, int ownKind, CString& ownFile,
                                   int ownEdit) {
    const bool roadInfo = method == kRoadInfo;
    if (!roadInfo && method != ownMethod) return;
    const auto kind = static_cast<Vemk::enumElevFile>(roadInfo ? Vemk::kRoadInfoFile : ownKind);
    const CString path = Vemk::SelectElevFile(kind, GetDmWorkDir());
    if (path.IsEmpty()) return;
    if (!roadInfo) {
        ownFile = path;
        SetDlgItemText(ownEdit, path);
        return;
    }
    m_strZhFile = path;
    if (m_strNatureMethod == kRoadInfo) SetDlgItemText(IDC_EDIT_NATUREFILE, path);
    if (m_strDesignMethod == kRoadInfo) SetDlgItemText(IDC_EDIT_DESIGNFILE, path);
}

void CMyPropertyPageDm::OnBrowseNatureFile() {
    BrowseFile(m_strNatureMethod, kNatureFile, Vemk::kNatureElevFile, m_strNeFile, IDC_EDIT_NATUREFILE);
}

void CMyPropertyPageDm::OnBrowseDesignFile() {
    BrowseFile(m_strDesignMethod, kDesignFile, Vemk::kDesignElevFile, m_strDeFile, IDC_EDIT_DESIGNFILE);
}

// A file of a method that reads one (codes 0 and 1): refused when too long
// for the record or missing; else kept in the record and remembered.
bool CMyPropertyPageDm::TakeSourceFile(int code, const CString& path, const wchar_t* tooLong, const wchar_t* missing,
                                       const stuDmProfileKey& key, bool nature) {
    if (code != 0 && code != 1) return true;
    if (path.GetLength() >= kMaxPath) {
        QV::ShowMessage(tooLong);
        return false;
    }
    if (!path.IsEmpty() && !QV::IsExist(path)) {
        QV::ShowMessage(missing, path);
        return false;
    }
    if (nature) m_stuDmPubParam.SetNeFile(path);
    else m_stuDmPubParam.SetDeFile(path);
    WriteDmProfileKey(key, path);
    return true;
}

BOOL CMyPropertyPageDm::OnApply() {
    if (!UpdateData(TRUE)) return FALSE;
    // Kept as full paths: a path relative to this work folder would name
    // nothing, or another file, once the profile is drawn from another one.
    m_strNatureText = fullPathOf(m_strNatureText);
    m_strDesignText = fullPathOf(m_strDesignText);
    stuDmPubParam& param = m_stuDmPubParam;
    param.nSectionType = m_nSectionType;
    param.nDrawDir = m_nDrawDir;
    param.idStakeLine = m_idStakeLine;
    param.bNoStakeLine = m_nRoadZhMode == 1 ? 1 : 0;
    param.dHorzScale = m_dHorzScale;
    param.dVertScale = m_dVertScale;
    param.dCrossSlope = -m_dCrossSlope;
    param.dRulerHeight = m_dRulerHeight;
    param.dCurbHeight = m_dCurbHeight;
    m_strNatureMethod = SelectedMethod(IDC_LIST_NATURE, m_strNatureMethod);
    m_strDesignMethod = SelectedMethod(IDC_LIST_DESIGN, m_strDesignMethod);
    param.nNatureMethod = GetElevMethodCode(m_strNatureMethod);
    param.nDesignMethod = GetElevMethodCode(m_strDesignMethod);

    if (!TakeSourceFile(param.nNatureMethod, m_strNatureText, L"自然标高文件路径太长！！", L"文件%s不存在!",
                        kDmKeyNatureFile, true) ||
        !TakeSourceFile(param.nDesignMethod, m_strDesignText, L"设计标高文件路径太长！！", L"文件%s不存在!!",
                        kDmKeyDesignFile, false))
        return FALSE;
    if (GetDlgItem(IDC_EDIT_HORZSCALE)->IsWindowEnabled() && m_dHorzScale <= 0) {
        QV::ShowMessage(L"横向比例必须大于零!");
        return FALSE;
    }
    if (m_dVertScale <= 0) {
        QV::ShowMessage(L"竖向比例必须大于零!");
        return FALSE;
    }
    if (m_dRulerHeight <= 0) {
        QV::ShowMessage(L"标尺的高度必须大于零");
        return FALSE;
    }
    // Nor beyond what a profile can be drawn with (or not finite): a scale of
    // 1e-9 draws the profile out of any drawing.
    if ((GetDlgItem(IDC_EDIT_HORZSCALE)->IsWindowEnabled() &&
         !vemk::KeepsToRange(m_dHorzScale, vemk::kScale, L"横向比例")) ||
        !vemk::KeepsToRange(m_dVertScale, vemk::kScale, L"竖向比例") ||
        !vemk::KeepsToRange(m_dRulerHeight, vemk::kRulerHeight, L"标尺高度") ||
        !vemk::KeepsToRange(m_dCurbHeight, vemk::kHeightDifference, L"道牙高度") ||
        !vemk::KeepsToRange(m_dCrossSlope, vemk::kCrossSlope, L"道路横坡"))
        return FALSE;

    m_ini.bNoStakeLine = param.bNoStakeLine;
    m_ini.dHorzScale = m_dHorzScale;
    m_ini.dVertScale = m_dVertScale;
    m_ini.strNatureMethod = m_strNatureMethod;
    m_ini.strNatureFile = m_strNatureText;
    m_ini.strDesignMethod = m_strDesignMethod;
    m_ini.strDesignFile = m_strDesignText;
    m_ini.dCrossSlope = m_dCrossSlope;
    if (m_ini.Write(m_nSectionType)) {
        WriteDmProfileKey(kDmKeyRulerHeight, vemk::WrittenNumber(m_dRulerHeight, L"%lf"));
        WriteDmProfileKey(kDmKeyCurbHeight, vemk::WrittenNumber(m_dCurbHeight, L"%lf"));
    }
    return TRUE;
}
