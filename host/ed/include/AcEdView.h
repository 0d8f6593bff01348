#pragma once
// The view and the user coordinate system. The view is a centre (VIEWCTR
// reads it in the UCS), a height (VIEWSIZE), a twist (VIEWTWIST) and a fixed
// screen of kScreenWidth x kScreenHeight pixels; the UCS is an origin
// (UCSORG) and a rotation about Z (UCSXDIR). ZOOM and PAN change only the
// view; nothing else depends on it.

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AcadErrorStatus.h"
#include "AdsResBuf.h"

// Coordinate-system codes for acedTrans: an RTSHORT of 0 (WCS), 1 (UCS) or
// 2 (DCS, the view), or an RTENAME (the entity's coordinate system: its
// normal's arbitrary-axis system; WCS for the flat entities of this host).
// disp non-zero treats pt as a displacement.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

class AcDbViewTableRecord;
class AcDbViewport;
// Makes the record's view current: its centre (in its view's coordinates,
// about its target), twist, and the height and width it shows, whole. The
// viewport is the current one when null; another is not supported
// (eNotApplicable). eNullObjectPointer without a record.
Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport);

namespace cadhost {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

struct ViewState {
    AcGePoint3d center;      // WCS
    double height = 1.0;     // drawing units the screen's height shows
    double twist = 0.0;      // radians
    double pixelSize() const { return height / kScreenHeight; }
    double width() const { return height * kScreenWidth / kScreenHeight; }
};

struct UcsState {
    AcGePoint3d origin;
    double rotation = 0.0;   // of the X axis about the WCS Z axis, radians
    AcGeVector3d xAxis() const;
    AcGeVector3d yAxis() const;
};

// The current drawing's view and UCS (drawing-level: they are saved with it).
ViewState currentView();
void setCurrentView(const ViewState& view);
// A new view, the one before it kept for ZOOM Previous.
void changeView(const ViewState& view);
// Changes to the view that shows the WCS rectangle between two corners whole,
// centred on it (as ZOOM Window does); a rectangle without extent keeps the
// view's height.
void showArea(const AcGePoint3d& corner1, const AcGePoint3d& corner2);
UcsState currentUcs();
void setCurrentUcs(const UcsState& ucs);

AcGePoint3d ucsToWcs(const AcGePoint3d& p);
AcGePoint3d wcsToUcs(const AcGePoint3d& p);
// An angle measured in the UCS as a WCS angle, and back.
double ucsAngleToWcs(double angle);
double wcsAngleToUcs(double angle);

}  // namespace cadhost
