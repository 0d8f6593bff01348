#pragma once
// CZhDlg: the floating chainage window of a crossing's drag, a borderless
// popup of the host's main window that follows the preview's arrow and shows
// its chainage. Enter takes a typed chainage when it is a number within both
// the road's and the chain's range: it becomes the preview's, and a click at
// the road point there answers the drag. Esc hands the keyboard back to the
// host. It deletes itself when its window goes.

#include "AcGePoint3d.h"
#include "AcUi.h"

class CBzPgEnt;

class CZhDlg : public CAcUiDialog {
public:
    enum { IDD = 103, IDC_ZH = 108 };

    // The chain's chainage range comes from the drag.
    CZhDlg(CBzPgEnt* entity, double minZh, double maxZh);

    // Made from resource 103 in the current resources, owned by the parent,
    // not shown yet.
    BOOL Create(CWnd* parent);
    // Puts the window's lower-left corner at the point's pixel in the drawing
    // view under the mouse and shows the chainage ("%.3f"); the window stays
    // where it is while the mouse is elsewhere.
    void FollowPoint(const AcGePoint3d& lowerLeft, double zh);
    // Brought forward with the keyboard in its chainage.
    void Activate();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    // Enter and Esc are the window's own (PreTranslateMessage).
    void OnOK() override {}
    void OnCancel() override {}
    // The host leaves the keyboard in the window while it answers TRUE.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void EnterZh();
    // Back to the chainage, its text selected, after a message.
    void Retype();

    CBzPgEnt* m_pEnt;
    double m_dMinZh;
    double m_dMaxZh;
    CAcUiNumericEdit m_edtZh;
};
