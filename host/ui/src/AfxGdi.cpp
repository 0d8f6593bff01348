#include "AfxGdi.h"

#include <cmath>
#include <cwchar>
#include <map>

#include "AfxWnd.h"

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(std::exchange(m_hObject, nullptr));
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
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
    lf.lfHeight = -static_cast<LONG>(std::lround(pointSize / 10.0 * 96.0 / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

CFont* CFont::FromHandle(HFONT font) { return wrapperOf<CFont>(font); }

BOOL CBitmap::LoadBitmap(UINT resourceId) { return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(resourceId))); }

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

void CDC::FillSolidRect(LPCRECT, COLORREF color) { ::SetBkColor(m_hDC, color); }

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }
