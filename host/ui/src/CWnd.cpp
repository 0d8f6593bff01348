/*
 * Implements run-time class checks, message-map dispatch and the CWnd wrapper that ties objects of
 * the MFC-like layer to windows of the host window system. attach registers objectProc, so
 * messages to the window reach WindowProc and then OnWndMsg. OnWndMsg first offers WM_COMMAND and
 * WM_NOTIFY to a sending child that has its own object, then passes them to dispatchMessage, which
 * walks the message maps from the derived class to its bases. Unhandled messages fall to the
 * window class procedure through callClassProc. FromHandle returns the bound object if there is
 * one, or else a control-class wrapper kept on the window record. Tooltips are found through
 * OnToolHitTest on each mouse move.
 */
#include <cmath>
#include <cwchar>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "AfxCmn.h"
#include "AfxControls.h"
#include "AfxDlgs.h"
#include "AfxWnd.h"
#include "CWndAccess.h"
#include "WindowSystem.h"

namespace win = cadhost::win;

// --- Run-time classes and command targets ---

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // Walks the base chain starting with this class; CCmdTarget derives from CObject, but not the
    // reverse.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return TRUE;
    return FALSE;
}

const CRuntimeClass CObject::classCObject{"CObject", nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

const CRuntimeClass CCmdTarget::classCCmdTarget{"CCmdTarget", &CObject::classCObject};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &classCCmdTarget; }

const cadhost::MessageMap* CCmdTarget::GetThisMessageMap() {
    // A map ends at the first entry with a null handler, and a null base ends the chain.
    static const cadhost::MessageMapEntry none[] = {{0, 0, 0, 0, nullptr}};
    static const cadhost::MessageMap map{nullptr, none};
    return &map;
}

const cadhost::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

bool CCmdTarget::dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Matches both plain and reflected WM_COMMAND, comparing each entry's code with the
    // notification code in HIWORD(wParam).
    const bool command = message == WM_COMMAND || message == cadhost::kReflectBase + WM_COMMAND;
    const auto* notice = message == WM_NOTIFY || message == cadhost::kReflectBase + WM_NOTIFY
                             ? reinterpret_cast<const NMHDR*>(lParam)
                             : nullptr;
    for (const cadhost::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const cadhost::MessageMapEntry* e = map->entries; e->handler; ++e) {
            if (e->message != message) continue;
            if (command && e->code != HIWORD(wParam)) continue;
            // The id range is checked only for plain WM_COMMAND and WM_NOTIFY; an entry with ids
            // 100 to 105 matches id 103. Reflected messages are sent to the child's own object, so
            // only their code is compared.
            if (message == WM_COMMAND && (LOWORD(wParam) < e->firstId || LOWORD(wParam) > e->lastId)) continue;
            if (notice && e->code != notice->code) continue;
            if (message == WM_NOTIFY && (notice->idFrom < e->firstId || notice->idFrom > e->lastId)) continue;
            // A handler that returns false lets the search go on, including into base maps.
            if (e->handler(this, message, wParam, lParam, result)) return true;
        }
    }
    return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
    LRESULT result = 0;
    // Builds the WM_COMMAND wParam from the id and code, with lParam 0.
    return dispatchMessage(WM_COMMAND, MAKEWPARAM(nID, static_cast<DWORD>(nCode)), 0, result);
}

// --- CWnd ---

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// The message being handled, kept outside the objects: a handler may delete
// its own object (a modeless dialog closing itself).
MSG& currentMessage() {
    static MSG m{};
    return m;
}

}  // namespace

LRESULT CWndAccess::objectProc(void* object, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* wnd = static_cast<CWnd*>(object);
    // kPreTranslate carries the MSG pointer in lParam.
    if (message == win::kPreTranslate) {
        return wnd->PreTranslateMessage(reinterpret_cast<MSG*>(lParam));
    }
    return wnd->WindowProc(message, wParam, lParam);
}

void CWndAccess::creationHook(void* object, HWND hwnd) { static_cast<CWnd*>(object)->attach(hwnd); }

void CWnd::attach(HWND hwnd) {
    m_hWnd = hwnd;
    // Messages to hwnd now reach objectProc with this as the object.
    win::attachObject(hwnd, this, &CWndAccess::objectProc);
}

