/*
 * Emulates the Win32 windowing API in process. Windows, classes, posted messages, timers, focus,
 * capture, cursor and clipboard all live in one lazily created System reached through sys().
 * Windows sit in a map keyed by an ever-increasing handle value, so iterating follows creation
 * order. A message goes to a window's attached object if it has one, otherwise to its class
 * procedure, and failing that to DefWindowProc. Posted messages are delivered only by
 * pumpMessages, which then repaints invalid shown windows; advanceTime fires timers in due order
 * and pumps after each one, while pressKey and moveMouseTo route input through sendInput so
 * pre-translation runs first.
 */
#include "WindowSystem.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "NoCase.h"
#include "UiHost.h"

namespace cadhost::win {
namespace {

// A pending timer. due is the virtual time in milliseconds of its next firing and moves on by
// elapse each time it fires; a null proc means it is delivered as WM_TIMER to hwnd.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    unsigned long long due;
    TIMERPROC proc;
};

// One window system per process, on the command thread. Never destroyed, so
// window objects still alive at exit find it.
struct System {
    std::map<UINT_PTR, std::unique_ptr<Window>> windows;  // by handle, so in creation order
    // Each new handle is this value plus a multiple of 4 and the counter only grows, so a stale
    // handle fails find() instead of reaching a newer window.
    UINT_PTR nextHandle = 0x10010;
    std::map<std::wstring, WNDCLASS> classes;  // by lower-case name (the name itself not kept)
    // Virtual-key codes currently down, VK_LBUTTON included; GetKeyState and mouseKeys read this
    // set.
    std::set<UINT> keysHeld;
    HWND capture = nullptr;
    std::optional<RECT> cursorClip;
    HWND focus = nullptr;
    // Posted messages in arrival order. pumpMessages delivers them, and PeekMessage can also take
    // one out.
    std::deque<MSG> posted;
    std::vector<Timer> timers;  // in the order they were set
    // Virtual clock in milliseconds. Only advanceTime moves it, and it also stamps posted and
    // input messages.
    unsigned long long now = 0;
    UINT_PTR nextTimerId = 1;
    std::optional<std::wstring> clipboard;
    int beeps = 0;
    POINT cursorPos{};
    HCURSOR cursor = nullptr;
    // A one-shot hook. CreateWindowEx takes and clears it on entry, so it applies only to the next
    // window created.
    CreationHook hook = nullptr;
    void* hookObject = nullptr;
    // Counter behind Window::shownOrder; a larger value means the window was shown more recently.
    unsigned long long shows = 0;
};

// The System is allocated with new and never deleted. It starts with the built-in control classes
// registered under lower-case names, each with only a window procedure set.
System& makeSystem() {
    auto* s = new System;
    const std::pair<const wchar_t*, WNDPROC> builtIn[] = {
        {L"edit", editProc},         {L"button", buttonProc},          {L"static", staticProc},
        {L"listbox", listBoxProc},   {L"combobox", comboBoxProc},      {L"tooltips_class32", toolTipProc},
        {L"sysheader32", headerProc}, {L"syslistview32", listViewProc}, {L"#32770", dialogProc},
        {L"sysdatetimepick32", dateTimePickerProc}, {L"sysmonthcal32", monthCalendarProc},
        {L"slideviewer", slideViewerProc},
        {L"systabcontrol32", tabControlProc},
    };
    for (const auto& [name, proc] : builtIn) {
        WNDCLASS c{};
        c.lpfnWndProc = proc;
        s->classes[name] = c;
    }
    return *s;
}

System& sys() {
    // A function-local static, so the system is built on first use, once.
    static System& s = makeSystem();
    return s;
}

UINT_PTR key(HWND h) { return reinterpret_cast<UINT_PTR>(h); }

void markShown(Window& w) { w.shownOrder = ++sys().shows; }

// Takes the focus away from a window about to be hidden, disabled or destroyed.
void dropFocusFrom(HWND h) {
    // Focus is dropped only when it is on h or one of its descendants. It is cleared before
    // WM_KILLFOCUS, so the handler already sees no focus.
    HWND f = sys().focus;
    if (f && (f == h || isDescendant(f, h))) {
        sys().focus = nullptr;
        ::SendMessage(f, WM_KILLFOCUS, 0, 0);
    }
}

RECT screenRect(const Window& w);

// Example: a window with WS_THICKFRAME and a full caption at screen (100, 50) has insets of 3 on
// the sides and 26 at the top, so its client origin is (103, 76).
POINT clientOrigin(const Window& w) {
    RECT r = screenRect(w);
    RECT in = frameInsets(w.style, w.exStyle);
    return {r.left + in.left, r.top + in.top};
}

// A child's rect is stored relative to its parent's client origin, so this recurses up through the
// parents. A non-child window keeps its rect as screen coordinates even when it has an owner.
RECT screenRect(const Window& w) {
    RECT r = w.rect;
    if (Window* p = find(w.parent); p && (w.style & WS_CHILD)) {
        POINT o = clientOrigin(*p);
        r.left += o.x;
        r.right += o.x;
        r.top += o.y;
        r.bottom += o.y;
    }
    return r;
}

// The invalid flag is cleared before any message, so a paint that invalidates again leaves the
// window due for another round. The window is looked up after each send because a handler may
// destroy it.
void paint(HWND h) {
    Window* w = find(h);
    if (!w) return;
    w->invalid = false;
    w->paintOps.clear();
    if (w->erase) {
        w->erase = false;
        HDC dc = createDc(h);
        ::SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        deleteDc(dc);
    }
    // The paint to come adds to what erasing drew.
    if ((w = find(h))) w->erased = true;
    ::SendMessage(h, WM_PAINT, 0, 0);
    if ((w = find(h))) w->erased = false;
}

const WNDCLASS* classOf(const Window& w) {
    // Class names are matched case-insensitively by lowering the name before the lookup.
    auto it = sys().classes.find(cadhost::lowerCase(w.className));
    return it == sys().classes.end() ? nullptr : &it->second;
}

// Where the cursor can go: inside the clip rectangle, when there is one.
POINT clipped(POINT p) {
    if (const auto& clip = sys().cursorClip) {
        // right and bottom are exclusive, hence the -1, and the max keeps an empty or inverted
        // clip from producing an invalid range. With clip {0,0,100,50}, the point (150,-5) becomes
        // (99,0).
        p.x = std::clamp<LONG>(p.x, clip->left, std::max(clip->left, clip->right - 1));
        p.y = std::clamp<LONG>(p.y, clip->top, std::max(clip->top, clip->bottom - 1));
    }
    return p;
}

// Mouse buttons and keys held follow the input messages.
void trackHeld(UINT message) {
    // Only the left button is tracked here; pressKey and holdKey track keys.
    if (message == WM_LBUTTONDOWN) sys().keysHeld.insert(VK_LBUTTON);
    else if (message == WM_LBUTTONUP) sys().keysHeld.erase(VK_LBUTTON);
}

// The key flags of a mouse message (MK_xxx) from what is held.
WPARAM mouseKeys() {
    const auto& held = sys().keysHeld;
    return (held.count(VK_LBUTTON) ? MK_LBUTTON : 0) | (held.count(VK_SHIFT) ? MK_SHIFT : 0) |
           (held.count(VK_CONTROL) ? MK_CONTROL : 0);
}

bool isInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The character a key makes without Shift, 0 when it makes none.
wchar_t characterOf(UINT key) {
    // Letters map to lower case because Shift is not consulted. Digits and the listed keys have
    // virtual-key codes equal to their characters, so VK_RETURN gives L'\r'.
    if (key >= 'A' && key <= 'Z') return static_cast<wchar_t>(key - 'A' + 'a');
    if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB ||
        key == VK_BACK)
        return static_cast<wchar_t>(key);
    return 0;
}

}  // namespace

