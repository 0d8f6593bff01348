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

    // An interaction with the editor from inside the dialog (a pick, say):
    // BeginEditorCommand hides the dialog, so that the editor's prompts read
    // the next input lines as usual; CompleteEditorCommand (or, when the
    // interaction was given up, CancelEditorCommand) shows it again and its
    // lines go on.
    //   BeginEditorCommand();
    //   if (pick.go() == kQvUiPrOk) useThe(pick.objectId());
    //   CompleteEditorCommand();
    void BeginEditorCommand();
    void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
    void CancelEditorCommand();

private:
    CString m_dialogName;
};

class CAcUiDialog : public CAdUiDialog {
    DECLARE_DYNAMIC(CAcUiDialog)

public:
    explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr)
        : CAdUiDialog(templateId, parent, resources) {}
};

// A button that paints a picture of its own. AutoLoad loads the picture
// named after the button from the dialog's resources; the host has no screen
// to paint on, so there is nothing to load and it succeeds.
class CAdUiOwnerDrawButton : public CButton {
    DECLARE_DYNAMIC(CAdUiOwnerDrawButton)

public:
    BOOL AutoLoad() { return TRUE; }
};

// The button that picks something in the drawing (the arrow picture).
class CAcUiPickButton : public CAdUiOwnerDrawButton {
    DECLARE_DYNAMIC(CAcUiPickButton)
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