CWnd::~CWnd() {
    // Wrappers from FromHandle have m_hWnd cleared by their deleter, so deleting one never
    // destroys the window; Detach comes first so destruction messages no longer reach this object.
    if (m_hWnd && win::attachedObject(m_hWnd) == this) ::DestroyWindow(Detach());
}

namespace {

// Callers cast dialog items to their control class, as MFC code does; the
// wrapper is made of that class so the cast is sound.
CWnd* wrapperFor(HWND hwnd) {
    if (win::isClass(hwnd, L"Edit")) return new CEdit;
    if (win::isClass(hwnd, L"Button")) return new CButton;
    if (win::isClass(hwnd, L"Static")) return new CStatic;
    if (win::isClass(hwnd, L"ListBox")) return new CListBox;
    if (win::isClass(hwnd, L"ComboBox")) return new CComboBox;
    if (win::isClass(hwnd, WC_LISTVIEW)) return new CListCtrl;
    if (win::isClass(hwnd, WC_HEADER)) return new CHeaderCtrl;
    if (win::isClass(hwnd, DATETIMEPICK_CLASS)) return new CDateTimeCtrl;
    if (win::isClass(hwnd, MONTHCAL_CLASS)) return new CMonthCalCtrl;
    // Windows of any other class get a plain CWnd.
    return new CWnd;
}

}  // namespace

// Returns only a bound object, or null; it never creates a wrapper.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return static_cast<CWnd*>(win::attachedObject(hwnd)); }

CWnd* CWnd::FromHandle(HWND hwnd) {
    win::Window* w = win::find(hwnd);
    if (!w) return nullptr;
    if (w->object) return static_cast<CWnd*>(w->object);
    // Each window gets at most one wrapper, kept in w->wrapper, so repeated calls return the same
    // pointer for as long as the window record holds it.
    if (!w->wrapper) {
        CWnd* wrapper = wrapperFor(hwnd);
        wrapper->m_hWnd = hwnd;
        w->wrapper = std::shared_ptr<void>(wrapper, [](void* p) {
            auto* c = static_cast<CWnd*>(p);
            c->m_hWnd = nullptr;
            delete c;
        });
    }
    return static_cast<CWnd*>(w->wrapper.get());
}

BOOL CWnd::Attach(HWND hwnd) {
    // Fails when this object already has a window, the handle is invalid, or another object is
    // bound to it.
    if (m_hWnd || !::IsWindow(hwnd) || win::attachedObject(hwnd)) return FALSE;
    attach(hwnd);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // Unbinds only if this object is still the one bound; m_hWnd is cleared in every case.
    if (h && win::attachedObject(h) == this) win::attachObject(h, nullptr, nullptr);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    if (m_hWnd) return FALSE;
    // The hook is set before CreateWindowEx so the new window gets bound to this object; success
    // depends only on the handle being non-null.
    win::setCreationHook(&CWndAccess::creationHook, this);
    HWND h = ::CreateWindowEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, param);
    return h != nullptr;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    // A null parent or a missing item gives FALSE.
    HWND item = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }

