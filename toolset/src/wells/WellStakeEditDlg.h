#pragma once
// CWellStakeEditDlg: the caption-less window beside a moved well's marker:
// the chainage ("桩号:", 105) the marker stands at and its difference from
// the well's ("桩号差:", 106). Leaving either edit works out the other; Enter
// takes the chainage and ends the drag; Esc hands the keyboard back to the
// host and the drag goes on.

#include "AcUi.h"

class CWellMoveMarker;

class CWellStakeEditDlg : public CAcUiDialog {
public:
    enum { IDD = 104 };

    CWellStakeEditDlg(CWellMoveMarker* marker, double baseChainage, CWnd* parent);

    // Made from resource 104 in the current resources, not shown yet.
    BOOL CreateModeless();
    // Puts the window's lower-left corner at the screen point, its size kept.
    void MoveTo(int x, int y);
    // Shows the chainage ("%.6lf") and its difference ("%.6f").
    void ShowChainage(double zh);
    void SetBaseChainage(double zh) { m_dBaseZh = zh; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void OnChainageKillFocus();
    void OnDifferenceKillFocus();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    CWellMoveMarker* m_pMarker;
    double m_dBaseZh;
    CString m_strZh;
    CString m_strDiff;
};
