#pragma once
// Dialogs made from templates, modal or modeless, with data exchange between
// members and controls.

#include "AfxWnd.h"
#include "CString.h"

class CDataExchange {
public:
    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;

    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // The control an exchange works on; a later Fail puts the focus there.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Marks the exchange failed: the rest of it is skipped and UpdateData returns FALSE.
    void Fail();
    bool Failed() const { return m_failed; }

private:
    HWND m_lastControl = nullptr;
    bool m_lastIsEdit = false;
    bool m_failed = false;
};

// A text that does not read as the member's type shows a message box and fails the exchange.
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button of the radio group that starts at id; -1 when none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Saving reads the selected item (empty when none); loading selects the first item that starts with value.
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Subclasses the control with the member the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL (or what EndDialog was given); -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Modeless; shown when its template is visible. A dialog that deletes
    // itself does so in PostNcDestroy after DestroyWindow.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL OnInitDialog();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
    DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

    UINT m_nIDHelp = 0;

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK();
    virtual void OnCancel();
    // Resources of this module answer the template id before the current ones.
    void SetTemplateResource(HINSTANCE resources) { m_templateResource = resources; }
    HINSTANCE GetTemplateResource() const { return m_templateResource; }

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend struct CDialogAccess;
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    HWND createFromTemplate(UINT templateId, CWnd* parent);
    HINSTANCE m_templateResource = nullptr;
    bool m_running = false;
    int m_result = IDCANCEL;
};
