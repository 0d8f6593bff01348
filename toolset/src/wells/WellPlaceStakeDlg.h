#pragma once
// CWellPlaceStakeDlg: the caption-less chainage window beside the cursor
// while a well is dragged along the road. It shows the chainage the marker
// stands at; Enter takes a typed chainage (a number) and ends the drag as
// accepted, Esc hands the keyboard back to the host. While the host is in a
// modal state (a dialog or a message box) it is disabled.

#include "AcUi.h"

class CWellPlaceMarker;

class CWellPlaceStakeDlg : public CAcUiDialog {
public:
    enum { IDD = 110 };

    CWellPlaceStakeDlg(CWellPlaceMarker* marker, CWnd* parent);

    // Made from resource 110 in the current resources, not shown yet.
    BOOL Create();
    // Puts the window's lower-left corner at the screen point, its size kept.
    void MoveTo(int x, int y);
    // Shows the chainage ("%.3f").
    void ShowChainage(double zh);
    const CString& chainageText() const { return m_strZh; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Esc are the window's own (PreTranslateMessage).
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    LRESULT OnModalState(WPARAM begins, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strZh;
    CWellPlaceMarker* m_pMarker;
};
