/*
 * Wraps GDI drawing objects and device contexts so they can be passed straight to GDI calls. Each
 * CGdiObject subclass holds one handle in m_hObject and converts back to its typed handle. The
 * inline Create calls of CPen and CRgn hand the new handle to Attach. CDC forwards its drawing
 * calls on m_hDC, and its SelectObject overloads take the wrapper objects. CClientDC and CPaintDC
 * take their context from a CWnd, and CPaintDC also keeps the PAINTSTRUCT. Neither GDI objects nor
 * contexts can be copied, because their copy operations are deleted.
 */
#pragma once
// Drawing objects and device contexts of the MFC layer.

#include "AfxMsgMap.h"
#include "AfxTypes.h"
#include "CString.h"
#include "WinGdi.h"
#include "WinUser.h"

class CWnd;

class CGdiObject : public CObject {
public:
    // Starts null, and the subclasses' conversion operators cast it without any check, so an
    // object never created reaches GDI as a null handle.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    // Copying is deleted because the destructor calls DeleteObject on m_hObject, so two copies
    // would hand the same handle to DeleteObject twice.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL DeleteObject();
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Fills out with up to size bytes that describe the object; GetLogBrush, GetLogFont and
    // GetBitmap pass their structure's size. ::GetObject returns the number of bytes written, or 0
    // on failure.
    int GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* out) const { return GetObject(sizeof(LOGBRUSH), out); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    // Height in tenths of a point.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* out) const { return GetObject(sizeof(LOGFONT), out); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    // The result is whatever Attach returns for the handle ::CreatePen gives back, which is null
    // when creation fails.
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

// A region: polygons and their unions.
class CRgn : public CGdiObject {
public:
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode) {
        return Attach(::CreatePolygonRgn(points, count, fillMode));
    }
    BOOL CreateRectRgn(int left, int top, int right, int bottom) { return Attach(::CreateRectRgn(left, top, right, bottom)); }
    // The combined region goes into this object's handle, which ::CombineRgn needs to exist
    // already, for example from CreateRectRgn. A null operand pointer is passed on as a null
    // handle, and mode chooses the operation, such as RGN_OR for a union.
    int CombineRgn(const CRgn* first, const CRgn* second, int mode) {
        return ::CombineRgn(*this, first ? static_cast<HRGN>(*first) : nullptr, second ? static_cast<HRGN>(*second) : nullptr, mode);
    }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT resourceId);
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    static CBitmap* FromHandle(HBITMAP bitmap);
    int GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// A device context. One made by a paint or colour message wraps the
// message's context and does not own it.
class CDC : public CObject {
public:
    HDC m_hDC = nullptr;
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    // Wraps dc and leaves m_owned false. The message adapters build such a CDC on the stack around
    // the wParam context of WM_ERASEBKGND and the colour messages.
    explicit CDC(HDC dc) : m_hDC(dc) {}
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }

    // A memory context, owned (deleted with the object or by DeleteDC).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    // A null source becomes a null HDC, which only suits raster operations that read no source,
    // such as PATCOPY.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
    }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }

    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Returns the raw handle it replaced rather than a wrapper, so restoring the old object takes
    // ::SelectObject with that handle.
    HGDIOBJ SelectStockObject(int which) { return ::SelectObject(m_hDC, GetStockObject(which)); }
    CSize GetTextExtent(LPCTSTR text, int length) const;
    // Passes the string's stored length, so all of it is measured.
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // A null brush pointer is passed to ::FillRect as a null HBRUSH.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    int DrawText(LPCTSTR text, int length, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, length, rect, format); }
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(text.GetString(), text.GetLength(), rect, format);
    }

private:
    // Left false by both constructors shown here; per the CreateCompatibleDC comment, a memory
    // context made by this object is one it owns.
    bool m_owned = false;
};

// The context of a window's client area for the life of the object.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};

// The context of a paint (WM_PAINT): what it draws becomes the window's paint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    // Public so a paint handler can read the area to repaint (rcPaint) and the erase flag.
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
