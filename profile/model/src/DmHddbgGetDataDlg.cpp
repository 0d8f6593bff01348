/*
 * Builds and runs the dialog that asks for the cross-section, profile elevation, superelevation
 * and widening files, and for the widening method. RegisterHddbgGetDataDlg lays out the template
 * under CHddbgGetDataDlg::IDD with the control ids from the enum. The message map ties each ".."
 * button to Browse, which fills one path field. OnInitDialog restores the two required paths from
 * profile keys. OnOK checks the paths, has CDlHdm read all four files before closing, then saves
 * the two keys and the widening choice.
 */
#include "DmHddbgGetDataDlg.h"

#include "DialogTemplate.h"
#include "DlHdm.h"
#include "DmParams.h"
#include "RegularFile.h"
#include "VIDora.h"

namespace {

// These ids are shared by the template below, DoDataExchange and the message map, so a change must
// be made in all three.
enum : int {
    IDC_EDIT_HDM = 102,
    IDC_BUTTON_HDM = 104,
    IDC_EDIT_ZDM = 105,
    IDC_BUTTON_ZDM = 106,
    IDC_EDIT_CG = 107,
    IDC_EDIT_JK = 108,
    IDC_BUTTON_CG = 109,
    IDC_BUTTON_JK = 110,
    IDC_COMBO_WIDEN = 112,
};

}  // namespace

void RegisterHddbgGetDataDlg(HINSTANCE resources) {
    using namespace cadhost::dlg;
    // Path fields scroll sideways, so a path longer than the 140-unit box can still be typed and
    // shown.
    const DWORD pathEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    cadhost::registerDialogTemplate(
        resources, {CHddbgGetDataDlg::IDD, L"选择横断面文件", L"宋体", 9, 0, 0, 230, 120, cadhost::kModalDialogStyle,
                    {
                        label(L"横断面文件：", IDC_STATIC, 8, 10, 49, 8),
                        edit(IDC_EDIT_HDM, 60, 8, 140, 14, pathEdit).named(L"Hdm"),
                        pushButton(L"..", IDC_BUTTON_HDM, 205, 8, 15, 14),
                        label(L"纵断面文件：", IDC_STATIC, 8, 28, 49, 8),
                        edit(IDC_EDIT_ZDM, 60, 26, 140, 14, pathEdit).named(L"Bgs"),
                        pushButton(L"..", IDC_BUTTON_ZDM, 205, 26, 15, 14),
                        label(L"超高文件：", IDC_STATIC, 8, 46, 49, 8),
                        edit(IDC_EDIT_CG, 60, 44, 140, 14, pathEdit).named(L"Cg"),
                        pushButton(L"..", IDC_BUTTON_CG, 205, 44, 15, 14),
                        label(L"加宽文件：", IDC_STATIC, 8, 64, 49, 8),
                        edit(IDC_EDIT_JK, 60, 62, 140, 14, pathEdit).named(L"Jk"),
                        pushButton(L"..", IDC_BUTTON_JK, 205, 62, 15, 14),
                        label(L"加宽方式：", IDC_STATIC, 8, 82, 49, 8),
                        comboBox(IDC_COMBO_WIDEN, 60, 80, 90, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
                            .named(L"Widen")
                            .withItems({L"线形加宽", L"高次抛物线加宽"}),
                        defPushButton(L"确定", IDOK, 45, 100, 50, 14),
                        pushButton(L"取消", IDCANCEL, 135, 100, 50, 14),
                    }});
}

BEGIN_MESSAGE_MAP(CHddbgGetDataDlg, CAcUiDialog)
    ON_BN_CLICKED(IDC_BUTTON_HDM, OnBrowseHdm)
    ON_BN_CLICKED(IDC_BUTTON_ZDM, OnBrowseZdm)
    ON_BN_CLICKED(IDC_BUTTON_CG, OnBrowseCg)
    ON_BN_CLICKED(IDC_BUTTON_JK, OnBrowseJk)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CHddbgGetDataDlg::CHddbgGetDataDlg(CWnd* pParent, HINSTANCE resources)
    : CAcUiDialog(IDD, pParent, resources) {}

void CHddbgGetDataDlg::DoDataExchange(CDataExchange* pDX) {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_WIDEN, m_cmbWiden);
    DDX_Text(pDX, IDC_EDIT_HDM, m_strHdmFile);
    DDX_Text(pDX, IDC_EDIT_ZDM, m_strZdmFile);
    DDX_Text(pDX, IDC_EDIT_CG, m_strCgFile);
    DDX_Text(pDX, IDC_EDIT_JK, m_strJkFile);
}

