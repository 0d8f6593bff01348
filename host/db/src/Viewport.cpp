/*
 * A rectangular viewport frame on the sheet, kept as a center, width and height, with the view it
 * shows and on/locked flags. Every setter goes through setField, so nothing changes unless the
 * object is open for write. The corners derived from the frame feed both the extents and the drawn
 * outline, and the filer methods write and read the fields in one fixed order after the base
 * entity's.
 */
#include "AcDbFiler.h"
#include "AcDbViewport.h"
#include "AcGeMatrix3d.h"
#include "AcGiWorldDraw.h"

CADHOST_RX_DEFINE_CREATABLE(AcDbViewport, AcDbEntity, nullptr, nullptr)

namespace {
// Returns eNotOpenForWrite and leaves the field as it was when the object is not open for write.
template <typename T>
Acad::ErrorStatus setField(AcDbObject* o, T& field, const T& value) {
    if (!o->assertWriteEnabled()) return Acad::eNotOpenForWrite;
    field = value;
    return Acad::eOk;
}

// Zero passes; only a negative value is refused, with eInvalidInput, before the write check.
Acad::ErrorStatus setPositive(AcDbObject* o, double& field, double value) {
    return value < 0.0 ? Acad::eInvalidInput : setField(o, field, value);
}
}  // namespace

Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& c) { return setField(this, mCenter, c); }
Acad::ErrorStatus AcDbViewport::setWidth(double w) { return setPositive(this, mWidth, w); }
Acad::ErrorStatus AcDbViewport::setHeight(double h) { return setPositive(this, mHeight, h); }
Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& c) { return setField(this, mViewCenter, c); }
Acad::ErrorStatus AcDbViewport::setViewHeight(double h) { return setPositive(this, mViewHeight, h); }
Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& t) { return setField(this, mViewTarget, t); }
Acad::ErrorStatus AcDbViewport::setTwistAngle(double a) { return setField(this, mTwist, a); }
Acad::ErrorStatus AcDbViewport::setOn() { return setField(this, mOn, true); }
Acad::ErrorStatus AcDbViewport::setOff() { return setField(this, mOn, false); }
Acad::ErrorStatus AcDbViewport::setLocked() { return setField(this, mLocked, true); }
Acad::ErrorStatus AcDbViewport::setUnlocked() { return setField(this, mLocked, false); }

Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& d) {
    if (d.isZeroLength()) return Acad::eInvalidInput;
    return setField(this, mViewDirection, d);
}

// The scale is kept as a view height: a frame 10 high at scale 2 shows a view 5 high. Refusing
// zero and negatives keeps the division finite.
Acad::ErrorStatus AcDbViewport::setCustomScale(double scale) {
    if (scale <= 0.0) return Acad::eInvalidInput;
    return setField(this, mViewHeight, mHeight / scale);
}

// Counterclockwise from the lower left: center (5,5), width 4 and height 2 give (3,4), (7,4),
// (7,6), (3,6).
void AcDbViewport::corners(AcGePoint3d out[4]) const {
    const AcGeVector3d dx(mWidth / 2, 0, 0), dy(0, mHeight / 2, 0);
    out[0] = mCenter - dx - dy;
    out[1] = mCenter + dx - dy;
    out[2] = mCenter + dx + dy;
    out[3] = mCenter - dx + dy;
}

Acad::ErrorStatus AcDbViewport::getGeomExtents(AcDbExtents& extents) const {
    AcGePoint3d c[4];
    corners(c);
    extents = AcDbExtents();
    for (const AcGePoint3d& p : c) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subTransformBy(const AcGeMatrix3d& xform) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // The frame stays axis-aligned on the sheet: it moves and scales.
    const double scale = (xform * AcGeVector3d::kXAxis).length();
    // The scale is the length the x axis takes under the matrix, so a uniform scale by 2 doubles
    // width and height, while a rotation only moves the center.
    mCenter.transformBy(xform);
    mWidth *= scale;
    mHeight *= scale;
    return Acad::eOk;
}

Adesk::Boolean AcDbViewport::worldDraw(AcGiWorldDraw* mode) {
    AcGePoint3d c[5];
    corners(c);
    // A fifth point repeats the first to close the outline.
    c[4] = c[0];
    mode->geometry().polyline(5, c);
    return true;
}

// The order must match dwgInFields field for field, or reading back goes astray.
Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeDouble(mWidth);
    f->writeDouble(mHeight);
    f->writePoint2d(mViewCenter);
    f->writeDouble(mViewHeight);
    f->writePoint3d(mViewTarget);
    f->writeVector3d(mViewDirection);
    f->writeDouble(mTwist);
    f->writeBool(mOn);
    f->writeBool(mLocked);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mCenter);
    f->readDouble(&mWidth);
    f->readDouble(&mHeight);
    f->readPoint2d(&mViewCenter);
    f->readDouble(&mViewHeight);
    f->readPoint3d(&mViewTarget);
    f->readVector3d(&mViewDirection);
    f->readDouble(&mTwist);
    f->readBool(&mOn);
    f->readBool(&mLocked);
    return f->filerStatus();
}
