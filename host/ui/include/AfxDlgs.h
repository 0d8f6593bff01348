#pragma once
// Message boxes and file dialogs. Both print to the dialog output and, when
// they offer a choice, read the answer from the dialog input (UiIo.h):
//   message box: YES, NO, OK, CANCEL, RETRY, ABORT, IGNORE (any case; an
//                empty line takes the default button; ^C is Cancel);
//                an OK-only box is printed and answered OK at once.
//   file dialog: a path, or ^C to cancel.

#include <vector>

#include "AfxDialog.h"
#include "CString.h"

namespace cadhost {
// The caption of AfxMessageBox and of CWnd::MessageBox without one: the
// application's name, which the application sets.
void setApplicationName(std::wstring_view name);
std::wstring applicationName();
}  // namespace cadhost

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCTSTR lpstrFilter;  // pairs of description and pattern, each ending in a null, then a null
    LPTSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPTSTR lpstrFile;  // the initial name in, the chosen path out
    DWORD nMaxFile;
    LPTSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCTSTR lpstrDefExt;
    LPARAM lCustData;
};

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x2000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x8000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;
inline constexpr DWORD OFN_ENABLESIZING = 0x800000;

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    // The filter is "Description|*.ext|...||" as MFC callers write it.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    OPENFILENAME m_ofn{};

private:
    bool m_open;
    std::wstring m_filter;  // with the nulls m_ofn.lpstrFilter expects
    std::wstring m_defaultExt;
    wchar_t m_file[MAX_PATH * 4] = {};
};

// Property pages inside a property sheet that is itself a child window of a
// dialog (the only form the host has): the sheet shows a row of tabs, one per
// page, titled with the page's caption, and the active page below them. A page
// is a child dialog made from its template the first time it is activated
// (WM_INITDIALOG then); the dialog that holds the sheet validates and saves
// the pages on its OK (OnApply), as it sees fit.
//
//   m_sheet.AddPage(&m_pageA);
//   m_sheet.AddPage(&m_pageB);
//   m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
//   m_sheet.SetActivePage(0);
// A script changes pages by clicking a tab: `TAB <title>`.
class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // The tab's title is the caption string when one is given, else the
    // template's caption. Template and string are looked up in the resources
    // current at construction (a page of a plug-in may name its own with
    // SetTemplateResource).
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    CString GetTitle() const;
    // On each activation after the first the members are loaded into the controls again.
    virtual BOOL OnSetActive();
    // Before another page is activated: saves the controls into the members;
    // FALSE keeps this page active.
    virtual BOOL OnKillActive();
    // Confirmation by the dialog that holds the sheet; FALSE keeps it open.
    virtual BOOL OnApply();

protected:
    // A page neither ends nor validates by itself: the holding dialog does.
    void OnOK() override {}
    void OnCancel() override {}

private:
    friend class CPropertySheet;
    UINT m_captionId;
    bool m_firstSetActive = true;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page);
    // The sheet inside `parent` (WS_CHILD is implied), sized to its largest
    // page under the tabs, at the parent's top left, with the page chosen at
    // construction active; FALSE without pages or parent, or when that page's
    // template is missing.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP, DWORD exStyle = WS_EX_CONTROLPARENT);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    // FALSE when the active page refuses to be left or the page cannot be made.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    CString GetCaption() const { return m_caption; }

    enum : int { kTabControlId = 0x3020 };

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool showPage(int index);
    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    int m_active = -1;
    UINT m_selectPage;
    HWND m_tabs = nullptr;
};
