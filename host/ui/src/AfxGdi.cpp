/*
 * Wraps GDI handles in objects that either own their handle or merely point at it. Brushes, fonts,
 * bitmaps and memory DCs are created through the flat API and attached, so a null from the API
 * becomes FALSE. FromHandle and SelectObject hand out shared non-owning wrappers kept for the life
 * of the process. CClientDC and CPaintDC get their DC in the constructor and give it back in the
 * destructor.
 */
#include "AfxGdi.h"

#include <cmath>
#include <cwchar>
#include <map>

#include "AfxWnd.h"
#include "DeviceContext.h"

// The member is cleared before the delete, so a second call returns FALSE instead of deleting the
// handle again.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(std::exchange(m_hObject, nullptr));
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // Refuses a second handle, so creating twice fails rather than dropping the first; also
    // refuses null, turning a failed creation into FALSE.
    if (m_hObject || !object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

namespace {

// Wrappers of handles nobody attached, handed out by FromHandle. They never
// own their handle and live as long as the process.
template <class T>
T* wrapperOf(HGDIOBJ handle) {
    if (!handle) return nullptr;
    // Allocated once and never destroyed, so the wrappers stay valid even while static objects are
    // being torn down.
    static std::map<HGDIOBJ, T*>& wrappers = *new std::map<HGDIOBJ, T*>;
    T*& w = wrappers[handle];
    if (!w) {
        w = new T;
        w->m_hObject = handle;
    }
    return w;
}

}  // namespace

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return wrapperOf<CBrush>(brush); }

BOOL CFont::CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*) {
    LOGFONT lf{};
    // pointSize is in tenths of a point, at a fixed 96 pixels per inch: 120 gives 12 pt, 12 * 96 /
    // 72 = 16, so lfHeight is -16 (negative asks for character height).
    lf.lfHeight = -static_cast<LONG>(std::lround(pointSize / 10.0 * 96.0 / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied; lf was zeroed, so the name stays
    // null-terminated.
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

CFont* CFont::FromHandle(HFONT font) { return wrapperOf<CFont>(font); }

BOOL CBitmap::LoadBitmap(UINT resourceId) { return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(resourceId))); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return wrapperOf<CBitmap>(bitmap); }

CDC::~CDC() {
    if (m_owned) ::DeleteDC(m_hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    // Only a DC created here is marked owned; the destructor and DeleteDC delete owned DCs alone.
    m_owned = m_hDC != nullptr;
    return m_owned;
}

BOOL CDC::DeleteDC() {
    if (!m_owned) return FALSE;
    m_owned = false;
    return ::DeleteDC(std::exchange(m_hDC, nullptr));
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPen* CDC::SelectObject(CPen* pen) {
    HGDIOBJ old = ::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr);
    // The previous object comes back as a shared non-owning wrapper, or null when nothing was
    // selected.
    return old ? wrapperOf<CPen>(old) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    HGDIOBJ old = ::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr);
    return old ? wrapperOf<CBitmap>(old) : nullptr;
}

CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, length, &size);
    return CSize(size);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Width and height become right and bottom: (10, 20, 30, 5) gives {10, 20, 40, 25}.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect) cadhost::win::frame3d(m_hDC, *rect, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    const RECT r{x, y, x + cx, y + cy};
    Draw3dRect(&r, topLeft, bottomRight);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
