// Drawing into device contexts: nothing is rasterised, each operation is
// recorded (UiHost.h: PaintOp) in the context's device coordinates, and a
// window's contexts leave their records with the window. Memory contexts hand
// theirs on when copied; regions are kept as polygons.

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "DeviceContext.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Rounds the width textWidth gives for this text at this pixel height to the nearest whole pixel.
int widthOf(std::wstring_view text, int height) { return static_cast<int>(std::lround(textWidth(text, height))); }

// Pixel height of the font currently selected into the context; DrawText uses it as the height of
// every line.
int heightOf(const DeviceContext& c) { return fontPixelHeight(static_cast<HFONT>(c.font)); }

// The text as shown: "&x" underlines x (the ampersand is not shown) unless DT_NOPREFIX.
std::wstring withoutPrefixes(std::wstring_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after an ampersand is always kept and the ampersand dropped, so "&&" shows
        // as one "&" and "&&x" gives "&x". A trailing lone "&" fails the bounds test and is kept.
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Lines as DrawText breaks them: at line breaks, and with DT_WORDBREAK also
// between words so that each fits the width (a word too long stands alone).
std::vector<std::wstring> linesOf(const std::wstring& text, UINT format, int width, int height) {
    // With DT_SINGLELINE the text stays one line, even if it contains line breaks.
    if (format & DT_SINGLELINE) return {text};
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // Dropping a trailing carriage return makes "\r\n" endings break the same way as "\n".
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!(format & DT_WORDBREAK)) {
            lines.push_back(line);
        } else {
            std::wstring current;
            size_t i = 0;
            while (i < line.size()) {
                size_t j = line.find(L' ', i);
                // Each word keeps its trailing space, so the space counts toward the measured
                // width of the line it ends.
                std::wstring word = line.substr(i, j == std::wstring::npos ? std::wstring::npos : j - i + 1);
                i = j == std::wstring::npos ? line.size() : j + 1;
                // A word that would overflow starts a new line, but only when the current line is
                // non-empty, so an over-wide word is never split. Example: width 100, current "ab
                // " measuring 60, word "cd " measuring 50: 110 > 100, so "ab " is pushed and "cd "
                // starts the next line.
                if (!current.empty() && widthOf(current + word, height) > width) {
                    lines.push_back(current);
                    current.clear();
                }
                current += word;
            }
            // An empty source line still produces one empty entry, so blank lines keep their
            // height.
            lines.push_back(current);
        }
        // Text that ends in "\n" yields a final empty line.
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

// Even-odd test: counts the polygon edges that a ray running right from (x, y) crosses, toggling
// at each crossing. j starts at the last point so the closing edge is included; the polygon must
// not be empty.
bool insidePolygon(const std::vector<POINT>& poly, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const POINT a = poly[i], b = poly[j];
        // The first test requires the edge to straddle the horizontal line through y, which also
        // rules out a horizontal edge (b.y == a.y) before the division.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * static_cast<double>(b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

}  // namespace

// Records the operation with its rectangle mapped through toDevice. A handle with no context drops
// the operation silently.
void record(HDC dc, PaintOp op) {
    DeviceContext* c = context(dc);
    if (!c) return;
    op.rect = c->toDevice(op.rect);
    c->ops.push_back(std::move(op));
}

// A 3-D frame is a single record: the top-left colour goes in colour and the bottom-right colour
// in colour2.
void frame3d(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    PaintOp op;
    op.kind = PaintOp::Kind::Frame;
    op.rect = rect;
    op.colour = topLeft;
    op.colour2 = bottomRight;
    record(dc, op);
}

}  // namespace cadhost::win

using namespace cadhost::win;
using cadhost::PaintOp;

// Clears the window's invalid flag, then fills the PAINTSTRUCT with the new paint context, fErase
// set to FALSE, and that context's area as rcPaint. Returns null for an unknown window or a null
// PAINTSTRUCT.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = find(hwnd);
    if (!w || !paint) return nullptr;
    w->invalid = false;
    HDC dc = createDc(hwnd, DcKind::Paint);
    *paint = PAINTSTRUCT{dc, FALSE, context(dc)->area};
    return dc;
}

// The window argument is ignored; the context is found only through paint->hdc.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !context(paint->hdc)) return FALSE;
    deleteDc(paint->hdc);
    return TRUE;
}

// The argument is ignored; a memory context belongs to no window.
HDC CreateCompatibleDC(HDC) { return createDc(nullptr, DcKind::Memory); }

BOOL DeleteDC(HDC dc) {
    if (!context(dc)) return FALSE;
    deleteDc(dc);
    return TRUE;
}

