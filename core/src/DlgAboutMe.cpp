/*
 * Implements the about dialog and the lookup of its picture file. OnInitDialog sets the version
 * text, the update log and the link targets before CDialog::OnInitDialog, whose data exchange
 * copies them into the controls and subclasses the links. It then sets the title from the
 * settings, loads an optional bitmap and measures the log's height. OnShowHide grows or shrinks
 * the window by that height. Its first call collapses the dialog, because the template is laid out
 * with the log showing and the button starts with the hide caption.
 */
#include "DlgAboutMe.h"

#include "AboutPicture.h"
#include "AcEdDisplay.h"
#include "CoreDialogResources.h"
#include "QvAcadBase.h"
#include "QvKRTBase.h"
#include "TextEncoding.h"
#include "TextFile.h"
#include "Vemk.h"
#include "VemkSettingsFile.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace vemk::res;

namespace {

// Shown when the settings name no product.
constexpr const wchar_t* kDefaultTitle = L"电力电缆通道设计 V1.0";
constexpr const wchar_t* kShowLog = L"更新信息";
constexpr const wchar_t* kHideLog = L"隐藏更新";

// A relative name none of whose parts climbs out ("..") and which names no
// drive or root.
bool staysInFolder(const CString& name) {
    // A leading slash or any colon means a rooted or drive path, so the name is refused before its
    // parts are looked at.
    if (name[0] == L'\\' || name[0] == L'/' || name.Find(L':') >= 0) return false;
    int start = 0;
    for (CString part = name.Tokenize(L"\\/", start); start >= 0; part = name.Tokenize(L"\\/", start)) {
        CString trimmed = part;
        if (trimmed.Trim() == L"..") return false;
    }
    return true;
}

}  // namespace

namespace vemk {

CString aboutPictureFile(const CString& settingsFile) {
    const CString name = readSetting(settingsFile, L"Other", L"AboutBmp", nullptr);
    if (name.IsEmpty()) return CString();
    if (!staysInFolder(name)) {
        acutPrintf(L"\n关于对话框的图片\"%s\"不在Sys文件夹内，未使用。", name.GetString());
        return CString();
    }
    // Cuts at whichever separator comes last. For "D:\\App\\Sys\\Set.ini" and "a.bmp" the result
    // is "D:\\App\\Sys\\a.bmp". With no separator the cut is -1, Left(0) is empty and the name
    // stands alone.
    const int cut = std::max(settingsFile.ReverseFind(L'\\'), settingsFile.ReverseFind(L'/'));
    return settingsFile.Left(cut + 1) + name;
}

}  // namespace vemk

BEGIN_MESSAGE_MAP(CDlgAboutMe, CDialog)
    ON_BN_CLICKED(IDC_SHOW_HIDE, OnShowHide)
END_MESSAGE_MAP()

CDlgAboutMe::CDlgAboutMe(CWnd* pParent) : CDialog(IDD, pParent) { SetTemplateResource(vemk::coreResources()); }

void CDlgAboutMe::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHOW_HIDE, m_btnShowHide);
    DDX_Control(pDX, IDOK, m_btnClose);
    DDX_Control(pDX, IDC_LINK_HELP, m_linkHelp);
    DDX_Control(pDX, IDC_LINK_FOLDER, m_linkFolder);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Text(pDX, IDC_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_UPDATE_LOG, m_strUpdateLog);
}

BOOL CDlgAboutMe::OnInitDialog() {
    const QvApplication& app = QvApplication::Instance();
    const CString installDir = app.GetInstallDir();
    // These values must be set before CDialog::OnInitDialog. The links get their URL while still
    // unsubclassed, so PreSubclassWindow uses it for the tooltip. Without an install folder the
    // links fall back to their captions.
    m_strVersion.Format(L"版本：%s", app.GetVersion().GetString());
    LoadUpdateLog(installDir);
    if (!installDir.IsEmpty()) {
        m_linkHelp.SetURL(installDir + L"Help\\QvVemk.chm");
        m_linkFolder.SetURL(installDir);
    }
    CDialog::OnInitDialog();

    // Set only after the base initialisation, when the controls exist.
    SetDlgItemText(IDC_PRODUCT_TITLE, Vemk::GetVemkSetIni(L"Other", L"ProductName", kDefaultTitle));
    LoadPicture();

    CRect log, label;
    GetDlgItem(IDC_UPDATE_LOG)->GetWindowRect(log);
    GetDlgItem(IDC_LOG_LABEL)->GetWindowRect(label);
    // Screen coordinates from the label's top to the log's bottom, plus 4. Label top 300 and log
    // bottom 450 give 154.
    m_nGrowHeight = log.bottom - label.top + 4;
    OnShowHide();
    CenterWindow();
    AnimateWindow(200, AW_CENTER);
    return TRUE;
}

void CDlgAboutMe::LoadPicture() {
    const CString file = vemk::aboutPictureFile(vemk::settingsFilePath());
    if (file.IsEmpty()) return;
    // Null when the file is missing or is no bitmap; the built-in picture then stays.
    auto* bitmap = static_cast<HBITMAP>(LoadImage(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!bitmap) return;
    // The handle is kept in m_bmpFromFile for as long as the picture control shows it.
    m_bmpFromFile.Attach(bitmap);
    m_picture.SetBitmap(bitmap);
}

void CDlgAboutMe::LoadUpdateLog(const CString& installDir) {
    CStringArray lines;
    if (installDir.IsEmpty()) return;
    const CString path = installDir + L"Sys\\Update.txt";
    if (!QvKRTBase::ReadFileLines(path, lines, L";")) {
        // No log is no log; one that is there but no text file (a folder, a
        // file beyond the size of any text) is named with what it is.
        std::vector<std::wstring> none;
        std::string why;
        // Read again only to learn why. A file that simply is not there gives no reason and leaves
        // the log empty.
        if (!cadhost::readTextLines(static_cast<LPCTSTR>(path), none, &why) && !why.empty())
            m_strUpdateLog.Format(L"更新信息文件%s不能读取: %s", Vemk::PathOnDisk(path).GetString(),
                                  cadhost::utf8ToWide(why).c_str());
        return;
    }
    // Lines are joined with "\r\n", the break a multiline edit control shows.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) m_strUpdateLog += lines.GetAt(i) + L"\r\n";
}

// Moves the dialog's bottom edge and its bottom buttons by the log's height
// and shows or hides the log.
void CDlgAboutMe::OnShowHide() {
    CString caption;
    m_btnShowHide.GetWindowText(caption);
    // The button caption is the only state. "更新信息" means the log is hidden now and is to be shown.
    const bool show = caption == kShowLog;
    const int dy = show ? m_nGrowHeight : -m_nGrowHeight;

    CRect rect;
    GetWindowRect(rect);
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height() + dy);
    // Only the two bottom buttons move. Their screen rects are turned into dialog client
    // coordinates, which MoveWindow expects for a child window.
    for (CWnd* button : {static_cast<CWnd*>(&m_btnShowHide), static_cast<CWnd*>(&m_btnClose)}) {
        button->GetWindowRect(rect);
        ScreenToClient(rect);
        rect.OffsetRect(0, dy);
        button->MoveWindow(rect);
    }
    GetDlgItem(IDC_LOG_LABEL)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_UPDATE_LOG)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_btnShowHide.SetWindowText(show ? kHideLog : kShowLog);
}
