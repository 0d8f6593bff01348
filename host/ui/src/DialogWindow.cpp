// The dialog window class and the creation of a dialog from its template.

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Per-dialog state, attached when the window receives WM_NCCREATE. A defaultId of 0 means
// DM_SETDEFID has not chosen a button, so defaultButtonId searches the children instead. ownFont
// is the template's font, owned by the dialog and released in WM_NCDESTROY.
struct DialogState : ControlState {
    int defaultId = 0;
    HFONT ownFont = nullptr;  // made from the template, deleted with the dialog
};

// The same screen size serves two purposes: createDialogFromTemplate uses it to centre top-level
// dialogs, and GetSystemMetrics reports it below, so the two always agree.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// The default button is found in this order: the id set by DM_SETDEFID; then the first child
// Button, in child order, whose style type is BS_DEFPUSHBUTTON; then IDOK. The lookup therefore
// never answers that there is no default.
int defaultButtonId(HWND h) {
    if (auto* s = stateOf<DialogState>(h); s && s->defaultId) return s->defaultId;
    for (HWND c : find(h)->children) {
        Window* w = find(c);
        if (isClass(c, L"Button") && (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return w->id;
    }
    return IDOK;
}

// The template's point size is turned into pixels at 96 per inch and stored as a negative
// lfHeight, which asks for character height. For example, 8 points gives lround(10.67) = 11, so
// lfHeight is -11. An empty face name gives no font, and the dialog and its controls keep their
// own.
HFONT templateFont(const DialogTemplate& t) {
    if (t.fontFace.empty()) return nullptr;
    LOGFONT lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(t.fontPoints * 96.0 / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Because lf is zero-initialised and the copy stops at LF_FACESIZE - 1 characters, a face name
    // that is too long is cut but still ends in a terminator.
    std::wcsncpy(lf.lfFaceName, t.fontFace.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// A resource script's initial data of a combo or list box.
void addInitialItems(HWND control, const std::vector<std::wstring>& items) {
    // Only combo boxes and list boxes take initial items. Any other class gets an add message of
    // 0, and the items are ignored.
    const UINT add = isClass(control, L"ComboBox") ? UINT{CB_ADDSTRING} : isClass(control, L"ListBox") ? UINT{LB_ADDSTRING} : 0;
    if (!add) return;
    for (const std::wstring& item : items) SendMessage(control, add, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

}  // namespace

// State is created on WM_NCCREATE. Messages that arrive before it exists, or on a window whose
// state is of another type, go straight to DefWindowProc.
LRESULT dialogProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<DialogState>();
        return TRUE;
    }
    auto* s = stateOf<DialogState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case DM_GETDEFID:
        // The id goes in the low word and DC_HASDEFID in the high word. Because defaultButtonId
        // falls back to IDOK, a default is always reported.
        return static_cast<LRESULT>(MAKELONG(static_cast<DWORD>(defaultButtonId(h)), DC_HASDEFID));
    case DM_SETDEFID:
        // Setting 0 clears the explicit choice, and later DM_GETDEFID calls search the children
        // again.
        s->defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_CLOSE:
        // Closing a dialog is the same as its Cancel button.
        SendMessage(h, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
        return 0;
    // Every control was given the same font handle, so it is deleted once here, with the dialog.
    // The pointer is then nulled so a repeated WM_NCDESTROY does not delete it twice.
    case WM_NCDESTROY:
        if (s->ownFont) DeleteObject(s->ownFont);
        s->ownFont = nullptr;
        return 0;
    // Dialogs draw nothing themselves. The message is answered without DefWindowProc.
    case WM_PAINT:
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

// WS_VISIBLE is removed, so the dialog is created hidden and all of its controls are added before
// anything can show it.
HWND createDialogFromTemplate(const DialogTemplate& t, HWND parent, CreationHook hook, void* object) {
    const DWORD style = t.style & ~WS_VISIBLE;
    RECT in = frameInsets(style, 0);
    // The template gives the client size in dialog units. The frame insets for this style are
    // added, so the outer window leaves exactly that client area.
    int width = dialogUnitsToPixels(t.cx) + in.left + in.right;
    int height = dialogUnitsToPixels(t.cy) + in.top + in.bottom;
    int x = dialogUnitsToPixels(t.x), y = dialogUnitsToPixels(t.y);
    // Top-level dialogs are centred on the fixed 1920 by 1080 screen when DS_CENTER is set or
    // there is no parent. For example, a width of 400 gives x = 760. Otherwise the template
    // position is taken relative to the parent's client origin in screen coordinates. Child
    // dialogs keep the template position as it is.
    if (!(style & WS_CHILD)) {
        if ((style & DS_CENTER) || !parent) {
            x = (kScreenWidth - width) / 2;
            y = (kScreenHeight - height) / 2;
        } else {
            POINT origin{0, 0};
            ClientToScreen(parent, &origin);
            x += origin.x;
            y += origin.y;
        }
    }
    if (hook) setCreationHook(hook, object);
    HWND h = CreateWindowEx(0, L"#32770", t.caption.c_str(), style, x, y, width, height, parent, nullptr, nullptr, nullptr);
    if (!h) return nullptr;
    HFONT font = templateFont(t);
    // The state takes the font even when it is null, so WM_NCDESTROY is the only place the
    // template font is deleted.
    if (auto* s = stateOf<DialogState>(h)) s->ownFont = font;
    if (font) SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Controls are created in template order, with WS_CHILD always added and every coordinate
    // converted from dialog units. A control that fails to be created is skipped, and the dialog
    // is still returned without it.
    for (const DialogControl& c : t.controls) {
        HWND child = CreateWindowEx(c.exStyle, c.className.c_str(), c.text.c_str(), WS_CHILD | c.style,
                                    dialogUnitsToPixels(c.x), dialogUnitsToPixels(c.y), dialogUnitsToPixels(c.cx),
                                    dialogUnitsToPixels(c.cy), h,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
        if (!child) continue;
        // The template's name for the control is recorded on its window record.
        find(child)->name = c.name;
        if (font) SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        addInitialItems(child, c.items);
    }
    return h;
}

}  // namespace cadhost::win

// Returns fixed metrics. Screen size comes from the same constants used for centring dialogs, and
// any other index returns 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return cadhost::win::kScreenWidth;
    case SM_CYSCREEN: return cadhost::win::kScreenHeight;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICON:
    case SM_CYICON: return 32;
    default: return 0;
    }
}
