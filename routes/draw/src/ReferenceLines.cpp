/*
 * Lets entity prompts accept only the reference-line classes and turns a pick on one into a
 * direction; the pick point comes in UCS and is converted to WCS before the curve's tangent near
 * it is sought.
 */
#include "ReferenceLines.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "QvAcadBase.h"
#include "QvUiPr.h"
#include "RouteMath.h"

void AdmitReferenceLines(CQvUiPrEnt& prompt) {
    prompt.addAllowedClass(AcDbLine::desc());
    prompt.addAllowedClass(AcDbPolyline::desc());
    prompt.addAllowedClass(AcDb2dPolyline::desc());
    prompt.addAllowedClass(AcDb3dPolyline::desc());
}

bool PickedTangent(const CQvUiPrEnt& prompt, AcGeVector3d& tangent) {
    AcDbObjectPointer<AcDbCurve> curve(prompt.objectId(), AcDb::kForRead);
    return curve.openStatus() == Acad::eOk &&
           TangentNear(*curve.object(), QvAcadBase::UcsToWcs(prompt.pickPoint()), tangent);
}
