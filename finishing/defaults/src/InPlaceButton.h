#pragma once
// CInPlaceButton: the "..." button beside an edit box on a cell. A click asks
// the list (IPE_BUTTONCLICK with the edit's text) and, answered 0, puts the
// possibly replaced text back into the edit, which then takes the focus with
// all its text selected. Losing the focus anywhere but to its edit box
// destroys its window; the edit box deletes it.

#include "AfxWin.h"

class CInPlaceButton : public CButton {
public:
    CInPlaceButton(int row, int column) : m_iRow(row), m_iColumn(column) {}
    ~CInPlaceButton() override = default;

    void SetEdit(CWnd* edit) { m_pEdit = edit; }

protected:
    void OnKillFocus(CWnd* next);
    void OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    int m_iRow;
    int m_iColumn;
    int m_bCloseOnKillFocus = 1;
    CWnd* m_pEdit = nullptr;
};
