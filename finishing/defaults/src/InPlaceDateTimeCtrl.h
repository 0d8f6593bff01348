#pragma once
// CInPlaceDateTimeCtrl: the date picker the editable list lays over a cell.
// Losing the focus (other than to its own calendar) reports the picked date
// as "%Y年%m月%d日" (IPE_ENDEDIT) or a cancel after Esc (IPE_CANCEL); its
// window going reports IPE_DESTROYED.

#include "AfxWin.h"

class CInPlaceDateTimeCtrl : public CDateTimeCtrl {
public:
    ~CInPlaceDateTimeCtrl() override = default;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnKillFocus(CWnd* next);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int m_bCommitOnKillFocus = 1;
};
