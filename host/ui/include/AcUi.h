#pragma once
// The host's own dialog classes: dialogs that keep values in the application
// profile between uses (SetDialogData / GetDialogData), their list box,
// numeric edit and file dialog.

#include "AfxWin.h"

class CAdUiDialog : public CDialog {
    DECLARE_DYNAMIC(CAdUiDialog)

public:
    // The template comes from `resources` when given, else from the current resources.
    explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Values are kept under the dialog's name; it defaults to the module and template id.
    void SetDialogName(LPCTSTR name) { m_dialogName = name; }
    CString GetDialogName() const { return m_dialogName; }
    BOOL SetDialogData(LPCTSTR valueName, LPCTSTR data);
    BOOL SetDialogData(LPCTSTR valueName, DWORD data);
    // The default when the dialog never kept the value; FALSE then.
    BOOL GetDialogData(LPCTSTR valueName, CString& data, LPCTSTR defaultValue = nullptr);
    BOOL GetDialogData(LPCTSTR valueName, DWORD& data, DWORD defaultValue = 0);

private:
    CString m_dialogName;
};

class CAcUiDialog : public CAdUiDialog {
    DECLARE_DYNAMIC(CAcUiDialog)

public:
    explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr)
        : CAdUiDialog(templateId, parent, resources) {}
};

class CAdUiListBox : public CListBox {
    DECLARE_DYNAMIC(CAdUiListBox)
};

// The host's numeric edit: a plain edit box whose text its dialog reads and
// judges. Every key gets through, so a dialog sees what was typed, number or
// not.
class CAcUiNumericEdit : public CEdit {
    DECLARE_DYNAMIC(CAcUiNumericEdit)
};

class CAcUiFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CAcUiFileDialog)

public:
    using CFileDialog::CFileDialog;
};