// Returns null for a null, unknown or destroyed handle. Callers look the window up again after any
// SendMessage, since a handler may destroy it.
Window* find(HWND hwnd) {
    auto it = sys().windows.find(key(hwnd));
    return it == sys().windows.end() ? nullptr : it->second.get();
}

bool isClass(HWND hwnd, const wchar_t* className) {
    Window* w = find(hwnd);
    return w && lowerCase(w->className) == lowerCase(className);
}

// Detaching with a null object also clears the procedure, so SendMessage falls back to the class
// procedure.
void attachObject(HWND hwnd, void* object, ObjectProc proc) {
    if (Window* w = find(hwnd)) {
        w->object = object;
        w->objectProc = object ? proc : nullptr;
    }
}

void setCreationHook(CreationHook hook, void* object) {
    sys().hook = hook;
    sys().hookObject = object;
}

void* attachedObject(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->object : nullptr;
}

LRESULT callClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // With no class procedure registered, the message goes to DefWindowProc.
    return w->classProc ? w->classProc(hwnd, message, wParam, lParam) : ::DefWindowProc(hwnd, message, wParam, lParam);
}

// The WM_COMMAND wParam holds the control id in its low word and the notification code in its high
// word.
void notifyParent(HWND control, UINT code) {
    Window* w = find(control);
    if (!w || !w->parent) return;
    ::SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<DWORD>(w->id), code),
                  reinterpret_cast<LPARAM>(control));
}

// Offers the message to the attached object of the target, then of each parent. The walk stops
// after the first non-child window, so a popup's owner is not asked, and the first object
// returning nonzero consumes the message.
bool preTranslated(MSG& m) {
    for (Window* w = find(m.hwnd); w; w = find(w->parent)) {
        if (w->object && w->objectProc(w->object, kPreTranslate, 0, reinterpret_cast<LPARAM>(&m))) return true;
        if (!(w->style & WS_CHILD)) break;
    }
    return false;
}

// Fills the caller's NMHDR so the parent can read it through lParam; it only needs to outlive this
// synchronous send.
LRESULT sendNotify(HWND control, UINT code, NMHDR& record) {
    Window* w = find(control);
    if (!w || !w->parent) return 0;
    record = NMHDR{control, static_cast<UINT_PTR>(w->id), code};
    return SendMessage(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&record));
}