// Needs a live context and non-negative sizes; zero width or height is accepted.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    return context(dc) && width >= 0 && height >= 0 ? createBitmap(width, height, false) : nullptr;
}

// Copies recorded operations instead of pixels, and ignores the raster operation.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD) {
    DeviceContext* to = context(dest);
    DeviceContext* from = context(source);
    if (!to || !from) return FALSE;
    // Source device point (sx, sy) lands on destination device point (dx, dy).
    const int dx = x - to->origin.x, dy = y - to->origin.y;
    const int sx = sourceX - from->origin.x, sy = sourceY - from->origin.y;
    // When the source's selected bitmap has a picture, a Bitmap record covering the destination
    // rectangle is pushed first, so the copied records land above it.
    if (GdiObject* bm = gdiObject(from->bitmap); bm && bm->picture) {
        PaintOp op;
        op.kind = PaintOp::Kind::Bitmap;
        op.rect = {dx, dy, dx + width, dy + height};
        to->ops.push_back(op);
    }
    // Every source record is copied, with no clipping to width and height; the source keeps its
    // own records. Example: both origins (0,0), sourceX 10 and x 50 give sx 10 and dx 50, so a
    // record at left 15 moves to 15 - 10 + 50 = 55.
    for (PaintOp op : from->ops) {
        op.rect = {op.rect.left - sx + dx, op.rect.top - sy + dy, op.rect.right - sx + dx, op.rect.bottom - sy + dy};
        to->ops.push_back(std::move(op));
    }
    return TRUE;
}

// Logical coordinates are device coordinates plus this origin: BitBlt subtracts it and GetClipBox
// adds it.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
    DeviceContext* c = context(dc);
    if (!c) return FALSE;
    if (old) *old = c->origin;
    c->origin = {x, y};
    return TRUE;
}

// Returns the device area shifted into logical coordinates. For a memory context the area is its
// bitmap's size, or 1x1 when no bitmap record is found. Example: area {0,0,200,100} with origin
// (10,5) gives {10,5,210,105}.
int GetClipBox(HDC dc, RECT* box) {
    DeviceContext* c = context(dc);
    if (!c || !box) return 0;
    RECT device = c->area;
    if (c->kind == DcKind::Memory) {
        const BITMAP* bm = recordOf<BITMAP>(c->bitmap);
        device = {0, 0, bm ? bm->bmWidth : 1, bm ? bm->bmHeight : 1};
    }
    *box = {device.left + c->origin.x, device.top + c->origin.y, device.right + c->origin.x, device.bottom + c->origin.y};
    // An empty box, such as one from a zero-width bitmap, reports NULLREGION.
    return device.right > device.left && device.bottom > device.top ? SIMPLEREGION : NULLREGION;
}

// Only moves the current position; nothing is recorded.
BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    DeviceContext* c = context(dc);
    if (!c) return FALSE;
    if (old) *old = c->current;
    c->current = {x, y};
    return TRUE;
}

// The Line record stores its start and end points in rect, not a box, and both points are mapped
// to device coordinates. With no pen record, or a PS_NULL pen, nothing is drawn, but the current
// position still moves.
BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* c = context(dc);
    if (!c) return FALSE;
    const LOGPEN* pen = recordOf<LOGPEN>(c->pen);
    if (pen && pen->lopnStyle != PS_NULL) {
        PaintOp op;
        op.kind = PaintOp::Kind::Line;
        op.rect = {c->current.x, c->current.y, x, y};
        op.colour = pen->lopnColor;
        record(dc, op);
    }
    c->current = {x, y};
    return TRUE;
}

// Returns 0 when the brush has no LOGBRUSH record. A BS_NULL brush succeeds without recording
// anything.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const LOGBRUSH* b = recordOf<LOGBRUSH>(brush);
    if (!context(dc) || !rect || !b) return 0;
    if (b->lbStyle != BS_NULL) {
        PaintOp op;
        op.kind = PaintOp::Kind::Fill;
        op.rect = *rect;
        op.colour = b->lbColor;
        record(dc, op);
    }
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (!context(dc) || !rect) return FALSE;
    PaintOp op;
    op.kind = PaintOp::Kind::Invert;
    op.rect = *rect;
    record(dc, op);
    return TRUE;
}

