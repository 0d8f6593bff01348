// Drawing objects and device contexts as plain records.

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <variant>

#include "DialogTemplate.h"
#include "HostPath.h"
#include "RegularFile.h"
#include "TextEncoding.h"
#include "DeviceContext.h"
#include "TextMetrics.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Handles are map keys. next starts at a nonzero base and only grows, in steps of 4, so handles
// are never null and never reused. dcs holds the contexts that are still live. stock and
// sysBrushes cache shared objects by index.
struct Gdi {
    std::map<UINT_PTR, GdiObject> objects;
    UINT_PTR next = 0x2000010;
    std::set<DeviceContext*> dcs;
    std::map<int, HGDIOBJ> stock;
    std::map<int, HGDIOBJ> sysBrushes;
};

Gdi& gdi() {
    // Allocated once and never destroyed, so the registry can still be used by code that runs
    // during static destruction.
    static Gdi& g = *new Gdi;
    return g;
}

HGDIOBJ add(GdiRecord record, bool stock = false) { return addGdiObject(std::move(record), stock); }
GdiObject* object(HGDIOBJ h) { return gdiObject(h); }

// Builds a stock font description, with the height given as a negative lfHeight, which means
// character height in pixels.
LOGFONT font(int height, const wchar_t* face) {
    LOGFONT lf{};
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Pixel height of a font handle, whichever sign lfHeight has. It falls back to 12 for an unknown
// handle, a handle that is not a font, or a height of 0.
int fontHeight(HGDIOBJ h) {
    GdiObject* o = object(h);
    const LOGFONT* lf = o ? std::get_if<LOGFONT>(&o->record) : nullptr;
    if (!lf || lf->lfHeight == 0) return 12;
    return std::abs(static_cast<int>(lf->lfHeight));
}

// Width and height of a Windows BMP file from its header; false for anything
// else, a FIFO not waited for, a device not read.
bool bmpSize(const std::string& path, int& width, int& height) {
    // Reads the first 26 bytes and requires "BM". The 32-bit value at 14 is the header size. A
    // size of 12 means the core header, with 16-bit dimensions at 18 and 20. Any other size has
    // 32-bit dimensions at 18 and 22. The height is made absolute because a negative value marks a
    // top-down image.
    const RegularFile file(path);
    unsigned char h[26] = {};
    if (!file.isOpen() || ::read(file.descriptor(), h, sizeof h) != static_cast<ssize_t>(sizeof h) || h[0] != 'B' ||
        h[1] != 'M')
        return false;
    auto u32 = [&](int at) { return static_cast<std::int32_t>(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | h[at + 3] << 24); };
    auto u16 = [&](int at) { return static_cast<std::int16_t>(h[at] | h[at + 1] << 8); };
    if (u32(14) == 12) {
        width = u16(18);
        height = u16(20);
    } else {
        width = u32(18);
        height = std::abs(u32(22));
    }
    // A zero or negative width fails, as does a height of zero.
    return width > 0 && height > 0;
}

}  // namespace

// Every object gets a new handle. The picture flag is stored with the record.
HGDIOBJ addGdiObject(GdiRecord record, bool stock, bool picture) {
    UINT_PTR h = gdi().next;
    gdi().next += 4;
    gdi().objects[h] = GdiObject{std::move(record), stock, picture};
    return reinterpret_cast<HGDIOBJ>(h);
}

// Returns null for a handle that was never issued or has since been deleted.
GdiObject* gdiObject(HGDIOBJ h) {
    auto it = gdi().objects.find(reinterpret_cast<UINT_PTR>(h));
    return it == gdi().objects.end() ? nullptr : &it->second;
}

// An HDC is the address of a DeviceContext. It is accepted only while that address is in the live
// set, so a released or foreign HDC gives null instead of being dereferenced.
DeviceContext* context(HDC dc) {
    auto* c = reinterpret_cast<DeviceContext*>(dc);
    return gdi().dcs.count(c) ? c : nullptr;
}

// A new context starts with the window's font, the window's client rectangle and the stock black
// pen. For an unknown window it keeps the DeviceContext defaults. Every context must end in
// deleteDc, which unregisters and frees it.
HDC createDc(HWND hwnd, DcKind kind) {
    auto* c = new DeviceContext;
    c->hwnd = hwnd;
    c->kind = kind;
    if (Window* w = find(hwnd)) {
        c->font = w->font;
        GetClientRect(hwnd, &c->area);
    }
    c->pen = GetStockObject(BLACK_PEN);
    gdi().dcs.insert(c);
    return reinterpret_cast<HDC>(c);
}

