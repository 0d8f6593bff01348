/*
 * This dialog gathers a road centre line and the paths of its cross-section data files, then
 * writes design elevations to the wells the user selects. `m_road` is a reference to the caller's
 * id, so a road picked here also changes the caller's variable. `OnInitDialog` and `OnPickRoad`
 * both go through `FillFromRoad`, which fills the name, the stake code and the default file paths.
 * `OnOK` checks the road and the two required files, then loads them into a `CDlHdm`. If the
 * loading fails, the dialog stays open. Otherwise it closes before `WriteWellElevations` asks for
 * the wells, so the user can select them in the drawing.
 */
#include "HddbgGetDataDlg.h"

#include "AcEdDisplay.h"
#include "AcEdSelection.h"
#include "ArxDbgRbList.h"
#include "DlHdm.h"
#include "QvUiPr.h"
#include "RegularFile.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "WellElevResources.h"
#include "WellElevShared.h"

using namespace wellelev::res;

BEGIN_MESSAGE_MAP(CHddbgGetDataDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_BUTTON_PICK, OnPickRoad)
    ON_BN_CLICKED(IDC_BUTTON_HDM, OnBrowseHdm)
    ON_BN_CLICKED(IDC_BUTTON_BGS, OnBrowseBgs)
    ON_BN_CLICKED(IDC_BUTTON_CG, OnBrowseCg)
    ON_BN_CLICKED(IDC_BUTTON_JK, OnBrowseJk)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CHddbgGetDataDlg::CHddbgGetDataDlg(AcDbObjectId& road, CWnd* pParent, HINSTANCE resources)
    : CAcUiDialog(IDD, pParent, resources), m_road(road) {}

// Binds the combo and pick button as controls and the six edits as strings. `UpdateData(TRUE)`
// copies typed text into the members, and `UpdateData(FALSE)` copies the members back into the
// edits.
void CHddbgGetDataDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_WIDEN, m_cmbWiden);
    DDX_Control(pDX, IDC_BUTTON_PICK, m_btnPick);
    DDX_Text(pDX, IDC_EDIT_NAME, m_strRoadName);
    DDX_Text(pDX, IDC_EDIT_CODE, m_strStakeCode);
    DDX_Text(pDX, IDC_EDIT_HDM, m_strHdmFile);
    DDX_Text(pDX, IDC_EDIT_BGS, m_strBgsFile);
    DDX_Text(pDX, IDC_EDIT_JK, m_strJkFile);
    DDX_Text(pDX, IDC_EDIT_CG, m_strCgFile);
}

// `AutoLoad` gives the owner-drawn pick button its image. Index 0 selects the first widening type
// as the default.
BOOL CHddbgGetDataDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnPick.AutoLoad();
    m_cmbWiden.SetCurSel(0);
    FillFromRoad();
    return TRUE;
}

// Returning TRUE to `WM_ACAD_KEEPFOCUS` tells the host that focus stays in the dialog while it is
// open.
LRESULT CHddbgGetDataDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

// Each path is the work directory, then the stake code, then an extension. For example, work
// directory `D:\work\` and code `A1` give `D:\work\A1.hdm`. A file that does not exist leaves its
// field empty instead of showing a false path.
void CHddbgGetDataDlg::FillFromRoad() {
    CVemkStake stake(m_road);
    m_strRoadName = stake.GetRoadName();
    m_strStakeCode = stake.GetRoadStakeCode();
    const CString dir = QV::GetWorkDir();
    for (auto [member, extension] : {std::pair{&m_strHdmFile, L".hdm"}, std::pair{&m_strBgsFile, L".bgs"},
                                     std::pair{&m_strCgFile, L".cg"}, std::pair{&m_strJkFile, L".jk"}}) {
        *member = dir + m_strStakeCode + extension;
        if (cadhost::isMissing(member->GetString())) member->Empty();
    }
    // Pushes the members into the edits, replacing any path typed earlier.
    UpdateData(FALSE);
}

// `BeginEditorCommand` hides the dialog so the user can pick in the drawing, and
// `CompleteEditorCommand(TRUE)` brings it back. If the pick is cancelled, the road and the fields
// stay as they were.
void CHddbgGetDataDlg::OnPickRoad() {
    BeginEditorCommand();
    // Accepts only lines, arcs or polylines on layer "Axis" that carry extended data of an
    // application matching "DLZH*" (group -3, then 1001).
    const ArxDbgRbList filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DLZH*", 0));
    CQvUiPrEnt pick(L"\n请选择道路中心线", L"", filter.data());
    if (pick.go() == kQvUiPrOk) {
        m_road = pick.objectId();
        FillFromRoad();
    }
    CompleteEditorCommand(TRUE);
}

