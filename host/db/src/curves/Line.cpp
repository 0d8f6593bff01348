/*
 * A straight line entity stores two world points plus an extrusion made of a normal and a
 * thickness. Setters pass through setGeometry. buildPath makes a length-parameterised path from
 * the two points and the normal. assignPath and subTransformBy write new geometry back and then
 * call invalidatePath. Filing writes start, end, normal and thickness in that order, and reading
 * takes them back in the same order.
 */
#include "AcDbLine.h"

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "CurvePath.h"
#include "GeOcs.h"

using cadhost::curves::Path;

CADHOST_RX_DEFINE_CREATABLE(AcDbLine, AcDbCurve, L"LINE", nullptr)

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : mStart(start), mEnd(end) {}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) { return setGeometry(mStart, point); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) { return setGeometry(mEnd, point); }
Acad::ErrorStatus AcDbLine::setThickness(double thickness) { return setGeometry(mExtrusion, &cadhost::Extrusion::thickness, thickness); }

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
    // A zero vector has no direction to normalise, so it is refused before normal() is taken.
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    return setGeometry(mExtrusion, &cadhost::Extrusion::normal, normal.normal());
}

Path AcDbLine::buildPath() const { return Path::line(mStart, mEnd, mExtrusion->normal); }

bool AcDbLine::assignPath(const Path& path) {
    // Only bounded, length-parameterised paths describe a single straight piece. Any other path
    // returns false and leaves the line unchanged.
    if (path.paramKind() != Path::ParamKind::kLength || !path.isBounded()) return false;
    if (!assertWriteEnabled()) return false;
    mStart = path.startPoint();
    mEnd = path.endPoint();
    mExtrusion.set(&cadhost::Extrusion::normal, path.normal());
    invalidatePath();
    return true;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform) {
    // The new normal and thickness are worked out on a copy. If editedExtrusion refuses the
    // matrix, the line is returned untouched and the write check is never reached.
    cadhost::Extrusion extrusion = *mExtrusion;
    if (!cadhost::editedExtrusion(xform, extrusion.normal, extrusion.thickness))
        return Acad::eCannotScaleNonUniformly;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mStart = xform * mStart;
    mEnd = xform * mEnd;
    mExtrusion.assign(extrusion);
    // Drops the path built from the old endpoints so the next use rebuilds it.
    invalidatePath();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbCurve::dwgOutFields(filer);
    filer->writePoint3d(mStart);
    filer->writePoint3d(mEnd);
    filer->writeVector3d(mExtrusion->normal);
    filer->writeDouble(mExtrusion->thickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
    AcDbCurve::dwgInFields(filer);
    filer->readPoint3d(&mStart);
    filer->readPoint3d(&mEnd);
    // The normal and thickness are read into a local and assigned whole, matching the order
    // dwgOutFields wrote them.
    cadhost::Extrusion extrusion;
    filer->readVector3d(&extrusion.normal);
    filer->readDouble(&extrusion.thickness);
    mExtrusion.assign(extrusion);
    return filer->filerStatus();
}