// Walks back to the nearest sibling with WS_GROUP, or to the first child, and forward to just
// before the next group start. With children A(group), B, C(group), D, the group of B is {A, B}
// and that of D is {C, D}.
std::vector<HWND> groupOf(HWND control) {
    Window* w = find(control);
    Window* p = w ? find(w->parent) : nullptr;
    if (!p) return {control};
    const auto& sib = p->children;
    auto at = std::find(sib.begin(), sib.end(), control);
    auto groupStarts = [](HWND h) { return (find(h)->style & WS_GROUP) != 0; };
    auto first = at;
    while (first != sib.begin() && !groupStarts(*first)) --first;
    auto last = at + 1;
    while (last != sib.end() && !groupStarts(*last)) ++last;
    return {first, last};
}

// A window is not its own descendant. The walk follows parent links, which include the owners of
// popups.
bool isDescendant(HWND child, HWND ancestor) {
    for (Window* w = find(child); w; w = find(w->parent))
        if (w->parent == ancestor) return true;
    return false;
}

// Prefers the shown dialog that holds the focus. Otherwise it takes the most recently shown
// dialog; because of the >=, a later-created window wins a tie.
HWND floatingWindow() {
    // A dialog inside another dialog (a property sheet or page) is part of the one that holds it.
    auto isShownDialog = [](HWND h) {
        const Window* w = find(h);
        const bool inner = (w->style & WS_CHILD) && w->parent && isClass(w->parent, L"#32770");
        return isClass(h, L"#32770") && !inner && isShown(h);
    };
    for (Window* w = find(sys().focus); w; w = find(w->parent))
        if (isShownDialog(w->handle)) return w->handle;
    HWND last = nullptr;
    unsigned long long lastShown = 0;
    for (auto& [k, w] : sys().windows)
        if (isShownDialog(w->handle) && w->shownOrder >= lastShown) {
            last = w->handle;
            lastShown = w->shownOrder;
        }
    return last;
}

// Sends WM_ACAD_MODALSTATE TRUE to every other shown dialog and remembers them, so the destructor
// can send FALSE to those still alive. The list is collected before any send because handlers may
// create or destroy windows while the map is being walked.
ModalState::ModalState(HWND modal) {
    std::vector<HWND> shown;
    for (auto& [k, w] : sys().windows)
        if (w->handle != modal && isClass(w->handle, L"#32770") && isShown(w->handle)) shown.push_back(w->handle);
    for (HWND h : shown)
        if (IsWindow(h)) {
            SendMessage(h, WM_ACAD_MODALSTATE, TRUE, 0);
            mTold.push_back(h);
        }
}

ModalState::~ModalState() {
    for (HWND h : mTold)
        if (IsWindow(h)) SendMessage(h, WM_ACAD_MODALSTATE, FALSE, 0);
}

// A window counts as shown only if it and every parent up to the first non-child carry WS_VISIBLE;
// an owner's visibility does not count.
bool isShown(HWND hwnd) {
    for (Window* w = find(hwnd); w; w = (w->style & WS_CHILD) ? find(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE)) return false;
    // Rejects an unknown handle, for which the loop never runs.
    return find(hwnd) != nullptr;
}

// Example: WS_BORDER with WS_EX_CLIENTEDGE gives 3 on every side. A full WS_CAPTION includes
// WS_DLGFRAME, so WS_CAPTION with a client edge gives 5 on the sides and 28 at the top.
RECT frameInsets(DWORD style, DWORD exStyle) {
    int edge = 0;
    if (style & (WS_THICKFRAME | WS_DLGFRAME)) edge = 3;
    else if (style & WS_BORDER) edge = 1;
    if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
    int caption = (style & WS_CAPTION) == WS_CAPTION ? 23 : 0;
    return {edge, edge + caption, edge, edge};
}