int DrawText(HDC dc, LPCTSTR text, int length, RECT* rect, UINT format) {
    DeviceContext* c = context(dc);
    if (!c || !rect || !text) return 0;
    // A negative length means the text is nul-terminated.
    std::wstring t(text, length < 0 ? std::wcslen(text) : static_cast<size_t>(length));
    // Prefixes are removed before measuring, so widths match the shown text.
    if (!(format & DT_NOPREFIX)) t = withoutPrefixes(t);
    // The rectangle's width is the wrap width for DT_WORDBREAK.
    const int height = heightOf(*c), available = rect->right - rect->left;
    std::vector<std::wstring> lines = linesOf(t, format, available, height);
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, widthOf(line, height));
    // Total height is the line count times the font height; for example, 3 lines at 16 px give 48.
    const int total = height * static_cast<int>(lines.size());
    // DT_CALCRECT only resizes the rectangle from its left and top to the widest line and the
    // total height; nothing is recorded.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    // The ellipsis applies only when there is one line. Characters are trimmed until the text plus
    // "..." fits, so if nothing fits the line becomes "..." alone.
    if ((format & DT_END_ELLIPSIS) && lines.size() == 1 && widest > available) {
        std::wstring& line = lines.front();
        while (!line.empty() && widthOf(line + L"...", height) > available) line.pop_back();
        line += L"...";
        widest = widthOf(line, height);
    }
    int x = rect->left, y = rect->top;
    // Example: left 0, right 100, widest 60 gives x = 20.
    if (format & DT_CENTER) x = (rect->left + rect->right - widest) / 2;
    else if (format & DT_RIGHT) x = rect->right - widest;
    // Vertical alignment applies only to single-line text.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = (rect->top + rect->bottom - total) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - total;
    }
    PaintOp op;
    op.kind = PaintOp::Kind::Text;
    // The record covers the text's own extent, not the rectangle that was passed in, and holds the
    // lines joined by "\n".
    op.rect = {x, y, x + widest, y + total};
    for (size_t i = 0; i < lines.size(); ++i) op.text += (i ? L"\n" : L"") + lines[i];
    op.format = format;
    op.colour = c->text;
    record(dc, op);
    return total;
}

// --- Regions ---

HRGN CreatePolygonRgn(const POINT* points, int count, int) {
    // The fill mode is ignored. Fewer than three points gives no region; the points are copied.
    if (!points || count < 3) return nullptr;
    return static_cast<HRGN>(addGdiObject(Region{{std::vector<POINT>(points, points + count)}}));
}

// Corners go clockwise. With PtInRegion's pixel-centre rule, CreateRectRgn(0,0,10,10) contains
// pixel 9 (centre 9.5) but not pixel 10 (centre 10.5).
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    const POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return CreatePolygonRgn(corners, 4, ALTERNATE);
}

// Only RGN_COPY and RGN_OR are handled. OR appends the second region's polygons without merging
// them; any other mode returns 0 and leaves dest unchanged.
int CombineRgn(HRGN dest, HRGN first, HRGN second, int mode) {
    Region* to = recordOf<Region>(dest);
    const Region* a = recordOf<Region>(first);
    const Region* b = recordOf<Region>(second);
    if (!to || !a || (mode == RGN_OR && !b)) return 0;
    // The result is built in a copy before it replaces *to, so dest may be the same handle as
    // first or second.
    Region combined = *a;
    if (mode == RGN_OR) combined.polygons.insert(combined.polygons.end(), b->polygons.begin(), b->polygons.end());
    else if (mode != RGN_COPY) return 0;
    *to = std::move(combined);
    return to->polygons.size() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

// A region is the union of its polygons: the point is inside if any polygon contains it.
BOOL PtInRegion(HRGN region, int x, int y) {
    const Region* r = recordOf<Region>(region);
    if (!r) return FALSE;
    // Pixel (x, y) is inside when its centre is.
    return std::any_of(r->polygons.begin(), r->polygons.end(),
                       [&](const std::vector<POINT>& p) { return insidePolygon(p, x + 0.5, y + 0.5); });
}

// The window takes the region and deletes the one it held before. Passing null clears it; redraw
// invalidates the whole window.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    Window* w = find(hwnd);
    if (!w) return 0;
    if (w->region) DeleteObject(w->region);
    w->region = region;
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

// Copies the window's region into the caller's region, which the caller still owns. Returns 0 when
// the window has no region.
int GetWindowRgn(HWND hwnd, HRGN region) {
    Window* w = find(hwnd);
    if (!w || !w->region) return 0;
    return CombineRgn(region, w->region, nullptr, RGN_COPY);
}

namespace cadhost {

// Returns a copy of the window's records, or an empty list for an unknown window.
std::vector<PaintOp> paintOps(HWND hwnd) {
    Window* w = find(hwnd);
    return w ? w->paintOps : std::vector<PaintOp>{};
}

}  // namespace cadhost
