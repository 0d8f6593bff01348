// The view helpers of QvAcadUiBase.

#include "QvAcadUiBase.h"

#include <cmath>

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbExtents.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcEdView.h"


namespace QvAcadUiBase {

namespace {

// Each view helper returns eNoDatabase when there is no working database.
bool hasDrawing() { return acdbHostApplicationServices()->workingDatabase() != nullptr; }

}  // namespace

Acad::ErrorStatus getCurrentView(AcDbViewTableRecord& view) {
    if (!hasDrawing()) return Acad::eNoDatabase;
    const cadhost::ViewState current = cadhost::currentView();
    // A view record keeps its centre in the view's own coordinates: about the
    // target, turned with the view (acedSetCurrentView reads it so).
    const AcGeVector3d x(std::cos(current.twist), -std::sin(current.twist), 0.0), y(-x.y, x.x, 0.0);
    const AcGeVector3d centre = current.center.asVector();
    view.setCenterPoint(AcGePoint2d(centre.dotProduct(x), centre.dotProduct(y)));
    view.setHeight(current.height);
    view.setWidth(current.width());
    // The target is fixed at the origin and the direction at +Z, which is why the centre is
    // expressed about the origin.
    view.setTarget(AcGePoint3d::kOrigin);
    view.setViewDirection(AcGeVector3d(0, 0, 1));
    view.setViewTwist(current.twist);
    return Acad::eOk;
}

// Extents are shown exactly like a window through the two corners.
Acad::ErrorStatus zoomExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) {
    return zoomWindow(minPoint, maxPoint);
}

Acad::ErrorStatus zoomWindow(const AcGePoint3d& lowerLeft, const AcGePoint3d& upperRight) {
    if (!hasDrawing()) return Acad::eNoDatabase;
    cadhost::showArea(lowerLeft, upperRight);
    return Acad::eOk;
}

Acad::ErrorStatus getViewCorners(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) {
    if (!hasDrawing()) return Acad::eNoDatabase;
    // A twisted view shows a turned rectangle: its WCS box is given.
    const cadhost::ViewState view = cadhost::currentView();
    // The four corners are built from half the width and half the height along the turned axes and
    // gathered in an extents box. With no twist, centre 180,100 and a size of 160 by 100 give
    // 100,50 and 260,150.
    const AcGeVector3d across(std::cos(-view.twist), std::sin(-view.twist), 0);
    const AcGeVector3d up(-across.y, across.x, 0);
    AcDbExtents shown;
    for (const double sx : {-0.5, 0.5})
        for (const double sy : {-0.5, 0.5}) shown.addPoint(view.center + across * (sx * view.width()) + up * (sy * view.height));
    lowerLeft = shown.minPoint();
    upperRight = shown.maxPoint();
    return Acad::eOk;
}

// Entities that fail to open or report no extents are skipped. extents is written only when at
// least one succeeds; otherwise it keeps its old value and false is returned.
bool getEntExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents) {
    AcDbExtents together;
    bool any = false;
    for (const AcDbObjectId& id : ids) {
        AcDbEntityPointer entity(id, AcDb::kForRead);
        AcDbExtents one;
        if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(one) != Acad::eOk) continue;
        together.addExt(one);
        any = true;
    }
    if (any) extents = together;
    return any;
}

// Does nothing; the tests check that calling it leaves the view as it was.
void updateScreen() {}

}  // namespace QvAcadUiBase
