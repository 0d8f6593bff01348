#pragma once
// The drawing view on the screen: the view's fixed screen (kScreenWidth x
// kScreenHeight pixels, AcEdView.h) is the client area of the host's drawing
// view window, pixel (0, 0) at its top left, Y down. World points are WCS;
// a pixel maps to the point of the view's plane under it.

#include "AcEdView.h"
#include "AdsPoint.h"
#include "Adesk.h"
#include "AfxTypes.h"

// The number of the drawing view (the current viewport, CVPORT) under a
// screen point; 0 when the point lies outside it.
int acedGetWinNum(int x, int y);
// Between WCS points and pixels of the view window numbered windnum (as
// acedGetWinNum gives it); false for any other number.
Adesk::Boolean acedCoordFromWorldToPixel(int windnum, const ads_point point, CPoint& pixel);
Adesk::Boolean acedCoordFromPixelToWorld(int windnum, const CPoint& pixel, ads_point point);

namespace cadhost {
// The view's pixel of a WCS point, and the WCS point of a pixel.
CPoint worldToViewPixel(const AcGePoint3d& point);
AcGePoint3d viewPixelToWorld(const CPoint& pixel);
}  // namespace cadhost
