/*
 * Arc entity that stores its center in the object coordinate system of its unit normal, with both
 * angles normalized on entry. Setters go through setGeometry. The world-space path is built on
 * demand by buildPath from the converted center. assignPath takes radius, normal, center and
 * angles back from an angle-parameterized path. dwgOutFields and dwgInFields write and read the
 * same six fields in the same order after the base curve's fields, so the two must change
 * together.
 */
#include "AcDbArc.h"

#include "AcDbFiler.h"
#include "CurvePath.h"
#include "GeMath.h"
#include "GeOcs.h"

using cadhost::normalizeAngle;
using cadhost::curves::Path;
using cadhost::curves::Segment;

CADHOST_RX_DEFINE_CREATABLE(AcDbArc, AcDbCurve, L"ARC", nullptr)

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}

// A zero normal falls back to the Z axis. The center arrives in world coordinates and is converted
// in the body, after mNormal is set, because the conversion depends on the normal.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : mRadius(radius), mStartAngle(normalizeAngle(startAngle)), mEndAngle(normalizeAngle(endAngle)),
      mNormal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()) {
    mCenter = cadhost::Ocs(mNormal).toOcs(center);
}

// The stored center is in OCS, so callers get it back converted to world coordinates with the
// current normal.
AcGePoint3d AcDbArc::center() const { return cadhost::Ocs(mNormal).toWorld(mCenter); }

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
    return setOcsCenter(cadhost::Ocs(mNormal).toOcs(center));
}

Acad::ErrorStatus AcDbArc::setOcsCenter(const AcGePoint3d& center) { return setGeometry(mCenter, center); }

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
    // The negated comparison rejects NaN as well as zero and negative radii.
    if (!(radius > 0.0)) return Acad::eInvalidInput;
    return setGeometry(mRadius, radius);
}

// Normalizing here keeps stored angles in normalizeAngle's range, whatever the caller passes.
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) { return setGeometry(mStartAngle, normalizeAngle(angle)); }
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) { return setGeometry(mEndAngle, normalizeAngle(angle)); }

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
    // Unlike the constructor, a setter refuses a zero normal instead of defaulting it.
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mNormal, normal.normal());
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness) { return setGeometry(mThickness, thickness); }

Path AcDbArc::buildPath() const { return Path::arc(center(), mNormal, mRadius, mStartAngle, mEndAngle); }

bool AcDbArc::assignPath(const Path& path) {
    // Only an angle-parameterized path carries the center, radius and angles this needs; any other
    // kind leaves the arc unchanged.
    if (path.paramKind() != Path::ParamKind::kAngle) return false;
    if (!assertWriteEnabled()) return false;
    // The arc's normal stays where the path's plane faces; a mirrored arc then
    // runs from its old end.
    const Segment& seg = path.segments().front();
    mRadius = seg.radius;
    mNormal = path.normal();
    // mNormal is assigned first because the path's world center is converted into the OCS of the
    // new normal.
    mCenter = cadhost::Ocs(mNormal).toOcs(seg.center);
    seg.anglesAbout(mNormal, mStartAngle, mEndAngle);
    // Drops the cached path so the next curvePath call rebuilds it from the new fields.
    invalidatePath();
    return true;
}

// The field order here must match dwgInFields exactly: center, radius, start, end, normal,
// thickness.
Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    filer->writePoint3d(mCenter);
    filer->writeDouble(mRadius);
    filer->writeDouble(mStartAngle);
    filer->writeDouble(mEndAngle);
    filer->writeVector3d(mNormal);
    filer->writeDouble(mThickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    filer->readPoint3d(&mCenter);
    filer->readDouble(&mRadius);
    filer->readDouble(&mStartAngle);
    filer->readDouble(&mEndAngle);
    filer->readVector3d(&mNormal);
    filer->readDouble(&mThickness);
    return filer->filerStatus();
}
