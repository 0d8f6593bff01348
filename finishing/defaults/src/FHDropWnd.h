#pragma once
// CFHDropWnd: the drop marker of a column drag, a disabled pop-up in the
// marker colour shaped as two arrows pointing at a divider, 12 pixels wide.
// It deletes itself when its window goes.

#include "AfxWin.h"

class CFHDropWnd : public CWnd {
public:
    explicit CFHDropWnd(COLORREF colour);
    ~CFHDropWnd() override = default;

    // The marker's window for a header of that height (the marker is 20 higher).
    virtual BOOL Create(int headerHeight);
    // Centres the marker on a divider point (screen coordinates).
    void SetWindowPos(int x, int y);

protected:
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brush;
    CRgn m_rgn;
    int m_iHeight = 0;
};