HDC createDc(HWND hwnd) { return createDc(hwnd, DcKind::Window); }

// A window's context leaves what it drew with the window: a paint as the
// window's new paint, any other context added to it.
void deleteDc(HDC dc) {
    DeviceContext* c = context(dc);
    if (!c) return;
    if (Window* w = find(c->hwnd); w && c->kind != DcKind::Memory) {
        // A paint context replaces the window's recorded drawing. If the erased flag was set, the
        // existing operations are kept and the flag is cleared. In both cases the context's
        // operations are then appended. Memory contexts never pass their drawing to a window.
        if (c->kind == DcKind::Paint && !std::exchange(w->erased, false)) w->paintOps.clear();
        w->paintOps.insert(w->paintOps.end(), c->ops.begin(), c->ops.end());
    }
    gdi().dcs.erase(c);
    delete c;
}

namespace {
// Edit and list box colour requests get the window background. Every other request gets the
// button-face colour.
bool whiteBackground(UINT ctlColorMessage) {
    return ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
}
}  // namespace

void defaultControlColours(HDC dc, UINT ctlColorMessage) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(whiteBackground(ctlColorMessage) ? COLOR_WINDOW : COLOR_BTNFACE));
}

HBRUSH defaultControlBrush(UINT ctlColorMessage) {
    return GetSysColorBrush(whiteBackground(ctlColorMessage) ? COLOR_WINDOW : COLOR_BTNFACE);
}

int fontPixelHeight(HFONT font) { return fontHeight(font); }

// Width is estimated as the text's width in units of its height, multiplied by the pixel height.
double textWidth(std::wstring_view text, double height) { return textWidthInHeights(text) * height; }

HBITMAP createBitmap(int width, int height, bool picture) {
    BITMAP bm{};
    bm.bmWidth = width;
    bm.bmHeight = height;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 24;
    // Rows of 24-bit pixels are padded to a multiple of 4 bytes. For example, a width of 5 needs
    // 15 bytes, which rounds up to 16.
    bm.bmWidthBytes = ((width * 3 + 3) / 4) * 4;
    return reinterpret_cast<HBITMAP>(addGdiObject(bm, false, picture));
}

}  // namespace cadhost::win

using namespace cadhost::win;

HBRUSH CreateSolidBrush(COLORREF color) { return reinterpret_cast<HBRUSH>(add(LOGBRUSH{BS_SOLID, color, 0})); }

// One brush per colour index, created on first request with the colour at that moment and then
// reused. It is marked stock, so DeleteObject leaves it in place.
HBRUSH GetSysColorBrush(int index) {
    HGDIOBJ& h = gdi().sysBrushes[index];
    if (!h) h = add(LOGBRUSH{BS_SOLID, GetSysColor(index), 0}, true);
    return reinterpret_cast<HBRUSH>(h);
}

HFONT CreateFontIndirect(const LOGFONT* lf) { return lf ? reinterpret_cast<HFONT>(add(*lf)) : nullptr; }

// Each stock object is created on first request and cached. An index not listed here leaves a null
// entry and returns null on every call.
HGDIOBJ GetStockObject(int which) {
    HGDIOBJ& h = gdi().stock[which];
    if (h) return h;
    switch (which) {
    case WHITE_BRUSH: h = add(LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0}, true); break;
    case LTGRAY_BRUSH: h = add(LOGBRUSH{BS_SOLID, RGB(192, 192, 192), 0}, true); break;
    case GRAY_BRUSH: h = add(LOGBRUSH{BS_SOLID, RGB(128, 128, 128), 0}, true); break;
    case DKGRAY_BRUSH: h = add(LOGBRUSH{BS_SOLID, RGB(64, 64, 64), 0}, true); break;
    case BLACK_BRUSH: h = add(LOGBRUSH{BS_SOLID, RGB(0, 0, 0), 0}, true); break;
    case NULL_BRUSH: h = add(LOGBRUSH{BS_NULL, 0, 0}, true); break;
    case ANSI_FIXED_FONT: h = add(font(12, L"Courier"), true); break;
    case ANSI_VAR_FONT: h = add(font(12, L"MS Sans Serif"), true); break;
    case SYSTEM_FONT: h = add(font(16, L"System"), true); break;
    case DEFAULT_GUI_FONT: h = add(font(12, L"MS Shell Dlg"), true); break;
    case WHITE_PEN: h = add(LOGPEN{PS_SOLID, {1, 0}, RGB(255, 255, 255)}, true); break;
    case BLACK_PEN: h = add(LOGPEN{PS_SOLID, {1, 0}, RGB(0, 0, 0)}, true); break;
    case NULL_PEN: h = add(LOGPEN{PS_NULL, {0, 0}, 0}, true); break;
    default: break;
    }
    return h;
}

