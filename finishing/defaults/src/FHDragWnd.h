#pragma once
// CFHDragWnd: the picture of a dragged column, a disabled topmost pop-up at
// the column's place that the header moves with the cursor and paints like
// the column. It deletes itself when its window goes.

#include "AfxWin.h"

class CFlatHeaderCtrl;

class CFHDragWnd : public CWnd {
public:
    CFHDragWnd() = default;
    ~CFHDragWnd() override = default;

    // At a screen rectangle, for the header's item and its description.
    virtual BOOL Create(CRect rect, CFlatHeaderCtrl* header, int item, const HDITEM* description);

protected:
    void PostNcDestroy() override;
    virtual void OnDraw(CDC* dc);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    CFlatHeaderCtrl* m_pFlatHeaderCtrl = nullptr;
    int m_iItem = -1;
    const HDITEM* m_phdiItem = nullptr;
};
