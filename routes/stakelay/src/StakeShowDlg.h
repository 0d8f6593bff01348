#pragma once
// CStakeShowDlg: the small chainage window that follows the cursor while a
// segment is dragged along a road stake line. It shows the cursor's chainage
// and its difference from the segment's start; the user may type either one
// and press Enter, which hands the point at that chainage to the drag.
//
// It lives in the host's main window, created modeless; the placement loop
// ends it with DestroyWindow at the end of a round, and it deletes itself
// whenever its window goes.

#include "AcGePoint3d.h"
#include "AfxWin.h"
#include "SuperEdit.h"

class CVemkStake;
class CStakeCreLineJig;

class CStakeShowDlg : public CDialog {
public:
    enum { IDD = 201 };
    enum { IDC_ZH = 206, IDC_ZH_DIFF = 207 };

    // Neither the chainage object nor the jig is owned.
    CStakeShowDlg(CVemkStake* stake, CStakeCreLineJig* jig, CWnd* parent = nullptr);

    // Makes the window from resource 201 in the host's main window, which
    // keeps the focus. False when it could not be made (the object is then
    // the caller's to delete).
    BOOL Create();

    // The cursor's chainage and its difference from the segment's start.
    void UpdateZh(double zh, double diff);

    // A chainage entered with Enter since the last call: the view's corners
    // when it was entered (UCS, as the view variables give them) and the
    // point at it. False when none; the state is cleared either way.
    bool TakeEnteredZh(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight, AcGePoint3d& point);

    BOOL PreTranslateMessage(MSG* msg) override;

    // Where a drawing point (WCS) lies on the screen: its pixel in the view
    // under the mouse, as screen coordinates. False when the mouse is not
    // over the drawing view.
    static bool ScreenPointOf(const AcGePoint3d& point, CPoint& screen);

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void OnChangeZh();
    void OnChangeZhDiff();
    DECLARE_MESSAGE_MAP()

private:
    void EnterZh();
    double FieldValue(int id) const;

    CVemkStake* m_pStake;
    CStakeCreLineJig* m_pJig;
    bool m_bZhEntered = false;
    double m_dZh = 0.0;
    double m_dZhDiff = 0.0;
    CString m_strZh;
    CString m_strZhDiff;
    AcGePoint3d m_ptLowerLeft;
    AcGePoint3d m_ptUpperRight;
    AcGePoint3d m_ptZh;
    bool m_bShowing = false;  // the texts being set are the window's own, not typed
    CSuperEdit m_editZh;
    CSuperEdit m_editZhDiff;
};