// If the file dialog is cancelled, the member and all fields stay unchanged. `OFN_NOCHANGEDIR`
// keeps the process's current directory where it was.
void CHddbgGetDataDlg::Browse(CString& member, const wchar_t* extension, const wchar_t* fileName,
                              const wchar_t* filter) {
    const CString dir = QV::GetWorkDir();
    CFileDialog dialog(TRUE, extension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, filter);
    dialog.m_ofn.lpstrInitialDir = dir.GetString();
    if (dialog.DoModal() != IDOK) return;
    // What was typed in the other fields stays.
    UpdateData(TRUE);
    member = dialog.GetPathName();
    UpdateData(FALSE);
}

void CHddbgGetDataDlg::OnBrowseHdm() { Browse(m_strHdmFile, L"hdm", L"*.hdm", L"横断面文件 (*.hdm)|*.hdm||"); }
void CHddbgGetDataDlg::OnBrowseBgs() {
    Browse(m_strBgsFile, L"Bgs", L"*.Bgs", L"纵断面设计标高文件 (*.Bgs)|*.Bgs||");
}
void CHddbgGetDataDlg::OnBrowseCg() { Browse(m_strCgFile, L"cg", L"*.cg", L"超高文件 (*.cg)|*.cg||"); }
void CHddbgGetDataDlg::OnBrowseJk() { Browse(m_strJkFile, L"jk", L"*.jk", L"加宽文件 (*.jk)|*.jk||"); }

void CHddbgGetDataDlg::OnOK() {
    // Returns while the dialog stays open if data exchange fails.
    if (!UpdateData(TRUE)) return;
    // Without a road there is nothing to compute with.
    if (m_road.isNull()) {
        QV::MsgOk(this, L"没有选择参照道路桩号线!");
        return;
    }
    // Only where nothing is there: a folder or a loop of links named as a
    // file is refused by the loading below, with what it is.
    if (cadhost::isMissing(m_strHdmFile.GetString())) {
        QV::MsgOk(this, L"横断面文件不存在！");
        return;
    }
    if (cadhost::isMissing(m_strBgsFile.GetString())) {
        QV::MsgOk(this, L"纵断面文件不存在！");
        return;
    }
    // Both optional files are left out when missing.
    if (cadhost::isMissing(m_strCgFile.GetString())) m_strCgFile.Empty();
    if (cadhost::isMissing(m_strJkFile.GetString())) m_strJkFile.Empty();
    // A file refused is said by the loading, with its line; the dialog stays
    // for another, and no well is asked for.
    CDlHdm road(m_road);
    if (!road.InitData(m_strHdmFile, m_strBgsFile, m_strCgFile, m_strJkFile)) return;
    // The combo index is passed as the widening type, so the order of its items in the template
    // must match that type numbering.
    road.SetWidenType(m_cmbWiden.GetCurSel());
    // Closes the dialog first, because the well selection below needs the drawing.
    CAcUiDialog::OnOK();
    WriteWellElevations(road);
}

// Entities that cannot be resolved to an id, or that do not open as wells, are skipped. Each
// remaining well's insertion point is placed on the road data. A well that gets no value is marked
// but not written.
void CHddbgGetDataDlg::WriteWellElevations(CDlHdm& road) {
    acutPrintf(L"\n 请选择要计算的井:");
    const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
    ads_name set;
    if (acedSSGet(nullptr, nullptr, nullptr, filter.data(), set) != RTNORM) return;
    long length = 0;
    acedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(set, i, entity) != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk) continue;
        double old = 0, elevation = 0;
        AcGePoint3d at;
        if (!ReadWellElev(kDesign, id, old, &at)) continue;
        // A well the road data does not cover keeps its elevation, marked.
        if (road.GetSjElevAtPoint2(at, elevation))
            WriteWellElev(kDesign, id, elevation);
        else
            DrawElevCheckMark(at, L"桩号超范围");
    }
    // Reached only after a successful `acedSSGet`, which is the only case where a set was
    // allocated.
    acedSSFree(set);
    acutPrintf(L"\n 定义成功");
}