void CWnd::ScreenToClient(LPRECT rect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ClientToScreen(LPRECT rect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    CRect mine;
    GetWindowRect(&mine);
    // The screen is the default area; a child is centred in its parent's client area, a top-level
    // window in its owner's window rectangle. For an 800-wide area and a 200-wide window, x is
    // left + 300.
    CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (child) ::GetClientRect(around, &area);
    else if (around) ::GetWindowRect(around, &area);
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::GetWindowText(CString& text) const {
    std::wstring buffer(static_cast<size_t>(GetWindowTextLength()) + 1, L'\0');
    int n = ::GetWindowText(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    text = CString(buffer.c_str(), n);
}

CMenu* CMenu::FromHandle(HMENU menu) {
    // Wrappers are kept per HMENU for the process lifetime, so each handle always maps to the same
    // object.
    static std::map<HMENU, std::unique_ptr<CMenu>> wrappers;
    if (!menu) return nullptr;
    auto& wrapper = wrappers[menu];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = menu;
    }
    return wrapper.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    // The first call, with no buffer, gets the length; the second fills a buffer of length + 1.
    const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    ::GetMenuString(m_hMenu, item, buffer.data(), length + 1, flags);
    text = buffer.c_str();
    return length;
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    CWnd* item = GetDlgItem(id);
    if (!item) {
        // A missing item gives empty text and 0.
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) { ::SendMessage(::GetDlgItem(m_hWnd, id), BM_SETCHECK, check, 0); }
UINT CWnd::IsDlgButtonChecked(int id) const {
    return static_cast<UINT>(::SendMessage(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0));
}

namespace {
BOOL modifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, index));
    DWORD changed = (style & ~remove) | add;
    // An unchanged value returns FALSE without writing and without SetWindowPos. Non-zero flags
    // trigger a SetWindowPos that neither moves, sizes nor reorders the window.
    if (changed == style) return FALSE;
    ::SetWindowLong(hwnd, index, static_cast<LONG_PTR>(changed));
    if (flags) ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return modifyLong(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    return modifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    // Without a caption, the application name is used.
    return ::MessageBox(m_hWnd, text, caption ? caption : cadhost::applicationName().c_str(), type);
}

CFont* CWnd::GetFont() const {
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font ? CFont::FromHandle(font) : nullptr;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? static_cast<HFONT>(*font) : nullptr), redraw);
}

// The CDC is allocated here; ReleaseDC releases the DC and deletes the object.
CDC* CWnd::GetDC() { return new CDC(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc) return 0;
    int released = ::ReleaseDC(m_hWnd, dc->m_hDC);
    delete dc;
    return released;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::EnableToolTips(BOOL enable) {
    const bool was = std::exchange(m_toolTips, enable != FALSE);
    // Turning tips off also clears the window's current tip text.
    if (!m_toolTips)
        if (win::Window* w = win::find(m_hWnd)) w->toolTip.clear();
    return was;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    win::Window* w = win::find(m_hWnd);
    if (!w || !info) return -1;
    // The first visible child, in child order, whose rectangle (in client coordinates) contains
    // the point wins; its control id is returned and its text is asked for by callback. -1 means
    // no child was hit.
    for (HWND child : w->children) {
        RECT r;
        ::GetWindowRect(child, &r);
        ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r.left));
        ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r.right));
        if (!::IsWindowVisible(child) || !CRect(r).PtInRect(point)) continue;
        info->hwnd = m_hWnd;
        info->uFlags = TTF_IDISHWND;
        info->uId = reinterpret_cast<UINT_PTR>(child);
        info->lpszText = LPSTR_TEXTCALLBACK;
        return ::GetDlgCtrlID(child);
    }
    return -1;
}

void CWnd::filterToolTip(LPARAM at) {
    TOOLINFO info{};
    info.cbSize = sizeof info;
    std::wstring tip;
    if (OnToolHitTest(cadhost::msg::pointOf(at), &info) != -1) {
        // Callback text is requested by sending TTN_NEEDTEXTW to info.hwnd with the child handle
        // as idFrom; the handler may set lpszText or fill szText, and resource ids in lpszText are
        // ignored.
        if (info.lpszText == LPSTR_TEXTCALLBACK) {
            TOOLTIPTEXTW request{};
            request.hdr = NMHDR{nullptr, info.uId, TTN_NEEDTEXTW};
            request.uFlags = info.uFlags;
            request.lParam = info.lParam;
            ::SendMessage(info.hwnd, WM_NOTIFY, info.uId, reinterpret_cast<LPARAM>(&request));
            tip = request.lpszText && !IS_INTRESOURCE(request.lpszText) ? request.lpszText : request.szText;
        } else if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) {
            tip = info.lpszText;
        }
    }
    // An empty tip, as when nothing was hit, clears the stored one.
    if (win::Window* w = win::find(m_hWnd)) w->toolTip = tip;
}

const MSG* CWnd::GetCurrentMessage() { return &currentMessage(); }