// Truncates to size-1 characters, always terminates, and returns the count copied without the
// terminator. For example, 10 characters into a buffer of 4 copies 3.
int copyToBuffer(const std::wstring& text, LPTSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// The default colours are set first, so a parent that changes nothing leaves them. The parent is
// then asked for a brush with the given WM_CTLCOLOR message, and the outcome is recorded for
// lastPaint instead of being drawn.
void paintWithParentColours(HWND hwnd, UINT ctlColorMessage) {
    Window* w = find(hwnd);
    if (!w) return;
    HDC dc = createDc(hwnd);
    defaultControlColours(dc, ctlColorMessage);
    HBRUSH brush = nullptr;
    if (w->parent)
        brush = reinterpret_cast<HBRUSH>(
            ::SendMessage(w->parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush) brush = defaultControlBrush(ctlColorMessage);
    if ((w = find(hwnd))) w->lastPaint = {true, brush, ::GetBkColor(dc), ::GetTextColor(dc)};
    deleteDc(dc);
}

}  // namespace cadhost::win

using namespace cadhost::win;

// The hook is taken before any check, so even a failed creation consumes it. The window is stored
// and linked before the hook and the create messages run, so handlers can find it; a -1 from
// WM_CREATE destroys it and returns null.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, HINSTANCE instance, LPVOID param) {
    CreationHook hook = std::exchange(sys().hook, nullptr);
    void* hookObject = std::exchange(sys().hookObject, nullptr);
    if (parent && !find(parent)) return nullptr;
    if ((style & WS_CHILD) && !parent) return nullptr;
    auto w = std::make_unique<Window>();
    HWND h = reinterpret_cast<HWND>(sys().nextHandle);
    sys().nextHandle += 4;
    std::wstring cls = className ? className : L"";
    auto proc = sys().classes.find(cadhost::lowerCase(cls));
    w->handle = h;
    w->parent = parent;
    w->className = cls;
    w->text = text ? text : L"";
    w->style = style;
    w->exStyle = exStyle;
    // Only child windows read an id from the menu argument; every other window gets 0.
    w->id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<INT_PTR>(idOrMenu)) : 0;
    w->rect = {x, y, x + width, y + height};
    w->classProc = proc == sys().classes.end() ? nullptr : proc->second.lpfnWndProc;
    // The parent's font is inherited by owned popups as well as by children.
    if (Window* p = find(parent)) w->font = p->font;
    if (style & WS_VISIBLE) markShown(*w);
    sys().windows[key(h)] = std::move(w);
    // Only WS_CHILD windows join the parent's child list; for a popup, parent records the owner
    // only.
    if (Window* p = find(parent); p && (style & WS_CHILD)) p->children.push_back(h);

    if (hook) hook(hookObject, h);
    CREATESTRUCT cs{param, instance, idOrMenu, parent, height, width, y, x, static_cast<LONG>(style), text, className, exStyle};
    // WM_NCCREATE goes straight to the class procedure, not through an attached object.
    callClassProc(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    return h;
}

// The destroying flag makes a re-entrant call from a handler return FALSE. Focus, capture and
// timers are dropped before WM_DESTROY, dependants go after it and before WM_NCDESTROY, and the
// map entry is removed last.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    dropFocusFrom(hwnd);
    if (sys().capture == hwnd) sys().capture = nullptr;
    auto& timers = sys().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if ((w = find(hwnd))) {
        // Children go with their parent, and so do popups it owns.
        std::vector<HWND> dependants = w->children;
        // Owned popups are found by scanning every window, because only children are listed on the
        // parent.
        for (auto& [k, other] : sys().windows)
            if (other->parent == hwnd && !(other->style & WS_CHILD)) dependants.push_back(other->handle);
        for (HWND c : dependants) DestroyWindow(c);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    if ((w = find(hwnd))) {
        if (Window* p = find(w->parent)) std::erase(p->children, hwnd);
        // The object is detached before the entry is deleted, so nothing routes a message to a
        // wrapper being torn down.
        w->object = nullptr;
        if (w->region) DeleteObject(w->region);
        auto node = sys().windows.extract(key(hwnd));  // the wrapper's deleter may look the window up
        node.mapped().reset();
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return find(hwnd) != nullptr; }

// An attached object takes the message in place of the class procedure. An unknown handle returns
// 0 without calling anything.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    if (w->object) return w->objectProc(w->object, message, wParam, lParam);
    return callClassProc(hwnd, message, wParam, lParam);
}

// A null hwnd is still queued. pumpMessages skips it, though PeekMessage can return it.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !find(hwnd)) return FALSE;
    // Stamped with the virtual clock and the cursor position at posting time.
    sys().posted.push_back(MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(sys().now), sys().cursorPos});
    return TRUE;
}

// The WM_CHAR is posted behind anything already queued rather than sent, so it arrives on the next
// pump after the key-down is dispatched.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    const wchar_t c = characterOf(static_cast<UINT>(msg->wParam));
    if (!c) return FALSE;
    return PostMessage(msg->hwnd, WM_CHAR, c, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) { return msg && msg->hwnd ? SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0; }

// first == last == 0 matches any message. Only the oldest match is returned, and it stays queued
// unless PM_REMOVE is set.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    auto& posted = sys().posted;
    auto it = std::find_if(posted.begin(), posted.end(), [&](const MSG& m) {
        return (!hwnd || m.hwnd == hwnd) && ((first == 0 && last == 0) || (m.message >= first && m.message <= last));
    });
    if (it == posted.end()) return FALSE;
    if (msg) *msg = *it;
    if (remove & PM_REMOVE) posted.erase(it);
    return TRUE;
}

