/*
 * Viewport geometry for the host editor: the corners of the current view from its system
 * variables, a zoom that widens the view to take in a point, and a temporary circle drawn as
 * vectors. Points are in world coordinates and go into the UCS only where the host takes its input
 * there.
 */
#include "Vemk.h"

#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdSysVars.h"
#include "AdsResBuf.h"
#include "DUDIR.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBarbAngle1 = 0.34557519189487723;
constexpr double kBarbAngle2 = 1.2220795422464295;

double realVar(const wchar_t* name, double fallback) {
    double value = fallback;
    return QV::GetCADVar(name, value) ? value : fallback;
}

AcGePoint3d pointVar(const wchar_t* name) {
    AcGePoint3d value;
    QV::GetCADVar(name, value);
    return value;
}

// The host works in the UCS when it is turned or the view twisted.
bool workInUcs() { return QV::ucsAngleXZ(0) == 0 || realVar(L"VIEWTWIST", 0) != 0; }

struct Box {
    double minX, minY, maxX, maxY;
    void add(const AcGePoint3d& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
};

const ads_real* asAds(const AcGePoint3d& p, ads_point out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
    return out;
}

AcGePoint3d polar(const AcGePoint3d& from, double angle, double distance) {
    return AcGePoint3d(from.x + distance * std::cos(angle), from.y + distance * std::sin(angle), from.z);
}

// acedGrDraw takes UCS points, so both ends are converted first; highlight 0 draws plainly.
void drawVector(const AcGePoint3d& from, const AcGePoint3d& to, int color) {
    ads_point a;
    ads_point b;
    acedGrDraw(asAds(QV::wcs2ucsPt3(from), a), asAds(QV::wcs2ucsPt3(to), b), color, 0);
}

}  // namespace

// The view is VIEWSIZE high around VIEWCTR, and its width follows the VSMAX to VSMIN proportion.
// For example, VIEWSIZE 100 with a 200 by 100 extent gives width 200, with the upper-left corner
// 100 left of and 50 above the centre. A zero extent height gives a square view. Corners come out
// in world coordinates on either path.
void Vemk::getViewCorner(AcGePoint3d& upperLeft, AcGePoint3d& lowerLeft, AcGePoint3d& lowerRight,
                         AcGePoint3d& upperRight) {
    AcGePoint3d vsmax = pointVar(L"vsmax");
    AcGePoint3d vsmin = pointVar(L"vsmin");
    AcGePoint3d centre = pointVar(L"viewctr");
    const bool inUcs = workInUcs();
    if (!inUcs) {
        vsmax = QV::ucs2wcsPt3(vsmax);
        vsmin = QV::ucs2wcsPt3(vsmin);
        centre = QV::ucs2wcsPt3(centre);
    }
    const double height = realVar(L"viewsize", 1000);
    const double dy = vsmax.y - vsmin.y;
    const double width = dy == 0 ? height : height * std::fabs((vsmax.x - vsmin.x) / dy);
    auto place = [&](double sx, double sy) {
        const AcGePoint3d corner(centre.x + sx * width / 2, centre.y + sy * height / 2, centre.z);
        return inUcs ? QV::ucs2wcsPt3(corner) : corner;
    };
    upperLeft = place(-1, 1);
    lowerLeft = place(-1, -1);
    lowerRight = place(1, -1);
    upperRight = place(1, 1);
}

// This is the same rectangle as getViewCorner, with no coordinate conversion and with the width's
// sign kept; the result is always RTNORM.
int Vemk::screenpt(double lowerLeft[3], double upperRight[3]) {
    const double h = realVar(L"VIEWSIZE", 1000);
    const AcGePoint3d c = pointVar(L"VIEWCTR");
    const AcGePoint3d vsmax = pointVar(L"VSMAX");
    const AcGePoint3d vsmin = pointVar(L"VSMIN");
    const double dy = vsmax.y - vsmin.y;
    const double w = dy == 0 ? h : h * (vsmax.x - vsmin.x) / dy;
    asAds(polar(polar(c, 3 * kPi / 2, h / 2), kPi, w / 2), lowerLeft);
    asAds(polar(polar(c, kPi / 2, h / 2), 0, w / 2), upperRight);
    return RTNORM;
}

// Zooms only when the point lies outside the view's box. The zoom window is that box grown to take
// in the point, so the old view stays inside the new one. The point itself is not moved.
void Vemk::PutPtInView(AcGePoint3d& point) {
    AcGePoint3d corners[4];
    getViewCorner(corners[0], corners[1], corners[2], corners[3]);
    const bool inUcs = workInUcs();
    AcGePoint3d p = point;
    if (inUcs) {
        for (AcGePoint3d& corner : corners) corner = QV::wcs2ucsPt3(corner);
        p = QV::wcs2ucsPt3(p);
    }
    Box view{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const AcGePoint3d& corner : corners) view.add(corner);
    Box grown = view;
    grown.add(p);
    if (grown.minX >= view.minX && grown.minY >= view.minY && grown.maxX <= view.maxX && grown.maxY <= view.maxY)
        return;
    // CMDECHO 0 keeps the zoom off the command line. ZOOM takes UCS points, hence the conversion
    // when the box was built in world coordinates.
    resbuf echo{};
    echo.restype = RTSHORT;
    echo.resval.rint = 0;
    acedSetVar(L"cmdecho", &echo);
    AcGePoint3d min(grown.minX, grown.minY, 0);
    AcGePoint3d max(grown.maxX, grown.maxY, 0);
    if (!inUcs) {
        min = QV::wcs2ucsPt3(min);
        max = QV::wcs2ucsPt3(max);
    }
    ads_point first;
    ads_point second;
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RT3DPOINT, asAds(min, first), RT3DPOINT, asAds(max, second), RTNONE);
}

// Each point may zoom again, starting from the view the previous point left.
void Vemk::PutPtInView(AcArray<AcGePoint3d>& points) {
    for (int i = 0; i < points.length(); ++i) PutPtInView(points[i]);
}

void Vemk::PutPtInView(std::vector<AcGePoint3d>& points) {
    for (AcGePoint3d& point : points) PutPtInView(point);
}

void Vemk::PutPtInView(double point[3]) {
    AcGePoint3d p(point[0], point[1], point[2]);
    PutPtInView(p);
}

// When viewRelative is above 0, the size becomes a tenth of VIEWSIZE and three marker strokes are
// added. The circle is drawn as segments chords: 4 gives a square through angles 0, π/2, π and
// 3π/2, and 0 or less draws no circle.
void Vemk::DrawVectorCircle(AcGePoint3d centre, double size, int segments, int color, double viewRelative) {
    if (viewRelative > 0) size = realVar(L"viewsize", 1000) / 10;
    centre.z = 0;
    PutPtInView(centre);
    const double r = size / 2;
    if (viewRelative > 0) {
        drawVector(centre, polar(centre, kPi / 4, r), color);
        drawVector(centre, polar(centre, kBarbAngle1, 0.18 * r), color);
        drawVector(centre, polar(centre, kBarbAngle2, 0.18 * r), color);
    }
    for (int k = 0; k < segments; ++k)
        drawVector(polar(centre, k * 2 * kPi / segments, r), polar(centre, (k + 1) * 2 * kPi / segments, r), color);
}
