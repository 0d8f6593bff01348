#pragma once
// The slide viewer control: shows one slide file, its string property (the
// window text, a path), and tells its parent of the user's clicks as events,
// WM_COMMAND notifications with the control's id:
//   SLN_CLICK (1)   the button went down on it
//   SLN_DBLCLK (2)  a double click
//
//   CSlideViewer slide;
//   slide.Create(cell, this, 103);
//   slide.SetSlideFile(folder + L"TK.sld");
//   ON_CONTROL_RANGE(SLN_DBLCLK, 103, 108, OnSlideDoubleClick)
//
// A slide file is a text file of the control's own (install/dwg/README.md);
// a form of the dialog shows the file's name, "(missing)" when there is none.

#include "AfxWnd.h"
#include "CString.h"

inline constexpr wchar_t kSlideViewerClass[] = L"SlideViewer";
inline constexpr UINT SLN_CLICK = 1;
inline constexpr UINT SLN_DBLCLK = 2;

class CSlideViewer : public CWnd {
public:
    // A visible child control in the rectangle (client coordinates of parent).
    BOOL Create(const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(kSlideViewerClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
    }
    void SetSlideFile(LPCTSTR path) { SetWindowText(path); }
    CString GetSlideFile() const {
        CString path;
        GetWindowText(path);
        return path;
    }
};
