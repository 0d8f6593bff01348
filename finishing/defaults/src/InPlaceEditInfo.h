#pragma once
// How the in-place cell editors report to the list they lie on, and the list
// to its parent: the message WM_INPLACEEDIT with a code in wParam and an
// InPlaceEditInfo in lParam.

#include "AfxWin.h"

// An editor fills in the text; the list fills in the rest.
struct InPlaceEditInfo {
    int row = -1;
    int column = -1;
    CWnd* editor = nullptr;
    CString text;
};

inline constexpr UINT WM_INPLACEEDIT = WM_USER + 100;

enum : WPARAM {
    // The "..." button beside an edit box was clicked; the receiver may replace the text.
    IPE_BUTTONCLICK = 101,
    // Editing ended normally: the text is to be accepted. Editor to list, a
    // nonzero answer means accepted; list to its parent, a nonzero answer rejects.
    IPE_ENDEDIT = 102,
    // The editor window (drop-down list, date picker) is being destroyed.
    IPE_DESTROYED = 103,
    // Editing was cancelled: the text is to be discarded.
    IPE_CANCEL = 104,
};
