/*
 * Draws the preview of a route label while it is dragged. worldDraw opens the setup object and the
 * route, works out from which side of the route the pick lies whether the route line sits above
 * the label, and passes everything to DrawXlDim with an empty id list. The jig moves the pick
 * through SetPickPoint.
 */
#include "labels/DimXl.h"

#include "AcDbCurve.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "RidizIvVarsDwgSetup.h"
#include "Vemk.h"
#include "VemkDraw.h"

CDimXl::CDimXl(AcGePoint3d routePoint, stuXlDimData data, CString style, CString routeKind)
    : m_routePoint(routePoint), m_data(std::move(data)), m_style(std::move(style)), m_routeKind(std::move(routeKind)) {}

Adesk::Boolean CDimXl::worldDraw(AcGiWorldDraw* mode) {
    AcDbObjectPointer<Quorvel::CRidizIvVarsDwgSetup> setup(
        Quorvel::CRidizIvVarsDwgSetup::GetSetupId(acdbHostApplicationServices()->workingDatabase(), 0),
        AcDb::kForRead);
    if (setup.openStatus() != Acad::eOk) return Adesk::kFalse;
    CVemkDraw context(Vemk::GetCtbl(), mode);
    context.SetTextStyle(setup->GetTextStyleId());

    AcDbObjectPointer<AcDbCurve> route(m_data.idXl, AcDb::kForRead);
    if (route.openStatus() != Acad::eOk) return Adesk::kFalse;
    AcGePoint3d start, end;
    route->getStartPoint(start);
    route->getEndPoint(end);
    AcGeVector3d towardsSmallerX;
    route->getFirstDeriv(m_routePoint, towardsSmallerX);
    if (start.x <= end.x) towardsSmallerX = -towardsSmallerX;
    const AcGeVector3d normal(-towardsSmallerX.y, towardsSmallerX.x, 0);
    // normal is a quarter turn left of the direction towards smaller X. For a route from (0,0) to
    // (10,0) that direction is (-1,0) and normal is (0,-1), so a pick at (5,-3) gives -3 < 0 and
    // bLineTop is true.
    m_data.bLineTop = (start - m_pick).dotProduct(normal) < 0;

    AcDbObjectIdArray none;
    DrawXlDim(context, m_routePoint, m_pick, m_data, m_style, m_routeKind, none);
    return Adesk::kTrue;
}

namespace {
// Kept from one drag to the next, as the cursor is.
AcGePoint3d lastSample = AcGePoint3d::kOrigin;
}  // namespace

// All CDimXlJig drags share lastSample, and the rubber band starts at the route point.
CDimXlJig::CDimXlJig(CDimXl* label, const AcGePoint3d& basePoint)
    : CLabelPointJig(label, lastSample, &basePoint), m_label(label) {}
