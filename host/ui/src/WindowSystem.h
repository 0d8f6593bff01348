#pragma once
// The window table behind the Windows calls. Internal to the toolkit.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogTemplate.h"
#include "UiHost.h"
#include "WinGdi.h"
#include "WinUser.h"

// A menu: the window menu of a window.
struct HMENU__ {
    struct Item {
        UINT flags = 0;
        UINT_PTR id = 0;
        std::wstring text;
    };
    std::vector<Item> items;
};

namespace cadhost::win {

// Per-class data of a control (edit text selection, list items ...).
struct ControlState {
    virtual ~ControlState() = default;
};

// An MFC object attached to a window receives its messages first.
using ObjectProc = LRESULT (*)(void* object, UINT message, WPARAM wParam, LPARAM lParam);

struct Window {
    HWND handle = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;  // in creation order, which is the tab and group order
    std::wstring className;
    std::wstring text;
    std::wstring name;  // from the dialog template, for the driver
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    RECT rect{};  // window rectangle in the parent's client coordinates (screen for top level)
    WNDPROC classProc = nullptr;
    void* object = nullptr;
    ObjectProc objectProc = nullptr;
    std::shared_ptr<void> wrapper;  // a plain wrapper object handed out for this window
    std::unique_ptr<ControlState> state;
    HFONT font = nullptr;
    bool invalid = true;
    bool erase = true;
    bool destroying = false;
    unsigned long long shownOrder = 0;  // when it was last shown; 0 never
    PaintColours lastPaint;
    std::vector<PaintOp> paintOps;
    bool erased = false;      // the background of the paint under way is drawn already
    HRGN region = nullptr;    // the window's own, from SetWindowRgn
    std::wstring toolTip;     // the tip shown for the tool under the mouse (EnableToolTips)
    std::unique_ptr<HMENU__> systemMenu;  // made when first asked for
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

Window* find(HWND hwnd);
template <class State>
State* stateOf(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? dynamic_cast<State*>(w->state.get()) : nullptr;
}

// Whether a window is of a class, named without regard to case ("Edit", "Button" ...).
bool isClass(HWND hwnd, const wchar_t* className);

// Sent to an attached object (never to a class) to run its PreTranslateMessage on an
// input message (lParam: MSG*); non-zero means the object consumed it.
constexpr UINT kPreTranslate = 0x03FE;

// Offers an input message to each attached window object from its target up
// to the top-level window (PreTranslateMessage); true when one took it.
bool preTranslated(MSG& m);

// Attaching an object routes the window's messages to it; nullptr detaches.
void attachObject(HWND hwnd, void* object, ObjectProc proc);
void* attachedObject(HWND hwnd);
// The next window created is handed to the hook before its first message, so
// that an object can attach itself and see WM_CREATE.
using CreationHook = void (*)(void* object, HWND hwnd);
void setCreationHook(CreationHook hook, void* object);

// The class's own handling of a message, under any attached object.
LRESULT callClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND with the control's id and a notification code to its parent.
void notifyParent(HWND control, UINT code);
// WM_NOTIFY to its parent with the record's header filled in for the control; the parent's answer.
LRESULT sendNotify(HWND control, UINT code, NMHDR& record);
// The sibling controls of one group (WS_GROUP starts a group), in order.
std::vector<HWND> groupOf(HWND control);
bool isShown(HWND hwnd);  // visible itself and every parent visible
bool isDescendant(HWND child, HWND ancestor);

// The modeless dialog that floating-window lines go to: the shown dialog
// holding the focus, else the dialog shown last; null when none is shown.
HWND floatingWindow();

// Tells the shown modeless dialogs of a modal dialog or message box while it
// lives (WM_ACAD_MODALSTATE); `modal` itself (shown already) hears nothing.
class ModalState {
public:
    explicit ModalState(HWND modal = nullptr);
    ~ModalState();
    ModalState(const ModalState&) = delete;
    ModalState& operator=(const ModalState&) = delete;

private:
    std::vector<HWND> mTold;
};

// Insets between the window and client rectangles for a style.
RECT frameInsets(DWORD style, DWORD exStyle);

// Device contexts and drawing objects.
HDC createDc(HWND hwnd);
void deleteDc(HDC dc);
void defaultControlColours(HDC dc, UINT ctlColorMessage);
HBRUSH defaultControlBrush(UINT ctlColorMessage);
double textWidth(std::wstring_view text, double height);
// The pixel height of a font's characters (12 for none).
int fontPixelHeight(HFONT font);
// The point of a mouse message's lParam, in the window's client coordinates.
inline POINT pointOf(LPARAM l) { return POINT{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))}; }
inline LPARAM lParamOf(POINT p) { return MAKELPARAM(static_cast<DWORD>(p.x), static_cast<DWORD>(p.y)); }

// Class procedures of the built-in controls.
LRESULT editProc(HWND, UINT, WPARAM, LPARAM);
LRESULT buttonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT staticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT listBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT comboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT toolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT headerProc(HWND, UINT, WPARAM, LPARAM);
LRESULT listViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT dateTimePickerProc(HWND, UINT, WPARAM, LPARAM);
LRESULT monthCalendarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT slideViewerProc(HWND, UINT, WPARAM, LPARAM);
LRESULT tabControlProc(HWND, UINT, WPARAM, LPARAM);
// The natural height of a header window (HDM_LAYOUT), from its font.
int headerHeight(HWND header);
LRESULT dialogProc(HWND, UINT, WPARAM, LPARAM);

// Paints a control: asks its parent for colours with the given WM_CTLCOLORxxx.
void paintWithParentColours(HWND hwnd, UINT ctlColorMessage);

// A dialog window with its controls, handed to the hook before the controls
// exist (so an object sees their creation), not yet initialised nor shown.
HWND createDialogFromTemplate(const DialogTemplate& dialog, HWND parent, CreationHook hook, void* object);

// A picture is a bitmap with content (loaded), which copying draws.
HBITMAP createBitmap(int width, int height, bool picture);

// Text in a caller's buffer, cut to its size; returns the characters written.
int copyToBuffer(const std::wstring& text, LPTSTR buffer, int size);

}  // namespace cadhost::win