// The timeout arguments are ignored because SendMessage runs synchronously; any live window
// returns 1.
LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT, DWORD_PTR* result) {
    if (!find(hwnd)) return 0;
    LRESULT r = SendMessage(hwnd, message, wParam, lParam);
    if (result) *result = static_cast<DWORD_PTR>(r);
    return 1;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_SETTEXT:
        // A null text sets the empty string, and the window is marked for an erasing repaint.
        w->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETTEXT:
        // wParam is the buffer size in characters, counting the terminator.
        return copyToBuffer(w->text, reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        defaultControlColours(reinterpret_cast<HDC>(wParam), message);
        return reinterpret_cast<LRESULT>(defaultControlBrush(message));
    case WM_CLOSE:
        // By default a window closes by being destroyed; a window stays open only by handling
        // WM_CLOSE itself.
        DestroyWindow(hwnd);
        return 0;
    case WM_SETICON: {
        // Any wParam other than ICON_BIG selects the small icon. The previous icon is returned.
        HICON& icon = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
        return reinterpret_cast<LRESULT>(std::exchange(icon, reinterpret_cast<HICON>(lParam)));
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off, since Win32 reserves them.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: w->style |= WS_MINIMIZE; break;
        case SC_RESTORE: w->style &= ~WS_MINIMIZE; break;
        default: break;
        }
        return 0;
    case WM_ERASEBKGND: {
        // A registered class's background brush fills the client area.
        const WNDCLASS* c = classOf(*w);
        RECT client;
        GetClientRect(hwnd, &client);
        if (c && c->hbrBackground) FillRect(reinterpret_cast<HDC>(wParam), &client, c->hbrBackground);
        return 1;
    }
    case WM_SETCURSOR: {
        // A child first lets its parent decide, and a parent answering TRUE ends the handling.
        // Otherwise only the client area gets the class cursor, or the arrow when the class has
        // none.
        if ((w->style & WS_CHILD) && w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        const WNDCLASS* c = classOf(*w);
        if (LOWORD(lParam) == HTCLIENT) SetCursor(c && c->hCursor ? c->hCursor : LoadCursor(nullptr, IDC_ARROW));
        return FALSE;
    }
    default:
        return 0;
    }
}

HWND GetParent(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->parent : nullptr;
}

// Searches top-level windows in creation order. A null class or title matches any window; titles
// compare case-sensitively.
HWND FindWindow(LPCTSTR className, LPCTSTR title) {
    for (auto& [k, w] : sys().windows) {
        if (w->style & WS_CHILD) continue;
        if (className && !cadhost::equalsNoCase(w->className, className)) continue;
        if (title && w->text != title) continue;
        return w->handle;
    }
    return nullptr;
}

// Rejects a move that would make the window its own ancestor, and refuses to take the parent away
// from a WS_CHILD window. The old parent's child list is updated either way, and the previous
// parent is returned.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = find(child);
    if (!w || (newParent && !find(newParent)) || newParent == child || isDescendant(newParent, child)) return nullptr;
    if ((w->style & WS_CHILD) && !newParent) return nullptr;
    const HWND old = w->parent;
    if (Window* p = find(old)) std::erase(p->children, child);
    w->parent = newParent;
    if (Window* p = find(newParent); p && (w->style & WS_CHILD)) p->children.push_back(child);
    InvalidateRect(child, nullptr, TRUE);
    return old;
}

// Looks at direct children only and returns the first, in creation order, whose id matches.
HWND GetDlgItem(HWND dialog, int id) {
    Window* w = find(dialog);
    if (!w) return nullptr;
    for (HWND c : w->children)
        if (find(c)->id == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->id : 0;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID: return w->id;
    default: return 0;
    }
}

// Returns the previous value. An unsupported index returns 0 and changes nothing. Setting a style
// sends no message and does not repaint.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    Window* w = find(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: w->id = static_cast<int>(value); break;
    default: return 0;
    }
    return old;
}

// Goes through WM_GETTEXT so classes and attached objects can supply their own text.
int GetWindowText(HWND hwnd, LPTSTR buffer, int size) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
    if (!find(hwnd)) return FALSE;
    return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

// Returns the previous state, nonzero if the window was disabled. Focus inside the window is
// dropped before it is disabled.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    // No change is needed, so it returns early with no message and no repaint.
    if (wasDisabled == !enable) return wasDisabled;
    if (!enable) dropFocusFrom(hwnd);
    if ((w = find(hwnd))) {
        w->style = enable ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED);
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// Every command other than SW_HIDE shows, and the return value is whether the window was visible
// before. Showing stamps a new shownOrder, which puts the window on top for WindowFromPoint and
// floatingWindow.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    if (wasVisible == show) return wasVisible;
    if (!show) dropFocusFrom(hwnd);
    if ((w = find(hwnd))) {
        w->style = show ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
        if (show) markShown(*w);
        SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
        if (show) InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) { return isShown(hwnd); }

BOOL AnimateWindow(HWND hwnd, DWORD, DWORD flags) {
    if (!find(hwnd)) return FALSE;
    ShowWindow(hwnd, (flags & AW_HIDE) ? SW_HIDE : SW_SHOW);
    return TRUE;
}

