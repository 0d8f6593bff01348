/*
 * Holds plan-view helpers: comparing which of two points lies nearer a third in X and Y only,
 * measuring a curve's length on its plan copy, and reading the block name of a reference.
 */
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcGePoint3d.h"
#include "Vemk.h"
#include "VemkPlan.h"

namespace {
// Squared distance in the XY plane with Z ignored; comparing squares gives the same order as
// comparing distances, with no square root.
double planDistanceSquared(const AcGePoint3d& a, const AcGePoint3d& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}
}  // namespace

// A tie gives false, so the second point is then taken as the nearer.
bool Vemk::IsFirstPointNear(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& reference) {
    return planDistanceSquared(first, reference) < planDistanceSquared(second, reference);
}

Acad::ErrorStatus Vemk::JSCurvePMLength(AcDbCurve* curve, double& length) {
    if (!curve) return Acad::eInvalidInput;
    // Measured on the plan copy, a curve running 3 along X and 4 up in Z reports 3, not 5.
    const std::unique_ptr<AcDbCurve> flat = vemk::planCopy(*curve);
    if (!flat) return Acad::eInvalidInput;
    double endParam = 0;
    double planLength = 0;
    Acad::ErrorStatus es = flat->getEndParam(endParam);
    if (es == Acad::eOk) es = flat->getDistAtParam(endParam, planLength);
    if (es != Acad::eOk) return es;
    // length is written only on success; on any error it keeps the caller's value.
    length = planLength;
    return Acad::eOk;
}

CString Vemk::GetBlockName(AcDbBlockReference* reference) {
    if (!reference) return CString();
    AcDbObjectPointer<AcDbBlockTableRecord> record(reference->blockTableRecord(), AcDb::kForRead);
    return record.openStatus() == Acad::eOk ? CString(record->name()) : CString();
}

CString Vemk::GetBlockName(AcDbObjectId id) {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    return reference.openStatus() == Acad::eOk ? GetBlockName(reference) : CString();
}
