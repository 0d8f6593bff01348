#pragma once
// Objects with run-time class names, command targets and message maps.
//
// A message map is a table of entries, one per handled message, command or
// notification, searched from the most derived class to its bases:
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_TIMER()
//       ON_BN_CLICKED(IDC_PICK, OnPick)
//       ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnKeepFocus)
//   END_MESSAGE_MAP()
//
// Each entry binds the handler through a small adapter that unpacks the
// message's parameters into the handler's arguments, so a handler with the
// wrong signature does not compile.

#include "WinUser.h"

class CCmdTarget;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)
#define DECLARE_DYNAMIC(theClass)                     \
public:                                               \
    static const CRuntimeClass class##theClass;       \
    const CRuntimeClass* GetRuntimeClass() const override;
#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                 \
    const CRuntimeClass theClass::class##theClass{#theClass, RUNTIME_CLASS(baseClass)};        \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }

class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

namespace cadhost {

// Adapts a message to one handler; false lets the search go on (a handler of
// the _EX kind that declined).
using MessageHandler = bool (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct MessageMapEntry {
    UINT message;
    UINT code;  // notification code of WM_COMMAND and WM_NOTIFY entries, direct or reflected
    UINT firstId;
    UINT lastId;
    MessageHandler handler;  // null ends a table
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
};

// A parent hands a control's notifications back to the control itself first
// (reflection): the control sees them as kReflectBase + the message.
constexpr UINT kReflectBase = 0xBC00;

}  // namespace cadhost

#define DECLARE_MESSAGE_MAP()                                         \
protected:                                                            \
    static const cadhost::MessageMap* GetThisMessageMap();            \
    const cadhost::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const cadhost::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
    const cadhost::MessageMap* theClass::GetThisMessageMap() {                                    \
        using ThisClass [[maybe_unused]] = theClass;                                              \
        using TheBaseClass = baseClass;                                                           \
        static const cadhost::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                                  \
            {0, 0, 0, 0, nullptr}};                                                        \
        static const cadhost::MessageMap map{&TheBaseClass::GetThisMessageMap, entries};  \
        return &map;                                                                       \
    }

class CCmdTarget : public CObject {
public:
    static const CRuntimeClass classCCmdTarget;
    const CRuntimeClass* GetRuntimeClass() const override;

