/*
 * Circle entity with a unit normal, an OCS center, a radius and a thickness, following the arc's
 * conventions for both. Its path is a full circle built from the world center. assignPath accepts
 * only closed angle-parameterized paths. Splitting between two angles yields an AcDbArc, except
 * for the exact range 0 to 2π, which rebuilds a circle through curveFromPath.
 */
#include "AcDbCircle.h"

#include "AcDbArc.h"
#include "AcDbFiler.h"
#include "CurvePath.h"
#include "GeMath.h"
#include "GeOcs.h"

using cadhost::curves::Path;

CADHOST_RX_DEFINE_CREATABLE(AcDbCircle, AcDbCurve, L"CIRCLE", nullptr)

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : mRadius(radius), mNormal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()) {
    mCenter = cadhost::Ocs(mNormal).toOcs(center);
}

AcGePoint3d AcDbCircle::center() const { return cadhost::Ocs(mNormal).toWorld(mCenter); }

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
    return setOcsCenter(cadhost::Ocs(mNormal).toOcs(center));
}

Acad::ErrorStatus AcDbCircle::setOcsCenter(const AcGePoint3d& center) { return setGeometry(mCenter, center); }

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
    // The negated comparison also rejects NaN.
    if (!(radius > 0.0)) return Acad::eInvalidInput;
    return setGeometry(mRadius, radius);
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mNormal, normal.normal());
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness) { return setGeometry(mThickness, thickness); }

double AcDbCircle::circumference() const { return cadhost::kTwoPi * mRadius; }

// Divides by 2π: a length of 31.4159… gives radius 5. Non-positive or NaN lengths are refused by
// setRadius.
Acad::ErrorStatus AcDbCircle::setCircumference(double length) { return setRadius(length / cadhost::kTwoPi); }

Path AcDbCircle::buildPath() const { return Path::circle(center(), mNormal, mRadius); }

bool AcDbCircle::assignPath(const Path& path) {
    // An open angle path would be an arc, so it is refused along with non-angle paths.
    if (path.paramKind() != Path::ParamKind::kAngle || !path.isClosed()) return false;
    if (!assertWriteEnabled()) return false;
    mRadius = path.segments().front().radius;
    mNormal = path.normal();
    // The center comes from the first segment and is converted with the newly assigned normal.
    mCenter = cadhost::Ocs(mNormal).toOcs(path.segments().front().center);
    invalidatePath();
    return true;
}

AcDbCurve* AcDbCircle::pieceBetween(double from, double to) const {
    // Only an exact request for 0 to kTwoPi produces a whole circle; any other pair of angles
    // becomes an arc.
    if (from == 0.0 && to == cadhost::kTwoPi) return curveFromPath(*curvePath());
    // The circle's parameter is the angle in its own coordinate system, which
    // is how an arc measures its angles.
    return new AcDbArc(center(), mNormal, mRadius, from, to);
}

// The field order must match dwgInFields: center, radius, normal, thickness.
Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    filer->writePoint3d(mCenter);
    filer->writeDouble(mRadius);
    filer->writeVector3d(mNormal);
    filer->writeDouble(mThickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    filer->readPoint3d(&mCenter);
    filer->readDouble(&mRadius);
    filer->readVector3d(&mNormal);
    filer->readDouble(&mThickness);
    return filer->filerStatus();
}