// Stock objects report success but are kept. An unknown handle returns FALSE.
BOOL DeleteObject(HGDIOBJ h) {
    GdiObject* o = object(h);
    if (!o) return FALSE;
    if (!o->stock) gdi().objects.erase(reinterpret_cast<UINT_PTR>(h));
    return TRUE;
}

// Copies the stored record whatever its type. A null buffer returns the size needed, a buffer that
// is too small returns 0, and regions are never copied.
int GetObject(HGDIOBJ h, int size, LPVOID out) {
    GdiObject* o = object(h);
    if (!o) return 0;
    if (std::holds_alternative<Region>(o->record)) return 0;
    return std::visit(
        [&](const auto& record) {
            int n = static_cast<int>(sizeof record);
            if (!out) return n;
            if (size < n) return 0;
            std::memcpy(out, &record, n);
            return n;
        },
        o->record);
}

// Only bitmaps are loaded. Anything not flagged to load from a file goes to LoadBitmap. For a
// file, the size comes from the BMP header, and a positive cx or cy overrides it. The record made
// holds only the size and format, with no pixel bits.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP || !name) return nullptr;
    if (!(flags & LR_LOADFROMFILE)) return LoadBitmap(instance, name);
    int width = 0, height = 0;
    if (IS_INTRESOURCE(name) || !bmpSize(cadhost::resolvePath(name), width, height)) return nullptr;
    return createBitmap(cx > 0 ? cx : width, cy > 0 ? cy : height, true);
}

// Only integer resource ids are looked up. A name given as a string returns null.
HBITMAP LoadBitmap(HINSTANCE instance, LPCTSTR name) {
    int width = 0, height = 0;
    if (!IS_INTRESOURCE(name) ||
        !cadhost::findBitmapResource(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)), width, height, instance))
        return nullptr;
    return createBitmap(width, height, true);
}

// Each call makes a new context for a known window. Its drawing reaches the window only when it is
// released through ReleaseDC.
HDC GetDC(HWND hwnd) { return find(hwnd) ? createDc(hwnd, DcKind::Window) : nullptr; }

int ReleaseDC(HWND, HDC dc) {
    if (!context(dc)) return 0;
    deleteDc(dc);
    return 1;
}

// Each setter returns the previous value. An invalid context gives CLR_INVALID, or 0 for the
// background mode.
COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* c = context(dc);
    return c ? std::exchange(c->background, color) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) {
    DeviceContext* c = context(dc);
    return c ? c->background : CLR_INVALID;
}
COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* c = context(dc);
    return c ? std::exchange(c->text, color) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
    DeviceContext* c = context(dc);
    return c ? c->text : CLR_INVALID;
}
int SetBkMode(HDC dc, int mode) {
    DeviceContext* c = context(dc);
    return c ? std::exchange(c->bkMode, mode) : 0;
}
int GetBkMode(HDC dc) {
    DeviceContext* c = context(dc);
    return c ? c->bkMode : 0;
}

// The object replaces the current one of the same kind, and the previous one is returned. A bitmap
// can be selected only into a memory context. Regions and unknown handles select nothing and
// return null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ h) {
    DeviceContext* c = context(dc);
    GdiObject* o = object(h);
    if (!c || !o) return nullptr;
    if (std::holds_alternative<LOGFONT>(o->record)) return std::exchange(c->font, h);
    if (std::holds_alternative<LOGBRUSH>(o->record)) return std::exchange(c->brush, h);
    if (std::holds_alternative<LOGPEN>(o->record)) return std::exchange(c->pen, h);
    if (std::holds_alternative<BITMAP>(o->record) && c->kind == DcKind::Memory) return std::exchange(c->bitmap, h);
    return nullptr;
}

// The height is the selected font's pixel height, and the width is estimated from it and rounded.
// For example, 5.5 heights at 12 pixels gives 66. A null text measures zero wide.
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, SIZE* size) {
    DeviceContext* c = context(dc);
    if (!c || !size || length < 0) return FALSE;
    int height = fontHeight(c->font);
    std::wstring_view t(text ? text : L"", text ? static_cast<size_t>(length) : 0);
    size->cx = static_cast<LONG>(std::lround(textWidth(t, height)));
    size->cy = height;
    return TRUE;
}

// The pen width goes in the x of the LOGPEN's width point, and y stays 0.
HPEN CreatePen(int style, int width, COLORREF color) {
    return reinterpret_cast<HPEN>(add(LOGPEN{static_cast<UINT>(style), {width, 0}, color}));
}