void CWnd::OnNcDestroy() {
    // The class procedure sees WM_NCDESTROY first, then the object is unbound, and PostNcDestroy
    // runs last.
    win::callClassProc(m_hWnd, WM_NCDESTROY, 0, 0);
    Detach();
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        // The object may be gone after its handler: nothing is touched afterwards.
        LRESULT r = 0;
        if (!dispatchMessage(message, wParam, lParam, r)) OnNcDestroy();
        return 0;
    }
    // The outer message is saved and restored so that messages sent from inside a handler do not
    // leave Default with the wrong one.
    const MSG saved = currentMessage();
    currentMessage() = MSG{m_hWnd, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    // The handle is kept in a local because the handler may unbind this object; the tooltip step
    // checks attachedObject(self) == this before reading any member.
    const HWND self = m_hWnd;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    currentMessage() = saved;
    // The tip shows once the move is handled (the window knows what is under the mouse).
    if (message == WM_MOUSEMOVE && win::attachedObject(self) == this && m_toolTips) filterToolTip(lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
    } else if (message == WM_NOTIFY) {
        // A WM_NOTIFY with a null lParam counts as unhandled.
        if (!lParam || !OnNotify(wParam, lParam, &r)) return FALSE;
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        if (!dispatchMessage(WM_CTLCOLOR, wParam, lParam, r)) {
            CDC dc(reinterpret_cast<HDC>(wParam));
            r = reinterpret_cast<LRESULT>(
                OnCtlColor(&dc, FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX));
        }
    } else if (!dispatchMessage(message, wParam, lParam, r)) {
        return FALSE;
    }
    if (result) *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A sending child with its own object gets the command first; otherwise the id and code go
    // through this object's maps.
    if (CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam)); child && child != this) {
        LRESULT r = 0;
        if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
    }
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (CWnd* child = FromHandlePermanent(notice->hwndFrom); child && child != this) {
        if (child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
    }
    return dispatchMessage(WM_NOTIFY, wParam, lParam, *result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

// The message is dispatched on the child's own map under kReflectBase plus the message; colour
// messages carry the CTLCOLOR_ index in lParam. result is written only when the message was
// handled.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT r = 0;
    bool handled = false;
    if (message == WM_COMMAND || message == WM_NOTIFY)
        handled = dispatchMessage(cadhost::kReflectBase + message, wParam, lParam, r);
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        handled = dispatchMessage(cadhost::kReflectBase + WM_CTLCOLOR, wParam, message - WM_CTLCOLORMSGBOX, r);
    if (handled && result) *result = r;
    return handled;
}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT) {
    // The current message gives the child the original WM_CTLCOLOR* value; without a child answer,
    // the class procedure's answer is used.
    const MSG* m = GetCurrentMessage();
    if (CWnd* child = control ? FromHandlePermanent(control->m_hWnd) : nullptr; child && child != this) {
        LRESULT r = 0;
        if (child->OnChildNotify(m->message, reinterpret_cast<WPARAM>(dc->m_hDC), reinterpret_cast<LPARAM>(child->m_hWnd), &r))
            return reinterpret_cast<HBRUSH>(r);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

LRESULT CWnd::Default() {
    const MSG m = currentMessage();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return win::callClassProc(m_hWnd, message, wParam, lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }

// --- Window classes of MFC windows ---

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // One name per set of values, kept for the life of the process.
    static std::set<std::wstring>& names = *new std::set<std::wstring>;
    wchar_t name[96];
    // The name encodes the style and three handles in hex, so the same values give the same name;
    // the set keeps the string alive, which keeps the returned pointer valid. RegisterClass's
    // result is not checked.
    std::swprintf(name, std::size(name), L"Afx:%x:%zx:%zx:%zx", classStyle, reinterpret_cast<size_t>(cursor),
                  reinterpret_cast<size_t>(background), reinterpret_cast<size_t>(icon));
    const std::wstring& kept = *names.insert(name).first;
    WNDCLASS c{classStyle, ::DefWindowProc, 0, 0, nullptr, icon, cursor, background, nullptr, kept.c_str()};
    ::RegisterClass(&c);
    return kept.c_str();
}

BOOL AfxRegisterClass(WNDCLASS* wndClass) {
    WNDCLASS existing{};
    if (!wndClass) return FALSE;
    // An existing class with that name counts as success and is not registered again.
    if (::GetClassInfo(wndClass->hInstance, wndClass->lpszClassName, &existing)) return TRUE;
    return ::RegisterClass(wndClass) != 0;
}