// The widen type and the paths are set before the base OnInitDialog, which runs DoDataExchange and
// so puts them into the edits; set after it, they would not show.
BOOL CHddbgGetDataDlg::OnInitDialog() {
    m_nWidenType = 0;
    m_strHdmFile = ReadDmProfileKey(kDmKeyHdmFile);
    m_strZdmFile = ReadDmProfileKey(kDmKeyZdmFile);
    CAcUiDialog::OnInitDialog();
    // The selection is made after the base init, because m_cmbWiden is only attached to its
    // control by DDX_Control there.
    m_cmbWiden.SetCurSel(m_nWidenType);
    return TRUE;
}

// Answering TRUE to WM_ACAD_KEEPFOCUS keeps the keyboard focus in the dialog.
LRESULT CHddbgGetDataDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CHddbgGetDataDlg::Browse(CString& member, const wchar_t* extension, const wchar_t* fileName,
                              const wchar_t* filter) {
    const CString dir = GetDmWorkDir();
    // The picker opens in the work folder, and OFN_NOCHANGEDIR leaves the process's current folder
    // as it was after the pick.
    CFileDialog dialog(TRUE, extension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, filter);
    // The pointer refers to the buffer of dir, which must stay alive until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = dir.GetString();
    if (dialog.DoModal() != IDOK) return;
    UpdateData(TRUE);  // what was typed in the other fields stays
    member = dialog.GetPathName();
    UpdateData(FALSE);
}

void CHddbgGetDataDlg::OnBrowseHdm() { Browse(m_strHdmFile, L"hdm", L"*.hdm", L"横断面文件 (*.hdm)|*.hdm||"); }
void CHddbgGetDataDlg::OnBrowseZdm() {
    Browse(m_strZdmFile, L"Bgs", L"*.Bgs", L"纵断面设计标高文件 (*.Bgs)|*.Bgs||");
}
void CHddbgGetDataDlg::OnBrowseCg() { Browse(m_strCgFile, L"cg", L"*.cg", L"超高文件 (*.cg)|*.cg||"); }
void CHddbgGetDataDlg::OnBrowseJk() { Browse(m_strJkFile, L"jk", L"*.jk", L"加宽文件 (*.jk)|*.jk||"); }

void CHddbgGetDataDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Only where nothing is there: a folder or a loop of links named as a
    // file is refused by the reading below, with what it is.
    if (cadhost::isMissing(m_strHdmFile.GetString())) {
        QV::MsgOk(this, L"横断面文件不存在！");
        return;
    }
    if (cadhost::isMissing(m_strZdmFile.GetString())) {
        QV::MsgOk(this, L"纵断面文件不存在！");
        return;
    }
    // The superelevation and widening files are optional, so a missing one becomes an empty path
    // instead of refusing OK.
    if (cadhost::isMissing(m_strCgFile.GetString())) m_strCgFile.Empty();
    if (cadhost::isMissing(m_strJkFile.GetString())) m_strJkFile.Empty();
    UpdateData(FALSE);  // closing reads the fields again
    // Read here, by the reader the profile samples with: a refused file is
    // said once, naming it, its line and why, and the dialog stays for
    // another, so that nothing is drawn from it.
    if (!CDlHdm(AcDbObjectId()).InitData(m_strHdmFile, m_strZdmFile, m_strCgFile, m_strJkFile)) return;
    // Any selection other than the second item, including none (-1), counts as widening type 0.
    m_nWidenType = m_cmbWiden.GetCurSel() == 1 ? 1 : 0;
    // Only the two required paths are remembered, so the superelevation and widening fields start
    // blank next time.
    WriteDmProfileKey(kDmKeyHdmFile, m_strHdmFile);
    WriteDmProfileKey(kDmKeyZdmFile, m_strZdmFile);
    CAcUiDialog::OnOK();
}
