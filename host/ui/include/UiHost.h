#pragma once
// What the host and tests do to the window system besides the Windows calls:
// pump queued messages and repaints, let time pass for timers, move the mouse,
// read the clipboard and what the last paint of a window showed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WinGdi.h"
#include "WinUser.h"

namespace cadhost {

// Dispatches posted messages, then repaints every invalid visible window.
void pumpMessages();
// Moves the clock on and fires each timer as it falls due, in order.
void advanceTime(unsigned milliseconds);
// Delivers an input message (keys, characters, mouse) as the message loop
// would: each attached window object from the target up may take it in
// PreTranslateMessage (true: one did), otherwise the target receives it.
bool sendInput(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
// Presses and releases a key on a window as the message loop delivers it:
// WM_KEYDOWN (pre-translated, else translated and dispatched, so a key that
// makes a character is followed by its WM_CHAR), then WM_KEYUP.
void pressKey(HWND target, UINT virtualKey);
// Moves the mouse to a screen point over a window, as a user would:
// WM_SETCURSOR and WM_MOUSEMOVE to the window under it.
void moveMouseTo(HWND over, POINT screen);

std::optional<std::wstring> clipboardText();
void setClipboardText(std::wstring_view text);

int beepCount();

// The colours a window was last painted with (set by its WM_CTLCOLORxxx answer).
struct PaintColours {
    bool painted = false;
    HBRUSH brush = nullptr;
    COLORREF background = 0;
    COLORREF text = 0;
};
PaintColours lastPaint(HWND hwnd);

// What a window's last paint drew (and what its client contexts drew since),
// in drawing order and in its client coordinates. Nothing is rasterised:
// text is measured with the host's text-width model.
struct PaintOp {
    enum class Kind { Fill, Text, Line, Frame, Invert, Image, Bitmap };
    Kind kind = Kind::Fill;
    RECT rect{};          // the area filled, framed, inverted or drawn into; a line from left, top to right, bottom
    std::wstring text;    // Text: as shown, cut with "..." when an ellipsis was asked for
    UINT format = 0;      // Text: the DrawText format
    COLORREF colour = 0;  // the fill, text or pen colour; a frame's top and left
    COLORREF colour2 = 0; // a frame's bottom and right
    int image = -1;       // Image: its index in the image list
};
std::vector<PaintOp> paintOps(HWND hwnd);

// Keys held down as GetKeyState reports them (Shift, Control ...), for the
// keys and clicks that follow.
void holdKey(UINT virtualKey, bool down);

// The tip that a window with tooltips on (CWnd::EnableToolTips) shows for the
// tool under the mouse after the last mouse move over it; empty when none.
std::wstring toolTipOver(HWND hwnd);

// True while DestroyWindow of the window or of one of its parents runs: a
// window that loses the focus then is going, not being left.
bool windowBeingDestroyed(HWND hwnd);

// The host's keep-focus query: true when the window answers WM_ACAD_KEEPFOCUS with non-zero.
bool windowKeepsFocus(HWND hwnd);

// The tip a tooltip control shows now: active, with the mouse over one of its tools.
std::wstring shownToolTip(HWND toolTip);

// The template name of a dialog control (empty when it has none).
std::wstring controlName(HWND hwnd);
// Names a control made at run time, as a template names its controls.
void setControlName(HWND hwnd, std::wstring_view name);

// A line for a floating window (a modeless dialog) while the command line
// reads on: "ID=VALUE" or "NAME=VALUE" types into a control as the dialog
// driver does, "ENTER" and "ESC" press the key through the window's
// PreTranslateMessage. It goes to the shown modeless dialog holding the
// focus, else to the one shown last. False, with the reason, when no such
// window is shown or the line does not fit it (nothing is then done).
bool applyFloatingWindowLine(std::wstring_view line, std::wstring& problem);

// The dialog driver's cell line (ID:ROW:COLUMN=VALUE) asks a control whose
// cells are edited in place where a cell is: wParam the column, lParam a
// CellPoint whose row is what the line gave (a row's index, or in a tree the
// path of row texts joined by "/"). The control brings the cell into view and
// answers nonzero with the point to click, in its client coordinates; zero
// when it has no such cell. The driver then clicks there, so the control's
// own hit test and click handling (and its parent's) open the editor.
constexpr UINT kCellPointMessage = 0x03FD;
struct CellPoint {
    const wchar_t* row;
    POINT point;
};

}  // namespace cadhost