// Focus is updated before WM_KILLFOCUS, so the losing window sees the new focus. WM_SETFOCUS is
// skipped if a kill-focus handler moved the focus elsewhere.
HWND SetFocus(HWND hwnd) {
    if (hwnd && !find(hwnd)) return nullptr;
    HWND old = sys().focus;
    if (old == hwnd) return old;
    sys().focus = hwnd;
    if (old && find(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && sys().focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return sys().focus; }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = screenRect(*w);
    return TRUE;
}

// The client size is the stored rect minus the frame insets, clamped at 0. A 200x100 window with a
// thick frame and caption gets a 194x71 client.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = find(hwnd);
    if (!w || !rect) return FALSE;
    RECT in = frameInsets(w->style, w->exStyle);
    LONG width = w->rect.right - w->rect.left - in.left - in.right;
    LONG height = w->rect.bottom - w->rect.top - in.top - in.bottom;
    *rect = {0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = find(hwnd);
    if (!w || !point) return FALSE;
    POINT o = clientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = find(hwnd);
    if (!w || !point) return FALSE;
    POINT o = clientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

// The z-order argument is ignored. WM_SIZE is sent only when the width or height changes, and it
// carries the new client size.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        // right and bottom are shifted by the move before left and top are set, so the size
        // survives. For example, {10,10,60,40} moved to (0,5) becomes {0,5,50,35}.
        r.right += x - r.left;
        r.bottom += y - r.top;
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    bool resized = (r.right - r.left != w->rect.right - w->rect.left) || (r.bottom - r.top != w->rect.bottom - w->rect.top);
    w->rect = r;
    if (resized) {
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(static_cast<DWORD>(client.right), static_cast<DWORD>(client.bottom)));
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    if (!(flags & SWP_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0u : UINT{SWP_NOREDRAW}));
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (!find(dialog) || !rect) return FALSE;
    rect->left = cadhost::dialogUnitsToPixels(rect->left);
    rect->top = cadhost::dialogUnitsToPixels(rect->top);
    rect->right = cadhost::dialogUnitsToPixels(rect->right);
    rect->bottom = cadhost::dialogUnitsToPixels(rect->bottom);
    return TRUE;
}

// The rectangle is ignored and the whole window is invalidated. The erase request accumulates
// until the next paint clears it.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    w->invalid = true;
    w->erase = w->erase || erase;
    return TRUE;
}

// Paints at once only a window that is both invalid and shown; a hidden window stays invalid until
// it is shown.
BOOL UpdateWindow(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    if (w->invalid && isShown(hwnd)) paint(hwnd);
    return TRUE;
}

// A null window gets a fresh id from nextTimerId, ignoring the one passed. Setting an existing
// window and id pair replaces that timer and restarts its period from now.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !find(hwnd)) return 0;
    if (!hwnd) id = sys().nextTimerId++;
    // Windows raises shorter periods to its minimum of 10 ms.
    UINT elapse = std::max<UINT>(elapseMs, 10);
    for (Timer& t : sys().timers)
        if (t.hwnd == hwnd && t.id == id) {
            t = Timer{hwnd, id, elapse, sys().now + elapse, proc};
            return id;
        }
    sys().timers.push_back(Timer{hwnd, id, elapse, sys().now + elapse, proc});
    return id;
}

// Window and id must match exactly, so a thread timer needs the id that SetTimer returned.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = sys().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}

// Fixed colours; any index not listed gives black.
DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_HOTLIGHT: return RGB(0, 102, 204);
    default: return RGB(0, 0, 0);
    }
}

BOOL MessageBeep(UINT) {
    ++sys().beeps;
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
    // Only the system cursors exist; modules carry no cursor resources.
    if (instance || !IS_INTRESOURCE(name)) return nullptr;
    return reinterpret_cast<HCURSOR>(0x7F000000 + reinterpret_cast<UINT_PTR>(name));
}

namespace {
// Replaces any existing system menu with the standard items: restore, move, minimize, a separator
// and close.
HMENU standardSystemMenu(Window& w) {
    w.systemMenu = std::make_unique<HMENU__>();
    w.systemMenu->items = {{MF_STRING, SC_RESTORE, L"还原(&R)"},
                           {MF_STRING, SC_MOVE, L"移动(&M)"},
                           {MF_STRING, SC_MINIMIZE, L"最小化(&N)"},
                           {MF_SEPARATOR, 0, L""},
                           {MF_STRING, SC_CLOSE, L"关闭(&C)"}};
    return w.systemMenu.get();
}
}  // namespace

// Only WS_SYSMENU windows have a system menu. revert resets it to the standard items and returns
// null; otherwise the menu is created on first request.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = find(hwnd);
    if (!w || !(w->style & WS_SYSMENU)) return nullptr;
    if (revert) {
        standardSystemMenu(*w);
        return nullptr;
    }
    return w->systemMenu ? w->systemMenu.get() : standardSystemMenu(*w);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCTSTR text) {
    if (!menu) return FALSE;
    // A separator stores no id and no text, and a null text becomes empty.
    menu->items.push_back({flags, (flags & MF_SEPARATOR) ? 0 : id, (flags & MF_SEPARATOR) || !text ? L"" : text});
    return TRUE;
}

int GetMenuItemCount(HMENU menu) { return menu ? static_cast<int>(menu->items.size()) : -1; }

