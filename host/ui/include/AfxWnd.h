#pragma once
// CWnd: an object attached to a window handle. Messages to an attached window
// go through its message map first, then to the window's own class
// (Default / DefWindowProc). A window without an object is reached through a
// plain wrapper (FromHandle) that the window owns.

#include "AfxGdi.h"
#include "AfxMsgMap.h"
#include "AfxTypes.h"
#include "CString.h"
#include "WinUser.h"

class CScrollBar;

// A menu known by its handle (the window menu of a window).
class CMenu {
public:
    HMENU m_hMenu = nullptr;
    // A wrapper that lives as long as the process; null for a null handle.
    static CMenu* FromHandle(HMENU menu);
    operator HMENU() const { return m_hMenu; }
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::AppendMenu(m_hMenu, flags, id, text); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();

    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    // The previous parent (null when there was none or nothing changed).
    CWnd* SetParent(CWnd* newParent);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    // Null for a window without a window menu.
    CMenu* GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }
    // The previous icon of that size.
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    HICON GetIcon(BOOL big) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL)); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL AnimateWindow(DWORD timeMs, DWORD flags) { return ::AnimateWindow(m_hWnd, timeMs, flags); }
    CWnd* SetFocus();
    static CWnd* GetFocus();

    void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
    int GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString& text) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr) {
        return ::SetTimer(m_hWnd, id, elapseMs, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    // A null caption takes the application's name.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    CFont* GetFont() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    virtual BOOL PreTranslateMessage(MSG* msg);
    // With tooltips on, each mouse move over the window asks OnToolHitTest for
    // the tool under the mouse and, for a tool whose text comes on request,
    // its owner for the text (TTN_NEEDTEXT); UiHost's toolTipOver tells the tip.
    BOOL EnableToolTips(BOOL enable = TRUE);
    // The tool at a client point (the child window there, by default), its
    // id; -1 when none.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const;
    // The message being handled now, for handlers that need its raw parameters.
    static const MSG* GetCurrentMessage();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A control's WM_NOTIFY: offered to the control first (reflection), then to this window's map.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A parent passes a notification back; true when this control handled it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window class's handling of the current message.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}
    // The last message: the class lets go of its data, the object of its
    // window, then PostNcDestroy (which may delete the object).
    void OnNcDestroy();

    // Default handlers: each passes its message on to the window class.
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnCancelMode() { Default(); }
    void OnSysColorChange() { Default(); }
    LRESULT OnNcHitTest(CPoint) { return Default(); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    // Offers the colour message to the control first (reflection), then the class.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    friend struct CWndAccess;
    void attach(HWND hwnd);
    void filterToolTip(LPARAM at);
    bool m_toolTips = false;
};

// Kinds of WM_CTLCOLORxxx passed to colour handlers.
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// Adapters between a message's parameters and a handler's arguments.
namespace cadhost::msg {

inline CPoint pointOf(LPARAM l) { return CPoint(static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))); }

template <class T, auto F>
bool plain(CCmdTarget* t, UINT, WPARAM, LPARAM, LRESULT&) {
    (static_cast<T*>(t)->*F)();
    return true;
}
template <class T, auto F>
bool create(CCmdTarget* t, UINT, WPARAM, LPARAM l, LRESULT& r) {
    r = (static_cast<T*>(t)->*F)(reinterpret_cast<LPCREATESTRUCT>(l));
    return true;
}
template <class T, auto F>
bool size(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT&) {
    (static_cast<T*>(t)->*F)(static_cast<UINT>(w), static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l)));
    return true;
}
template <class T, auto F>
bool key(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT&) {
    (static_cast<T*>(t)->*F)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
    return true;
}
template <class T, auto F>
bool focus(CCmdTarget* t, UINT, WPARAM w, LPARAM, LRESULT&) {
    (static_cast<T*>(t)->*F)(CWnd::FromHandle(reinterpret_cast<HWND>(w)));
    return true;
}
template <class T, auto F>
bool mouse(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT&) {
    (static_cast<T*>(t)->*F)(static_cast<UINT>(w), pointOf(l));
    return true;
}
template <class T, auto F>
bool hitTest(CCmdTarget* t, UINT, WPARAM, LPARAM l, LRESULT& r) {
    r = (static_cast<T*>(t)->*F)(pointOf(l));
    return true;
}
template <class T, auto F>
bool dlgCode(CCmdTarget* t, UINT, WPARAM, LPARAM, LRESULT& r) {
    r = static_cast<LRESULT>((static_cast<T*>(t)->*F)());
    return true;
}
template <class T, auto F>
bool scroll(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT&) {
    (static_cast<T*>(t)->*F)(LOWORD(w), static_cast<SHORT>(HIWORD(w)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(l))));
    return true;
}
template <class T, auto F>
bool timer(CCmdTarget* t, UINT, WPARAM w, LPARAM, LRESULT&) {
    (static_cast<T*>(t)->*F)(static_cast<UINT_PTR>(w));
    return true;
}
template <class T, auto F>
bool sysCommand(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT&) {
    (static_cast<T*>(t)->*F)(static_cast<UINT>(w), l);
    return true;
}
template <class T, auto F>
bool queryDragIcon(CCmdTarget* t, UINT, WPARAM, LPARAM, LRESULT& r) {
    r = reinterpret_cast<LRESULT>((static_cast<T*>(t)->*F)());
    return true;
}
template <class T, auto F>
bool setCursor(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT& r) {
    r = (static_cast<T*>(t)->*F)(CWnd::FromHandle(reinterpret_cast<HWND>(w)), LOWORD(l), HIWORD(l));
    return true;
}
template <class T, auto F>
bool eraseBackground(CCmdTarget* t, UINT, WPARAM w, LPARAM, LRESULT& r) {
    CDC dc(reinterpret_cast<HDC>(w));
    r = (static_cast<T*>(t)->*F)(&dc);
    return true;
}
// wParam: the context; lParam: the control; the kind comes from the message.
template <class T, auto F>
bool ctlColor(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT& r) {
    CDC dc(reinterpret_cast<HDC>(w));
    const MSG* m = CWnd::GetCurrentMessage();
    UINT kind = m->message >= WM_CTLCOLORMSGBOX && m->message <= WM_CTLCOLORSTATIC ? m->message - WM_CTLCOLORMSGBOX : CTLCOLOR_DLG;
    r = reinterpret_cast<LRESULT>((static_cast<T*>(t)->*F)(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(l)), kind));
    return true;
}
// wParam: the context; lParam: the CTLCOLOR_xxx kind. A null brush leaves the colours to the parent.
template <class T, auto F>
bool ctlColorReflect(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT& r) {
    CDC dc(reinterpret_cast<HDC>(w));
    HBRUSH brush = (static_cast<T*>(t)->*F)(&dc, static_cast<UINT>(l));
    r = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
}
template <class T, auto F>
bool userMessage(CCmdTarget* t, UINT, WPARAM w, LPARAM l, LRESULT& r) {
    r = (static_cast<T*>(t)->*F)(w, l);
    return true;
}
template <class T, auto F>
bool commandEx(CCmdTarget* t, UINT, WPARAM w, LPARAM, LRESULT&) {
    return (static_cast<T*>(t)->*F)(LOWORD(w)) != FALSE;
}
template <class T, auto F>
bool commandRange(CCmdTarget* t, UINT, WPARAM w, LPARAM, LRESULT&) {
    (static_cast<T*>(t)->*F)(LOWORD(w));
    return true;
}
template <class T, auto F>
bool notify(CCmdTarget* t, UINT, WPARAM, LPARAM l, LRESULT& r) {
    (static_cast<T*>(t)->*F)(reinterpret_cast<NMHDR*>(l), &r);
    return true;
}
template <class T, auto F>
bool notifyRange(CCmdTarget* t, UINT, WPARAM, LPARAM l, LRESULT& r) {
    auto* nm = reinterpret_cast<NMHDR*>(l);
    (static_cast<T*>(t)->*F)(static_cast<UINT>(nm->idFrom), nm, &r);
    return true;
}
template <class T, auto F>
bool notifyEx(CCmdTarget* t, UINT, WPARAM, LPARAM l, LRESULT& r) {
    auto* nm = reinterpret_cast<NMHDR*>(l);
    return (static_cast<T*>(t)->*F)(static_cast<UINT>(nm->idFrom), nm, &r) != FALSE;
}
template <class T, auto F>
bool notifyReflectEx(CCmdTarget* t, UINT, WPARAM, LPARAM l, LRESULT& r) {
    return (static_cast<T*>(t)->*F)(reinterpret_cast<NMHDR*>(l), &r) != FALSE;
}
template <class T, auto F>
bool reflectEx(CCmdTarget* t, UINT, WPARAM, LPARAM, LRESULT&) {
    return (static_cast<T*>(t)->*F)() != FALSE;
}

}  // namespace cadhost::msg
