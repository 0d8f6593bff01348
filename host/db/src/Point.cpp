/*
 * Implements a point entity holding a position, a unit normal and a thickness. Setters check write
 * access, and edits go through the transform and grip calls. The filer methods write and read
 * these fields in one fixed order, after the base entity's fields.
 */
#include "AcDbPoint.h"

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"
#include "GeOcs.h"

CADHOST_RX_DEFINE_CREATABLE(AcDbPoint, AcDbEntity, L"POINT", nullptr)

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPosition = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setThickness(double thickness) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mThickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal) {
    // The input is checked before write access, so a zero vector fails with eInvalidInput even
    // when the object is not open for write; the stored normal is always unit length.
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mNormal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& extents) const {
    // Resetting first makes the extents exactly the one position, not a union with whatever the
    // caller passed in.
    extents = AcDbExtents();
    extents.addPoint(mPosition);
    return Acad::eOk;
}

// A point has no plane: its normal is a direction, which the edit takes
// along, and its thickness stands along it.
Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& xform) {
    AcGeVector3d normal = mNormal;
    double thickness = mThickness;
    // The new normal and thickness are worked out on copies, and write access is checked before
    // any field changes, so either failure leaves the point as it was.
    if (!cadhost::editedExtrusion(xform, normal, thickness)) return Acad::eCannotScaleNonUniformly;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPosition.transformBy(xform);
    mNormal = normal;
    mThickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(mPosition);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    // Any non-empty index list moves the single grip by the offset, whatever indices it holds; the
    // move goes through setPosition and its write check.
    if (indices.isEmpty()) return Acad::eOk;
    return setPosition(mPosition + offset);
}

Acad::ErrorStatus AcDbPoint::getOsnapPoints(AcDb::OsnapMode osnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                            const AcGeMatrix3d&, AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    if (osnapMode == AcDb::kOsModeNode || osnapMode == AcDb::kOsModeNear) snapPoints.append(mPosition);
    return Acad::eOk;
}

Adesk::Boolean AcDbPoint::worldDraw(AcGiWorldDraw* mode) {
    // Two equal vertices make a zero-length polyline that marks the position, drawn with the
    // point's normal.
    const AcGePoint3d pts[2] = {mPosition, mPosition};
    mode->geometry().polyline(2, pts, &mNormal);
    return true;
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPosition);
    f->writeVector3d(mNormal);
    f->writeDouble(mThickness);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* f) {
    // This must read in exactly the order dwgOutFields writes: position, normal, thickness.
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mPosition);
    f->readVector3d(&mNormal);
    f->readDouble(&mThickness);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeString(AcDb::kDxfSubclass, L"AcDbPoint");
    f->writePoint3d(10, mPosition);
    // Group 39 is written only when the thickness is nonzero.
    if (mThickness != 0.0) f->writeDouble(39, mThickness);
    f->writeVector3d(210, mNormal);
    return f->filerStatus();
}