UINT GetMenuItemID(HMENU menu, int position) {
    if (!menu || position < 0 || position >= GetMenuItemCount(menu)) return static_cast<UINT>(-1);
    return static_cast<UINT>(menu->items[static_cast<size_t>(position)].id);
}

// With MF_BYPOSITION the index is matched; otherwise the first non-separator with that id is.
// Without a buffer the text length is returned.
int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int size, UINT flags) {
    if (!menu) return 0;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const auto& entry = menu->items[i];
        if ((flags & MF_BYPOSITION) ? i == item : (!(entry.flags & MF_SEPARATOR) && entry.id == item))
            return buffer && size > 0 ? copyToBuffer(entry.text, buffer, size) : static_cast<int>(entry.text.size());
    }
    return 0;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = find(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC, int, int, HICON icon) { return icon ? TRUE : FALSE; }

HCURSOR SetCursor(HCURSOR cursor) { return std::exchange(sys().cursor, cursor); }
HCURSOR GetCursor() { return sys().cursor; }
HCURSOR CopyCursor(HCURSOR cursor) { return cursor; }
BOOL DestroyCursor(HCURSOR) { return TRUE; }

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    *point = sys().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    sys().cursorPos = clipped({x, y});
    return TRUE;
}

// Returns the previous capture without sending it WM_CAPTURECHANGED; only ReleaseCapture sends
// that.
HWND SetCapture(HWND hwnd) {
    if (!find(hwnd)) return nullptr;
    return std::exchange(sys().capture, hwnd);
}

