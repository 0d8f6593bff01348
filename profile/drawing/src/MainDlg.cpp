/*
 * Shows the profile settings as a modal dialog whose client area is filled by a child property
 * sheet holding the pages the caller set. The window title is chosen by section type and sheet
 * mode. OK asks each present page to apply in turn and closes only when neither refuses.
 */
#include "MainDlg.h"

#include "DmResources.h"
#include "MyPropertyPageCt.h"
#include "MyPropertyPageDm.h"

#include <array>

namespace {

// Titles by section type: with the cut-sheet page, and drawn as a single sheet.
constexpr std::array<const wchar_t*, 6> kCutTitles{L"中桩断面裁图", L"管道里程桩断面裁图", L"选择断面裁图",
                                                   L"投影断面裁图", L"数据断面裁图",     L"平纵统一裁图"};
constexpr std::array<const wchar_t*, 6> kSingleTitles{L"中桩断面", L"管道里程桩断面", L"选择断面",
                                                      L"投影断面", L"数据断面",       L"平纵统一裁图"};

}  // namespace

CMainDlg::CMainDlg(int sectionType, int singleSheet, CWnd* pParent)
    : CDialog(IDD, pParent), m_nSectionType(sectionType), m_bSingleSheet(singleSheet) {
    SetTemplateResource(DmResources());
}

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString title = L"断面裁图";
    // A type outside 0 to 5 keeps the generic title; for example, type 1 drawn as a single sheet
    // shows kSingleTitles[1].
    if (m_nSectionType >= 0 && m_nSectionType < static_cast<int>(kCutTitles.size()))
        title = (m_bSingleSheet ? kSingleTitles : kCutTitles)[static_cast<size_t>(m_nSectionType)];
    SetWindowText(title);

    if (m_pPageDm) m_sheet.AddPage(m_pPageDm);
    if (m_pPageCt) m_sheet.AddPage(m_pPageCt);
    if (!m_sheet.Create(this, WS_CHILD | WS_VISIBLE, 0)) return TRUE;
    m_sheet.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_sheet.ModifyStyle(0, WS_TABSTOP);
    RECT client;
    GetClientRect(&client);
    m_sheet.MoveWindow(&client);
    m_sheet.ShowWindow(SW_SHOW);
    // Each page is made (and reads its remembered values) before the first is shown.
    m_sheet.SetActivePage(0);
    if (m_sheet.GetPageCount() > 1) m_sheet.SetActivePage(1);
    m_sheet.SetActivePage(0);
    return TRUE;
}

void CMainDlg::OnOK() {
    // Both pages were activated in OnInitDialog, so their controls exist for UpdateData here. The
    // cut-sheet page writes its remembered line before the section page is checked, so a refusal
    // from the section page leaves that line already written.
    if (m_pPageCt && !m_pPageCt->OnApply()) return;
    if (m_pPageDm && !m_pPageDm->OnApply()) return;
    EndDialog(IDOK);
}
