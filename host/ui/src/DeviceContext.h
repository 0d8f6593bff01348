#pragma once
// Drawing objects and device contexts as records, shared by the GDI sources.
// Internal to the toolkit.

#include <variant>
#include <vector>

#include "UiHost.h"
#include "WinGdi.h"
#include "WinUser.h"

namespace cadhost::win {

struct Region {
    std::vector<std::vector<POINT>> polygons;  // the union of these
};

using GdiRecord = std::variant<LOGBRUSH, LOGFONT, BITMAP, LOGPEN, Region>;

struct GdiObject {
    GdiRecord record;
    bool stock = false;    // stock and system-colour objects outlive every DeleteObject
    bool picture = false;  // a bitmap loaded from a resource or file, as opposed to a blank one
};

HGDIOBJ addGdiObject(GdiRecord record, bool stock = false, bool picture = false);
GdiObject* gdiObject(HGDIOBJ handle);
template <class T>
T* recordOf(HGDIOBJ handle) {
    GdiObject* o = gdiObject(handle);
    return o ? std::get_if<T>(&o->record) : nullptr;
}

enum class DcKind { Window, Paint, Memory };

struct DeviceContext {
    HWND hwnd = nullptr;
    DcKind kind = DcKind::Window;
    COLORREF background = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    HGDIOBJ font = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ bitmap = nullptr;  // a memory context's
    POINT origin{};            // the logical point at the device's 0, 0
    POINT current{};           // MoveTo's point, logical
    RECT area{};               // what a paint covers (device)
    std::vector<PaintOp> ops;  // device coordinates

    RECT toDevice(RECT r) const {
        return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }
};

DeviceContext* context(HDC dc);
HDC createDc(HWND hwnd, DcKind kind);
// Records a drawing operation given in logical coordinates.
void record(HDC dc, PaintOp op);
// A 3D frame: top and left in one colour, bottom and right in the other.
void frame3d(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

}  // namespace cadhost::win
