#pragma once
// CHyperLink: a static text that opens its target (a web address or a file)
// through the shell when clicked. It shows the target as its tooltip, colours
// itself as a link (hover and visited colours) and underlines while the mouse
// is over it. Subclass it on a static control of a dialog.

#include "AfxWin.h"

class CHyperLink : public CStatic {
public:
    // Underline modes.
    enum { ulHover = -1, ulNone = 0, ulAlways = 1 };

    CHyperLink();
    ~CHyperLink() override;

    void SetURL(CString strURL);
    CString GetURL() const { return m_strURL; }

    // A hover colour of -1 takes the system highlight colour.
    void SetColours(COLORREF crLinkColour, COLORREF crVisitedColour, COLORREF crHoverColour = static_cast<COLORREF>(-1));
    COLORREF GetLinkColour() const { return m_crLinkColour; }
    COLORREF GetVisitedColour() const { return m_crVisitedColour; }
    COLORREF GetHoverColour() const { return m_crHoverColour; }

    void SetVisited(BOOL bVisited = TRUE);
    BOOL GetVisited() const { return m_bVisited; }

    // None takes the default cursor: the hand of the system's old help
    // program, which this host does not have, so the window's own cursor.
    void SetLinkCursor(HCURSOR hCursor);
    HCURSOR GetLinkCursor() const { return m_hLinkCursor; }

    void SetUnderline(int nUnderline = ulHover);
    int GetUnderline() const { return m_nUnderline; }

    void SetAutoSize(BOOL bAutoSize = TRUE);
    BOOL GetAutoSize() const { return m_bAdjustToFit; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL DestroyWindow() override;

protected:
    void PreSubclassWindow() override;
    // The shell's open request for the target; a result of 32 or less is a failure.
    virtual HINSTANCE ShellOpen(LPCTSTR target, int showCmd);
    HINSTANCE GotoURL(LPCTSTR url, int showCmd);
    void ReportError(int nError);
    void PositionWindow();

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strURL;
    COLORREF m_crLinkColour = 0xEE0000;     // RGB(0, 0, 238)
    COLORREF m_crVisitedColour = 0x8B1A55;  // RGB(85, 26, 139)
    COLORREF m_crHoverColour = 0x0000FF;    // RGB(255, 0, 0)
    BOOL m_bOverControl = FALSE;
    BOOL m_bVisited = FALSE;
    int m_nUnderline = ulHover;
    BOOL m_bAdjustToFit = TRUE;
    CFont m_UnderlineFont;
    CFont m_StdFont;
    HCURSOR m_hLinkCursor = nullptr;
    CToolTipCtrl m_ToolTip;
    UINT_PTR m_nTimerID = 100;
};