    // Runs the handler of a command (nCode 0) or control notification.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, void* pHandlerInfo = nullptr);

protected:
    static const cadhost::MessageMap* GetThisMessageMap();
    virtual const cadhost::MessageMap* GetMessageMap() const;
    // Searches the maps from this class to its bases; true when a handler took the message.
    bool dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

// --- Entries ---
// Window messages (handler signatures as in the comments).
#define CADHOST_ENTRY(wm, adapter, fn) {wm, 0, 0, 0, &cadhost::msg::adapter<ThisClass, &ThisClass::fn>},
#define ON_WM_CREATE() CADHOST_ENTRY(WM_CREATE, create, OnCreate)                  // int (LPCREATESTRUCT)
#define ON_WM_DESTROY() CADHOST_ENTRY(WM_DESTROY, plain, OnDestroy)                // void ()
#define ON_WM_CLOSE() CADHOST_ENTRY(WM_CLOSE, plain, OnClose)                      // void ()
#define ON_WM_PAINT() CADHOST_ENTRY(WM_PAINT, plain, OnPaint)                      // void ()
#define ON_WM_SIZE() CADHOST_ENTRY(WM_SIZE, size, OnSize)                          // void (UINT, int, int)
#define ON_WM_CHAR() CADHOST_ENTRY(WM_CHAR, key, OnChar)                           // void (UINT, UINT, UINT)
#define ON_WM_KEYDOWN() CADHOST_ENTRY(WM_KEYDOWN, key, OnKeyDown)                  // void (UINT, UINT, UINT)
#define ON_WM_KEYUP() CADHOST_ENTRY(WM_KEYUP, key, OnKeyUp)                        // void (UINT, UINT, UINT)
#define ON_WM_SETFOCUS() CADHOST_ENTRY(WM_SETFOCUS, focus, OnSetFocus)             // void (CWnd* old)
#define ON_WM_KILLFOCUS() CADHOST_ENTRY(WM_KILLFOCUS, focus, OnKillFocus)          // void (CWnd* next)
#define ON_WM_MOUSEMOVE() CADHOST_ENTRY(WM_MOUSEMOVE, mouse, OnMouseMove)          // void (UINT, CPoint)
#define ON_WM_LBUTTONDOWN() CADHOST_ENTRY(WM_LBUTTONDOWN, mouse, OnLButtonDown)    // void (UINT, CPoint)
#define ON_WM_LBUTTONUP() CADHOST_ENTRY(WM_LBUTTONUP, mouse, OnLButtonUp)          // void (UINT, CPoint)
#define ON_WM_LBUTTONDBLCLK() CADHOST_ENTRY(WM_LBUTTONDBLCLK, mouse, OnLButtonDblClk)
#define ON_WM_TIMER() CADHOST_ENTRY(WM_TIMER, timer, OnTimer)                      // void (UINT_PTR)
#define ON_WM_SYSCOMMAND() CADHOST_ENTRY(WM_SYSCOMMAND, sysCommand, OnSysCommand)  // void (UINT id, LPARAM)
#define ON_WM_QUERYDRAGICON() CADHOST_ENTRY(WM_QUERYDRAGICON, queryDragIcon, OnQueryDragIcon)  // HCURSOR ()
#define ON_WM_SETCURSOR() CADHOST_ENTRY(WM_SETCURSOR, setCursor, OnSetCursor)      // BOOL (CWnd*, UINT, UINT)
#define ON_WM_ERASEBKGND() CADHOST_ENTRY(WM_ERASEBKGND, eraseBackground, OnEraseBkgnd)  // BOOL (CDC*)
#define ON_WM_CANCELMODE() CADHOST_ENTRY(WM_CANCELMODE, plain, OnCancelMode)                 // void ()
#define ON_WM_SYSCOLORCHANGE() CADHOST_ENTRY(WM_SYSCOLORCHANGE, plain, OnSysColorChange)     // void ()
#define ON_WM_NCDESTROY() CADHOST_ENTRY(WM_NCDESTROY, plain, OnNcDestroy)                    // void (); ends with CWnd::OnNcDestroy
#define ON_WM_NCHITTEST() CADHOST_ENTRY(WM_NCHITTEST, hitTest, OnNcHitTest)                  // LRESULT (CPoint screen)
#define ON_WM_GETDLGCODE() CADHOST_ENTRY(WM_GETDLGCODE, dlgCode, OnGetDlgCode)               // UINT ()
#define ON_WM_RBUTTONDOWN() CADHOST_ENTRY(WM_RBUTTONDOWN, mouse, OnRButtonDown)              // void (UINT, CPoint)
#define ON_WM_HSCROLL() CADHOST_ENTRY(WM_HSCROLL, scroll, OnHScroll)                         // void (UINT, UINT, CScrollBar*)
#define ON_WM_VSCROLL() CADHOST_ENTRY(WM_VSCROLL, scroll, OnVScroll)                         // void (UINT, UINT, CScrollBar*)
#define ON_WM_CTLCOLOR() CADHOST_ENTRY(WM_CTLCOLOR, ctlColor, OnCtlColor)          // HBRUSH (CDC*, CWnd*, UINT)
#define ON_WM_CTLCOLOR_REFLECT() \
    {cadhost::kReflectBase + WM_CTLCOLOR, 0, 0, 0, &cadhost::msg::ctlColorReflect<ThisClass, &ThisClass::CtlColor>},  // HBRUSH (CDC*, UINT)
// Notifications by WM_NOTIFY: the handler sets *result (0 unless it says otherwise).
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &cadhost::msg::notify<ThisClass, &ThisClass::fn>},  // void (NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, first, last, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), &cadhost::msg::notifyRange<ThisClass, &ThisClass::fn>},  // void (UINT, NMHDR*, LRESULT*)
// The handler's FALSE lets the search go on.
#define ON_NOTIFY_EX(code, id, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &cadhost::msg::notifyEx<ThisClass, &ThisClass::fn>},  // BOOL (UINT, NMHDR*, LRESULT*)
#define ON_NOTIFY_EX_RANGE(code, first, last, fn) {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), &cadhost::msg::notifyEx<ThisClass, &ThisClass::fn>},  // BOOL (UINT, NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(code, fn) {cadhost::kReflectBase + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &cadhost::msg::notify<ThisClass, &ThisClass::fn>},  // void (NMHDR*, LRESULT*)
// The handler's FALSE passes the notification on to the parent as well.
#define ON_NOTIFY_REFLECT_EX(code, fn) {cadhost::kReflectBase + WM_NOTIFY, static_cast<UINT>(code), 0, 0, &cadhost::msg::notifyReflectEx<ThisClass, &ThisClass::fn>},  // BOOL (NMHDR*, LRESULT*)
#define ON_MESSAGE(wm, fn) {wm, 0, 0, 0, &cadhost::msg::userMessage<ThisClass, &ThisClass::fn>},  // LRESULT (WPARAM, LPARAM)

// Commands and notifications from controls.
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), &cadhost::msg::plain<ThisClass, &ThisClass::fn>},
#define ON_COMMAND_EX(id, fn) {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), &cadhost::msg::commandEx<ThisClass, &ThisClass::fn>},  // BOOL (UINT)
#define ON_COMMAND_RANGE(first, last, fn) {WM_COMMAND, 0, static_cast<UINT>(first), static_cast<UINT>(last), &cadhost::msg::commandRange<ThisClass, &ThisClass::fn>},  // void (UINT)
#define ON_CONTROL(code, id, fn) {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &cadhost::msg::plain<ThisClass, &ThisClass::fn>},
#define ON_CONTROL_RANGE(code, first, last, fn) {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), &cadhost::msg::commandRange<ThisClass, &ThisClass::fn>},
#define ON_CONTROL_REFLECT(code, fn) {cadhost::kReflectBase + WM_COMMAND, static_cast<UINT>(code), 0, 0, &cadhost::msg::plain<ThisClass, &ThisClass::fn>},
// The handler's FALSE passes the notification on to the parent as well.
#define ON_CONTROL_REFLECT_EX(code, fn) {cadhost::kReflectBase + WM_COMMAND, static_cast<UINT>(code), 0, 0, &cadhost::msg::reflectEx<ThisClass, &ThisClass::fn>},  // BOOL ()
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
