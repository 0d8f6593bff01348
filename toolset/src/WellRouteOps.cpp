#include "WellRouteOps.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbExtents.h"
#include "AcDbObjectPointer.h"
#include "DimManager.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"

bool GetWellPlacement(AcDbObjectId* well, AcGePoint3d* position, double* rotation) {
    AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return false;
    *position = reference->position();
    *rotation = reference->rotation();
    return true;
}

Acad::ErrorStatus GetRouteEndAtPoint(AcDbObjectId* route, AcGePoint3d* point, int* end) {
    *end = -1;
    AcDbObjectPointer<AcDbCurve> curve(*route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    AcGePoint3d start;
    const Acad::ErrorStatus es = curve->getStartPoint(start);
    if (es != Acad::eOk) return es;
    *end = start.isEqualTo(*point) ? 0 : 1;
    return Acad::eOk;
}

Acad::ErrorStatus GetRouteDirection(AcDbObjectId* route, AcGePoint3d* point, AcGeVector3d* direction,
                                    bool perpendicular) {
    AcDbObjectPointer<AcDbCurve> curve(*route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    AcGePoint3d on;
    Acad::ErrorStatus es = curve->getClosestPointTo(*point, on, false);
    if (es == Acad::eOk) es = curve->getFirstDeriv(on, *direction);
    if (es != Acad::eOk) return es;
    if (perpendicular) *direction = AcGeVector3d(-direction->y, direction->x, direction->z);
    direction->normalize();
    return Acad::eOk;
}

void RefreshEntityDims(AcDbObjectId* entity, bool update) {
    {
        CDimManager records(*entity);
        if (records.openStatus() != Acad::eOk) return;
    }
    if (update)
        CDimManager::UpdateDim(*entity);
    else
        CDimManager::DeleteDim(*entity);
}

bool EnsureEntitiesVisible(const AcDbObjectIdArray& entities, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) {
    QvAcadUiBase::getViewCorners(lowerLeft, upperRight);
    AcDbExtents extents;
    QvAcadUiBase::getEntExtents(entities, extents);
    const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    if (high.x < upperRight.x && high.y < upperRight.y && low.x > lowerLeft.x && low.y > lowerLeft.y) return true;
    QvAcadUiBase::zoomWindow(low, high);
    return false;
}

ScopedEntitiesVisible::~ScopedEntitiesVisible() {
    if (!m_unchanged) QvAcadUiBase::zoomWindow(m_lowerLeft, m_upperRight);
}

CString GetProductDir() { return QvApplication::Instance().GetInstallDir(); }
