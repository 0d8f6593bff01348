#pragma once
// CInPlaceComboBox: the drop-down list the editable list lays over a cell. It
// reports its text (IPE_ENDEDIT) or a cancel (IPE_CANCEL, after Esc) when it
// loses the focus, and IPE_DESTROYED when its window goes.

#include "AfxWin.h"

class CInPlaceComboBox : public CComboBox {
public:
    ~CInPlaceComboBox() override = default;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnKillFocus(CWnd* next);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnDestroy();
    void OnCloseUp();
    DECLARE_MESSAGE_MAP()

private:
    int m_bCommitOnKillFocus = 1;
};
