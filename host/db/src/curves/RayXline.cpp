/*
 * Rays and xlines, unbounded lines kept as a base point and a unit direction, which are filed and
 * turned into paths the same way. assignPath takes back only an unbounded path parameterised by
 * length. A ray's path must start at a finite parameter, and an xline's at infinity.
 */
#include "AcDbRay.h"
#include "AcDbXline.h"

#include "AcDbFiler.h"
#include "CurvePath.h"

#include <cmath>

using cadhost::curves::Path;

CADHOST_RX_DEFINE_CREATABLE(AcDbRay, AcDbCurve, L"RAY", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbXline, AcDbCurve, L"XLINE", nullptr)

namespace {

// Rays and xlines keep the same two fields.
void fileOut(AcDbDwgFiler* filer, const AcGePoint3d& base, const AcGeVector3d& direction) {
    // The base, then the direction; fileIn reads them in the same order.
    filer->writePoint3d(base);
    filer->writeVector3d(direction);
}

void fileIn(AcDbDwgFiler* filer, AcGePoint3d& base, AcGeVector3d& direction) {
    filer->readPoint3d(&base);
    filer->readVector3d(&direction);
}

// The base and direction of a path of an unbounded line.
bool takeLine(const Path& path, bool openStart, AcGePoint3d& base, AcGeVector3d& direction) {
    if (path.paramKind() != Path::ParamKind::kLength || path.isBounded()) return false;
    // openStart tells the two kinds apart: a ray's path passed to AcDbXline::assignPath fails
    // here, and so does the reverse.
    if (std::isinf(path.startParam()) != openStart) return false;
    base = path.startPoint();
    // The direction is taken from the first segment as it is and is not normalised again.
    direction = path.segments().front().xAxis;
    return true;
}

}  // namespace

Acad::ErrorStatus AcDbRay::setBasePoint(const AcGePoint3d& point) { return setGeometry(mBase, point); }

Acad::ErrorStatus AcDbRay::setUnitDir(const AcGeVector3d& direction) {
    // A zero vector is refused before normal() is called, since it has no direction to give. A
    // direction of (0, 3, 0) is stored as (0, 1, 0).
    if (direction.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mDirection, direction.normal());
}

Path AcDbRay::buildPath() const { return Path::ray(mBase, mDirection); }

bool AcDbRay::assignPath(const Path& path) {
    AcGePoint3d base;
    AcGeVector3d direction;
    // A wrong path is refused before the write check is made. The fields change only after both
    // checks pass.
    if (!takeLine(path, false, base, direction) || !assertWriteEnabled()) return false;
    mBase = base;
    mDirection = direction;
    invalidatePath();
    return true;
}

Acad::ErrorStatus AcDbRay::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    fileOut(filer, mBase, mDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRay::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    fileIn(filer, mBase, mDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXline::setBasePoint(const AcGePoint3d& point) { return setGeometry(mBase, point); }

Acad::ErrorStatus AcDbXline::setUnitDir(const AcGeVector3d& direction) {
    if (direction.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mDirection, direction.normal());
}

Path AcDbXline::buildPath() const { return Path::xline(mBase, mDirection); }

bool AcDbXline::assignPath(const Path& path) {
    AcGePoint3d base;
    AcGeVector3d direction;
    // true here, because an xline's path must be open at its start as well.
    if (!takeLine(path, true, base, direction) || !assertWriteEnabled()) return false;
    mBase = base;
    mDirection = direction;
    invalidatePath();
    return true;
}

Acad::ErrorStatus AcDbXline::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    fileOut(filer, mBase, mDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXline::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    fileIn(filer, mBase, mDirection);
    return filer->filerStatus();
}
