#pragma once
// The floating value windows of a profile edit's drag: small popups without
// caption or border beside the marker's tip, showing the values of the
// picked duct bank as the drag moves it. Enter in one of their fields hands
// the typed number to the edit (CEditEntity), which ends the drag with it;
// Esc gives the keyboard back to the command line, the drag going on.
//
//   CEditDlg: the middle of a duct bank picked: "左端标高:" (100), "标高:"
//             (101), "右端标高:" (102), resource 106.
//   CDmPdEditDlg: an end picked: "标高:" (101), "坡度:" (102), resource 109.

#include "AcGePoint3d.h"
#include "AcUi.h"

class CEditEntity;

// What both windows share: their keys, their place and their focus.
class CDmFloatingDlg : public CDialog {
public:
    // Made from the template in the current resources, a child of parent,
    // not shown.
    BOOL Create(CWnd* parent);
    // Moves the window, its size kept, so that its lower-left corner lies at
    // the pixel of the point in the drawing view numbered viewport; nothing
    // when the view does not show it.
    void MoveToPoint(const AcGePoint3d& point, int viewport);
    // Shown, with the keyboard in its elevation field.
    void Activate();

    // Key-down of Esc: the keyboard goes back to the host, the key consumed.
    // Of Enter: the text of the field holding the keyboard goes to its
    // entry; a text that is no number gets "请输入一个数字!" and the key is
    // consumed, as it is when the entry answers 0.
    BOOL PreTranslateMessage(MSG* msg) override;

    enum { IDC_ELEV = 101 };

protected:
    CDmFloatingDlg(UINT templateId, CEditEntity* entity) : CDialog(templateId), m_pEnt(entity) {}
    // The entry of the field: what it answered, -1 when the field has none.
    virtual int Enter(int field, const CString& text) = 0;
    // Enter and Esc are the fields' own (PreTranslateMessage).
    void OnOK() override {}
    void OnCancel() override {}
    // The host leaves the keyboard in the window while it answers TRUE.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CEditEntity* m_pEnt;
};

class CEditDlg : public CDmFloatingDlg {
public:
    enum { IDD = 106, IDC_LEFT = 100, IDC_RIGHT = 102 };

    explicit CEditDlg(CEditEntity* entity) : CDmFloatingDlg(IDD, entity) {}
    // Each as "%.3lf".
    void SetElevs(double left, double elev, double right);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    int Enter(int field, const CString& text) override;

private:
    CEdit m_edtLeft;
    CEdit m_edtElev;
    CEdit m_edtRight;
    CString m_strLeft;
    CString m_strElev;
    CString m_strRight;
};

class CDmPdEditDlg : public CDmFloatingDlg {
public:
    enum { IDD = 109, IDC_SLOPE = 102 };

    explicit CDmPdEditDlg(CEditEntity* entity) : CDmFloatingDlg(IDD, entity) {}
    // The elevation as "%.3lf", the slope as "%.5lf".
    void SetValues(double elev, double slope);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    int Enter(int field, const CString& text) override;

private:
    CEdit m_edtElev;
    CEdit m_edtSlope;
    CString m_strElev;
    CString m_strSlope;
};

// The templates of both windows, under the plug-in's resources.
void RegisterEditDlgs(HINSTANCE module);
