// Property sheets inside a dialog and their pages.

#include <algorithm>

#include "AfxDlgs.h"
#include "AfxWin.h"
#include "CommCtrl.h"
#include "DialogTemplate.h"
#include "WindowSystem.h"

namespace win = cadhost::win;

namespace {
constexpr int kMargin = 4;  // pixels around a page
// Font height plus 8 pixels, the same formula Tabs::height uses inside the tab control, so pages
// sit just below the tab row.
int tabRowHeight(HWND tabs) {
    return win::fontPixelHeight(reinterpret_cast<HFONT>(::SendMessage(tabs, WM_GETFONT, 0, 0))) + 8;
}
}  // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_captionId(captionId) {
    // The page finds its template and caption in the resource module that is current when it is
    // constructed.
    SetTemplateResource(AfxGetResourceHandle());
}

// The caption string resource is tried first, then the dialog template's caption; if neither is
// found the title is empty.
CString CPropertyPage::GetTitle() const {
    if (m_captionId)
        if (const std::wstring* caption = cadhost::findStringResource(m_captionId, GetTemplateResource())) return *caption;
    const cadhost::DialogTemplate* t = cadhost::findDialogTemplate(m_nIDTemplate, GetTemplateResource());
    return t ? CString(t->caption) : CString();
}

// The first activation, which comes straight after the page is created, does not push members into
// the controls; later activations refresh the controls from the members.
BOOL CPropertyPage::OnSetActive() {
    if (m_firstSetActive) m_firstSetActive = false;
    else UpdateData(FALSE);
    return TRUE;
}

// A FALSE result keeps the page active; SetActivePage and TCN_SELCHANGING both act on it.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Runs the page's OnOK and always reports success.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(UINT captionId, CWnd*, UINT selectPage) : m_selectPage(selectPage) {
    m_caption.LoadString(captionId);
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd*, UINT selectPage) : m_caption(caption), m_selectPage(selectPage) {}

// Null pages and pages already added are ignored. Before Create the page is only stored;
// afterwards a tab is also appended. The page's window is created only when it is first shown.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page || GetPageIndex(page) >= 0) return;
    m_pages.push_back(page);
    if (!m_tabs) return;
    const CString title = page->GetTitle();
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(title.GetString()), 0, 0, 0};
    ::SendMessage(m_tabs, TCM_INSERTITEM, m_pages.size() - 1, reinterpret_cast<LPARAM>(&item));
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    auto at = std::find(m_pages.begin(), m_pages.end(), page);
    return at == m_pages.end() ? -1 : static_cast<int>(at - m_pages.begin());
}

// Fails if the sheet is already created, has no parent, or has no pages.
BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    if (m_hWnd || !parent || m_pages.empty()) return FALSE;
    int width = 0, height = 0;
    // The sheet is sized to the largest page template. Example: pages of 200x150 and 180x170
    // pixels give a content area of 200x170, so the sheet is 208 wide and tabsHeight + 178 high.
    for (CPropertyPage* page : m_pages)
        if (const cadhost::DialogTemplate* t = cadhost::findDialogTemplate(page->m_nIDTemplate, page->GetTemplateResource())) {
            width = std::max(width, cadhost::dialogUnitsToPixels(t->cx));
            height = std::max(height, cadhost::dialogUnitsToPixels(t->cy));
        }
    const auto font = static_cast<WPARAM>(parent->SendMessage(WM_GETFONT));
    const RECT none{0, 0, 0, 0};
    // The sheet is always made a child control, never a popup, and starts with a zero rectangle
    // until the MoveWindow calls below.
    if (!CreateEx(exStyle, L"#32770", m_caption, (style | WS_CHILD | DS_CONTROL) & ~WS_POPUP, none, parent, 0))
        return FALSE;
    SendMessage(WM_SETFONT, font);
    m_tabs = ::CreateWindowEx(0, WC_TABCONTROL, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabControlId)), nullptr, nullptr);
    win::find(m_tabs)->name = L"TAB";
    ::SendMessage(m_tabs, WM_SETFONT, font, FALSE);
    const int tabsHeight = tabRowHeight(m_tabs);
    ::MoveWindow(m_tabs, 0, 0, width + 2 * kMargin, tabsHeight, FALSE);
    MoveWindow(0, 0, width + 2 * kMargin, tabsHeight + height + 2 * kMargin, FALSE);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const CString title = m_pages[i]->GetTitle();
        TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(title.GetString()), 0, 0, 0};
        ::SendMessage(m_tabs, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
    }
    // With -1, SetActivePage neither returns early for page 0 nor asks a previous page to
    // deactivate.
    m_active = -1;
    // A selectPage beyond the last page falls back to the first page.
    return SetActivePage(static_cast<int>(m_selectPage) < GetPageCount() ? static_cast<int>(m_selectPage) : 0);
}

// Order matters: check the index, treat the active page as a no-op, let the current page refuse in
// OnKillActive, then show the new page.
BOOL CPropertySheet::SetActivePage(int index) {
    if (!m_hWnd || !GetPage(index)) return FALSE;
    if (index == m_active) return TRUE;
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) return FALSE;
    return showPage(index);
}

// Creates the page lazily as a child dialog of the sheet, placed below the tab row inside the
// margin at its own client size. Then it hides the previous page and records the new index.
// TCM_SETCURSEL sends no notification in the tab control, so this does not re-enter OnNotify. The
// result of OnSetActive is ignored.
bool CPropertySheet::showPage(int index) {
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (!page->m_hWnd) {
        if (!page->CDialog::Create(page->m_nIDTemplate, this)) return false;
        RECT r;
        page->GetClientRect(&r);
        page->MoveWindow(kMargin, tabRowHeight(m_tabs) + kMargin, r.right, r.bottom, FALSE);
    }
    if (CPropertyPage* current = GetActivePage(); current && current != page) current->ShowWindow(SW_HIDE);
    m_active = index;
    ::SendMessage(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
    return true;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only notifications from this sheet's own tab control are handled here.
    if (!header || header->hwndFrom != m_tabs) return CWnd::OnNotify(wParam, lParam, result);
    if (header->code == TCN_SELCHANGING) {
        CPropertyPage* current = GetActivePage();
        *result = current && !current->OnKillActive();
        return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
        // By TCN_SELCHANGE the tab control has already moved its selection, so the new index is
        // read back from it.
        const int chosen = static_cast<int>(::SendMessage(m_tabs, TCM_GETCURSEL, 0, 0));
        // A page that cannot be made leaves the one shown before.
        if (!GetPage(chosen) || !showPage(chosen)) ::SendMessage(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(m_active), 0);
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
