/*
 * Lets the curve definitions take lines, arcs and polylines from the user: a class filter for
 * entity prompts, a DXF-name filter for selection sets, the mode prompt, and clearing highlights
 * afterwards.
 */
#include "CurveSelection.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AdsCodes.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "QvSelSet.h"
#include "QvUiPr.h"


void AdmitDefinableCurves(CQvUiPrEnt& prompt) {
    for (AcRxClass* cls : {AcDbLine::desc(), AcDbPolyline::desc(), AcDb2dPolyline::desc(), AcDb3dPolyline::desc(),
                           AcDbArc::desc()})
        prompt.addAllowedClass(cls, false);
}

void Unhighlight(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk) entity->unhighlight();
    }
}

CurveDefMode AskCurveDefMode(const wchar_t* prompt, const wchar_t* keyword) {
    CQvUiPrKeyWord mode(prompt, keyword);
    mode.setAllowNone(true);
    // Enter with nothing typed, allowed by setAllowNone, means the free mode; the keyword means
    // the special mode; anything else, such as Esc, gives None.
    switch (mode.go()) {
    case kQvUiPrNone:
        return CurveDefMode::Free;
    case kQvUiPrOk:
        return CurveDefMode::Special;
    default:
        return CurveDefMode::None;
    }
}

bool SelectDefinableCurves(const wchar_t* prompt, AcDbObjectIdArray& curves) {
    // "*POLYLINE" matches both LWPOLYLINE and POLYLINE, which between them cover the lightweight,
    // 2D and 3D polylines.
    const ArxDbgRbList filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 0));
    CQvSelSet set;
    // Any nonzero status, an empty selection included, returns false and leaves curves untouched.
    if (set.userSelect(prompt, nullptr, filter.data()) != 0) return false;
    set.asArray(curves);
    return true;
}
