/*
 * Reads what a label needs from its duct bank: the end nearer a pick, that end's elevation and
 * point, the curve's direction there, and whether the shown elevation is out of date. Also gives
 * the label decimals, read from the settings at the first call and kept after that.
 */
#include "DuctBankEnds.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "QvKRTBase.h"
#include "QvUiPr.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include "WinCrt.h"

#include <algorithm>
#include <cmath>

namespace {

// Any negative value means unread; once a count of 0 or more is stored, the setting is never read
// again.
int g_elevDecimals = -999999999;  // not read yet

}  // namespace

Acad::ErrorStatus FindNearestEnd(stuContext& context, const AcGePoint3d& pick) {
    AcDbObjectPointer<AcDbCurve> curve(context.idPg, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    AcGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    // True only when the end is nearer; 1 then marks the end and 0 the start.
    const bool endNearer = Vemk::IsFirstPointNear(end, start, pick);
    context.ptAt = endNearer ? end : start;
    context.nAt = endNearer ? 1 : 0;
    return Acad::eOk;
}

bool GetEndElev(const stuContext& context, double& elevation, AcGePoint3d& point) {
    double startElev = 0, endElev = 0;
    AcGePoint3d startPoint, endPoint;
    {
        CVemkEntPointer<CVemkPg> ductBank(context.idPg, AcDb::kForRead, false);
        if (!ductBank.object() || !ductBank->isOpen()) return false;
        startElev = ductBank->readStartElev();
        endElev = ductBank->readEndElev();
        startPoint = ductBank->readStartPoint();
        endPoint = ductBank->readEndPoint();
    }
    // Asked also when only the labelled end lacks one: its "no value" number
    // would otherwise be shown.
    const double labelled = context.nAt == 0 ? startElev : endElev;
    // A start without elevation also asks, even when the end has one.
    if (Vemk::IsInValidData(startElev) || Vemk::IsInValidData(labelled)) {
        CQvUiPrDouble prompt(L"管线没有定义标高，请输入要标注的标高", nullptr);
        if (prompt.go() != kQvUiPrOk) return false;
        // The typed value stands for both ends, so the end picked does not matter.
        startElev = endElev = prompt.value();
    }
    elevation = context.nAt == 0 ? startElev : endElev;
    point = context.nAt == 0 ? startPoint : endPoint;
    return true;
}

bool GetCurveTangent(const AcDbObjectId& id, const AcGePoint3d& point, AcGeVector3d& direction) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d closest;
    // Closest point on the curve itself, not on its extension.
    if (curve->getClosestPointTo(point, closest, /*extend=*/false) != Acad::eOk) return false;
    return curve->getFirstDeriv(closest, direction) == Acad::eOk;
}

bool IsLabelElevChanged(const stuContext& context) {
    CVemkEntPointer<CVemkPg> ductBank(context.idPg, AcDb::kForRead, false);
    // A duct bank that does not open counts as changed.
    if (!ductBank.object() || !ductBank->isOpen()) return true;
    const double current = context.nAt == 0 ? ductBank->readStartElev() : ductBank->readEndElev();
    // E.g. 12.3451 against a shown 12.3450 differs by 1e-4, so the label is rebuilt.
    return std::fabs(current - context.dElevtAt) > 1e-5;
}

int GetElevDecimals() {
    if (g_elevDecimals >= 0) return g_elevDecimals;
    g_elevDecimals = ElevDecimalsFrom(Vemk::GetVemkSetIni(L"Dimension", L"ElevDimXsw", L"3"));
    return g_elevDecimals;
}

int ElevDecimalsFrom(const CString& text) {
    return vemk::SettingDecimals(Vemk::GetVemkSetIniPath(), L"[Dimension] ElevDimXsw", text, 3);
}
