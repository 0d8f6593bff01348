/*
 * Defines the Windows point, size and rectangle structures with LONG fields, plus CSize, CPoint
 * and CRect, which derive from them and add construction, arithmetic and tests. Each class
 * converts implicitly from its plain structure, so values filled in by the API convert straight
 * in. CRect also converts to RECT pointers, so it can be passed wherever the API takes one.
 */
#pragma once
// Pixel geometry of the window toolkit: the Windows structures and their MFC
// classes. A rectangle holds [left, right) x [top, bottom).

#include <utility>

#include "WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx, int cy) : SIZE{cx, cy} {}
    CSize(SIZE size) : SIZE(size) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    // Adds and subtracts component by component: (3,4)+(1,2) gives (4,6).
    friend CSize operator+(const CSize& a, const CSize& b) { return CSize(a.cx + b.cx, a.cy + b.cy); }
    friend CSize operator-(const CSize& a, const CSize& b) { return CSize(a.cx - b.cx, a.cy - b.cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT point) : POINT(point) {}

    // Shared by += and -=, where -= negates the size before offsetting.
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    CPoint& operator+=(SIZE size) {
        Offset(size.cx, size.cy);
        return *this;
    }
    CPoint& operator-=(SIZE size) {
        Offset(-size.cx, -size.cy);
        return *this;
    }

    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    friend CPoint operator+(const CPoint& a, SIZE b) { return CPoint(a.x + b.cx, a.y + b.cy); }
    friend CPoint operator-(const CPoint& a, SIZE b) { return CPoint(a.x - b.cx, a.y - b.cy); }
    // The difference of two points is a size: (5,7)-(2,3) gives (3,4).
    friend CSize operator-(const CPoint& a, const CPoint& b) { return CSize(a.x - b.x, a.y - b.y); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // The far corner is the origin plus the size: (10,20) with size (30,40) gives right 40 and
    // bottom 60.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division truncates: left 0 and right 5 give x 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Inverted or zero-width rectangles count as empty. (5,5,5,5) is empty, but it is not null,
    // because IsRectNull needs all four fields to be 0.
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom are excluded: (0,0,10,10) holds (9,9) but not (10,0).
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Subtracts from left and top and adds to right and bottom, so positive values grow the
    // rectangle. (10,10,20,20) inflated by (2,3) gives (8,7,22,23).
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // Swaps each axis on its own: (10,0,0,5) becomes (0,0,10,5).
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // Only a non-const CRect gives a writable pointer; a const one converts to LPCRECT only.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    friend bool operator==(const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
