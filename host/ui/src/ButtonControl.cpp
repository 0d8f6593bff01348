// Buttons (push, check, three-state, radio, group box) and static controls
// (text, bitmap).

#include "DialogTemplate.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Implements the window procedures for the button and static window classes of the host window
// system. Each procedure creates its own state object on WM_NCCREATE and fetches it on later
// messages through stateOf. Messages for a window without that state fall through to
// DefWindowProc. BM_CLICK and left-button releases on a button go through click, which changes the
// check by button type, repaints and notifies the parent. Static controls hold an image, and a
// bitmap static may load one from its template text. Both classes paint through
// paintWithParentColours, asking the parent for colours with a control-colour message.
struct ButtonState : ControlState {
    // A BST_ value from 0 to 2; it also forms the low bits of the BM_GETSTATE answer.
    int check = BST_UNCHECKED;
    bool pushed = false;
    HANDLE image = nullptr;
};

struct StaticState : ControlState {
    HANDLE image = nullptr;
    HBITMAP fromTemplate = nullptr;  // the control's own, deleted with it
};

DWORD buttonType(const Window& w) { return w.style & BS_TYPEMASK; }

// A window of another class has no ButtonState, so isRadio skips group members that are not
// buttons.
bool isRadio(HWND h) {
    Window* w = find(h);
    if (!w || !dynamic_cast<ButtonState*>(w->state.get())) return false;
    DWORD t = buttonType(*w);
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

void click(HWND h) {
    Window* w = find(h);
    auto* s = stateOf<ButtonState>(h);
    // A disabled button changes nothing and sends no notification.
    if (!s || (w->style & WS_DISABLED)) return;
    switch (buttonType(*w)) {
    case BS_AUTOCHECKBOX:
        s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate; for example, a check of 2 becomes (2 + 1) % 3
        // = 0.
        s->check = (s->check + 1) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        // Siblings are cleared through BM_SETCHECK so each one repaints itself; the clicked button
        // is checked afterwards.
        for (HWND other : groupOf(h))
            if (other != h && isRadio(other)) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        s->check = BST_CHECKED;
        break;
    case BS_GROUPBOX:
        // A group box returns before the repaint, so it never sends BN_CLICKED.
        return;
    // Push buttons and non-auto check or radio buttons keep their check but still repaint and
    // notify, leaving the change to the parent.
    default:
        break;
    }
    InvalidateRect(h, nullptr, TRUE);
    notifyParent(h, BN_CLICKED);
}

}  // namespace

LRESULT buttonProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<ButtonState>();
        return TRUE;
    }
    auto* s = stateOf<ButtonState>(h);
    Window* w = find(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case BM_GETCHECK:
        return s->check;
    case BM_SETCHECK:
        // The value is stored as given, and other radios in the group are left untouched.
        s->check = static_cast<int>(wParam);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case BM_GETSTATE:
        // For example, a checked, pushed and focused button gives 1 | 4 | 8 = 13.
        return s->check | (s->pushed ? 0x4 : 0) | (GetFocus() == h ? 0x8 : 0);
    case BM_SETSTATE:
        s->pushed = wParam != 0;
        return 0;
    case BM_SETSTYLE:
        // Only the low 16 bits (button type and BS_ flags) are replaced; the high window-style
        // bits stay.
        w->style = (w->style & ~0xFFFFu) | static_cast<DWORD>(wParam & 0xFFFF);
        if (lParam) InvalidateRect(h, nullptr, TRUE);
        return 0;
    case BM_CLICK:
    case WM_LBUTTONUP:
        click(h);
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE:
        return reinterpret_cast<LRESULT>(std::exchange(s->image, reinterpret_cast<HANDLE>(lParam)));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (w->style & BS_NOTIFY) notifyParent(h, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        return 0;
    case WM_PAINT: {
        DWORD t = buttonType(*w);
        // Push-like buttons ask the parent with WM_CTLCOLORBTN, while check, radio and group boxes
        // use WM_CTLCOLORSTATIC.
        bool pushButton = t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW;
        paintWithParentColours(h, pushButton ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
        return 0;
    }
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

LRESULT staticProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        Window* w = find(h);
        auto state = std::make_unique<StaticState>();
        // A bitmap static names its bitmap resource as "#<id>".
        if ((w->style & SS_TYPEMASK) == SS_BITMAP && w->text.size() > 1 && w->text[0] == L'#') {
            state->fromTemplate = ::LoadBitmap(nullptr, MAKEINTRESOURCE(std::wcstol(w->text.c_str() + 1, nullptr, 10)));
            state->image = state->fromTemplate;
            w->text.clear();
        }
        w->state = std::move(state);
        return TRUE;
    }
    auto* s = stateOf<StaticState>(h);
    Window* w = find(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(s->image);
    case STM_SETIMAGE: {
        InvalidateRect(h, nullptr, TRUE);
        const HANDLE previous = std::exchange(s->image, reinterpret_cast<HANDLE>(lParam));
        // A picture takes the size of its bitmap, unless told to keep its own.
        BITMAP size{};
        // Resizes only a bitmap static that has neither SS_CENTERIMAGE nor SS_REALSIZECONTROL, and
        // only when GetObject can read the new image; position and z-order are kept.
        if ((w->style & SS_TYPEMASK) == SS_BITMAP && !(w->style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) && s->image &&
            GetObject(s->image, sizeof size, &size))
            SetWindowPos(h, nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_LBUTTONUP:
        if ((w->style & SS_NOTIFY) && !(w->style & WS_DISABLED)) notifyParent(h, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if ((w->style & SS_NOTIFY) && !(w->style & WS_DISABLED)) notifyParent(h, STN_DBLCLK);
        return 0;
    case WM_NCDESTROY:
        // Only the template bitmap is deleted; the pointer is cleared so a repeated WM_NCDESTROY
        // does not delete it twice.
        if (s->fromTemplate) DeleteObject(s->fromTemplate);
        s->fromTemplate = nullptr;
        return 0;
    case WM_PAINT:
        paintWithParentColours(h, WM_CTLCOLORSTATIC);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
