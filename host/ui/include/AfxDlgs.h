#pragma once
// Message boxes and file dialogs. Both print to the dialog output and, when
// they offer a choice, read the answer from the dialog input (UiIo.h):
//   message box: YES, NO, OK, CANCEL, RETRY, ABORT, IGNORE (any case; an
//                empty line takes the default button; ^C is Cancel);
//                an OK-only box is printed and answered OK at once.
//   file dialog: a path, or ^C to cancel.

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