BOOL ReleaseCapture() {
    const HWND old = std::exchange(sys().capture, nullptr);
    if (old && find(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// A handle is reported only while its window still exists.
HWND GetCapture() { return find(sys().capture) ? sys().capture : nullptr; }

// Changing the clip moves the current cursor position into it at once.
BOOL ClipCursor(const RECT* rect) {
    if (rect) sys().cursorClip = *rect;
    else sys().cursorClip.reset();
    sys().cursorPos = clipped(sys().cursorPos);
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    *rect = sys().cursorClip.value_or(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    return TRUE;
}

// Only the high bit is reported, set while the key is held; no toggle state is tracked.
SHORT GetKeyState(int virtualKey) {
    return sys().keysHeld.count(static_cast<UINT>(virtualKey)) ? static_cast<SHORT>(0x8000) : SHORT{0};
}

// Registration fails on a duplicate name, compared case-insensitively. Atoms count up from the
// starting value in registration order.
WORD RegisterClass(const WNDCLASS* wndClass) {
    if (!wndClass || !wndClass->lpszClassName || !*wndClass->lpszClassName) return 0;
    static WORD atoms = 0xC000;
    WNDCLASS c = *wndClass;
    c.lpszClassName = nullptr;
    return sys().classes.emplace(cadhost::lowerCase(wndClass->lpszClassName), c).second ? ++atoms : 0;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR className, WNDCLASS* wndClass) {
    auto it = className ? sys().classes.find(cadhost::lowerCase(className)) : sys().classes.end();
    if (it == sys().classes.end() || !wndClass) return FALSE;
    *wndClass = it->second;
    // The stored copy keeps no name, so the caller's pointer is put back into the result.
    wndClass->lpszClassName = className;
    return TRUE;
}

// Picks the most recently shown top-level window under the point. It then descends, at each level,
// into the most recently shown child under the point, until no child contains it.
HWND WindowFromPoint(POINT screen) {
    auto under = [&](Window* w) { return isShown(w->handle) && CRect(screenRect(*w)).PtInRect(screen); };
    // Of the windows there, the one shown last lies on top.
    auto topmost = [&](Window* a, Window* b) { return !a || b->shownOrder > a->shownOrder ? b : a; };
    Window* found = nullptr;
    for (auto& [k, w] : sys().windows)
        if (!(w->style & WS_CHILD) && under(w.get())) found = topmost(found, w.get());
    for (Window* inner = found; inner;) {
        found = inner;
        inner = nullptr;
        for (HWND child : found->children)
            if (Window* c = find(child); c && (c->style & WS_CHILD) && under(c)) inner = topmost(inner, c);
    }
    return found ? found->handle : nullptr;
}

// Only left-button down and up are delivered. They are posted at the current cursor position in
// the target's client coordinates, and the motion arguments are ignored.
void mouse_event(DWORD flags, DWORD, DWORD, DWORD, ULONG_PTR) {
    const POINT at = sys().cursorPos;
    // A window that captured the mouse gets the buttons wherever it is.
    const HWND target = find(sys().capture) ? sys().capture : WindowFromPoint(at);
    if (!target) return;
    POINT client = at;
    ScreenToClient(target, &client);
    if (flags & MOUSEEVENTF_LEFTDOWN) PostMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, lParamOf(client));
    if (flags & MOUSEEVENTF_LEFTUP) PostMessage(target, WM_LBUTTONUP, 0, lParamOf(client));
}

namespace cadhost {

// Delivers posted messages in order, including any posted by handlers during the loop, and then
// repaints.
void pumpMessages() {
    while (!sys().posted.empty()) {
        MSG m = sys().posted.front();
        sys().posted.pop_front();
        if (!m.hwnd) continue;
        // Input goes through pre-translation, as the message loop takes it.
        if (isInput(m.message)) sendInput(m.hwnd, m.message, m.wParam, m.lParam);
        else SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
    }
    // A paint may invalidate other windows; a few rounds settle every sane case
    // without letting a window that invalidates itself on each paint spin.
    for (int round = 0; round < 4; ++round) {
        // Collected first, because painting can create or destroy windows and so change the map.
        std::vector<HWND> due;
        for (auto& [k, w] : sys().windows)
            if (w->invalid && isShown(w->handle)) due.push_back(w->handle);
        if (due.empty()) break;
        for (HWND h : due) UpdateWindow(h);
    }
}

// Fires due timers earliest first, ties in the order they were set, moving the clock to each due
// time before firing. A 30 ms timer set at 0 and advanced by 100 fires at 30, 60 and 90, and the
// clock ends at 100.
void advanceTime(unsigned milliseconds) {
    const unsigned long long until = sys().now + milliseconds;
    for (;;) {
        auto& timers = sys().timers;
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers.end() || next->due > until) break;
        Timer t = *next;
        // The timer is rescheduled before its callback, so SetTimer or KillTimer inside the
        // callback acts on the new due time. The copy in t stays valid even if the vector changes.
        next->due += t.elapse;
        sys().now = t.due;
        if (t.proc) t.proc(t.hwnd, WM_TIMER, t.id, static_cast<DWORD>(sys().now));
        else SendMessage(t.hwnd, WM_TIMER, t.id, 0);
        pumpMessages();
    }
    sys().now = until;
    pumpMessages();
}

// Returns true when a pre-translating object consumed the message; in that case the target never
// receives it.
bool sendInput(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    trackHeld(message);
    MSG m{target, message, wParam, lParam, static_cast<DWORD>(sys().now), sys().cursorPos};
    if (preTranslated(m)) return true;
    SendMessage(target, message, wParam, lParam);
    return false;
}

// Simulates a press as a message loop would: WM_KEYDOWN through pre-translation, TranslateMessage
// queueing a WM_CHAR, dispatch, a pump to deliver the character, then WM_KEYUP once the key is
// released. A key already held through holdKey stays held afterwards.
void pressKey(HWND target, UINT virtualKey) {
    const bool wasHeld = !sys().keysHeld.insert(virtualKey).second;
    MSG down{target, WM_KEYDOWN, virtualKey, 1, static_cast<DWORD>(sys().now), sys().cursorPos};
    if (!preTranslated(down)) {
        TranslateMessage(&down);
        DispatchMessage(&down);
    }
    pumpMessages();
    if (!wasHeld) sys().keysHeld.erase(virtualKey);
    // Skipped if a handler destroyed the target during the press.
    if (IsWindow(target)) sendInput(target, WM_KEYUP, virtualKey, 0xC0000001);
}

void holdKey(UINT virtualKey, bool down) {
    if (down) sys().keysHeld.insert(virtualKey);
    else sys().keysHeld.erase(virtualKey);
}

// True while the window or any ancestor, parent or owner, is inside DestroyWindow.
bool windowBeingDestroyed(HWND hwnd) {
    for (Window* w = find(hwnd); w; w = find(w->parent))
        if (w->destroying) return true;
    return false;
}

std::wstring toolTipOver(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->toolTip : std::wstring();
}

// Moves the cursor within the clip. Unless the mouse is captured, it sends WM_SETCURSOR to the
// window under the cursor, then WM_MOUSEMOVE with the held-button flags to the capture window or
// that window, in client coordinates.
void moveMouseTo(HWND over, POINT screen) {
    screen = clipped(screen);
    sys().cursorPos = screen;
    // A window that captured the mouse gets every move, and no WM_SETCURSOR.
    const bool captured = sys().capture && find(sys().capture);
    const HWND target = captured ? sys().capture : over;
    if (!find(target)) return;
    if (!captured) sendInput(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    POINT client = screen;
    ScreenToClient(target, &client);
    // Checked again because a WM_SETCURSOR handler may destroy the window.
    if (find(target)) sendInput(target, WM_MOUSEMOVE, mouseKeys(), lParamOf(client));
}

std::optional<std::wstring> clipboardText() { return sys().clipboard; }
void setClipboardText(std::wstring_view text) { sys().clipboard = std::wstring(text); }
int beepCount() { return sys().beeps; }

PaintColours lastPaint(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->lastPaint : PaintColours{};
}

// Asks the window through the host's own message; any nonzero reply means it keeps the focus.
bool windowKeepsFocus(HWND hwnd) { return SendMessage(hwnd, WM_ACAD_KEEPFOCUS, 0, 0) != 0; }

std::wstring controlName(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->name : std::wstring();
}

void setControlName(HWND hwnd, std::wstring_view name) {
    if (Window* w = find(hwnd)) w->name = name;
}

}  // namespace cadhost
