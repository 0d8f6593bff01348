// The core plug-in's LISP functions. Each reads its arguments from the host's
// argument list and hands its value back through the host's return calls;
// a function that hands nothing back gives nil.

#include "VemkCoreApp.h"

#include "AcDbCurve.h"
#include "AcDbEntity.h"
#include "AcDbExtents.h"
#include "AcDbGroup.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcGeMatrix3d.h"
#include "DUDIR.h"
#include "HostServices.h"
#include "OEntity.h"
#include "QvAcadUiBase.h"
#include "TmwzyxDlg.h"
#include "Vemk.h"
#include "VemkPlan.h"

#include <memory>
#include <optional>

namespace {

// The help text that printUsage shows for QV_GetFirstDeriv.
const wchar_t* const kUsage[] = {
    L"\n QV_GetFirstDeriv",
    L"\n 功能：求实体上的点的切线方向(通过对实体调用 getFirstDeriv 方法)",
    L"\n 用法：QV_GetFirstDeriv 实体名 点",
    L"\n 返回：实数或者nil",
    L"\n       nil表明失败",
    L"\n 注意：参数[点]必须为实体上的点---- 可以先调用 QV_GetClosestPointTo 求最近点",
    L"\n       结果总是从实体的开始点指向结束点方向",
};
const wchar_t* const kDerivArgError = L"\n QV_GetFirstDeriv 参数错!";
const wchar_t* const kNeedEntityName = L"\n参数格式错误需要一个RTENAME";

void printUsage() {
    for (const wchar_t* line : kUsage) acutPrintf(L"%s", line);
}

bool isPoint(const resbuf* rb) { return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT); }

// Gives a null id when the name does not resolve to an object.
AcDbObjectId idOfName(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) id.setNull();
    return id;
}

// The direction angle of a first derivative, as the host measures it.
double derivAngle(const AcGeVector3d& deriv) {
    // acutAngle measures from the origin to the tip of the vector, so (0,1) gives pi/2.
    const AcGePoint3d origin;
    return acutAngle(asDblArray(origin), asDblArray(origin + deriv));
}

// Works on the caller's plan copy and moves it, which is harmless because it is a copy. Returns no
// value when neither derivative can be had.
std::optional<double> tangentOfPlanCopy(AcDbCurve& plan, const AcGePoint3d& given) {
    AcGePoint3d closest;
    // The point is snapped onto the curve first, since getFirstDeriv needs a point that lies on
    // it.
    plan.getClosestPointTo(given, closest, Adesk::kFalse);
    AcGeVector3d deriv;
    if (plan.getFirstDeriv(closest, deriv) == Acad::eOk) return derivAngle(deriv);
    // A derivative refused at the point may still be given at its parameter
    // on the curve moved to the origin.
    double param = 0;
    // If the parameter cannot be found, the fallback uses 0.
    if (plan.getParamAtPoint(closest, param) != Acad::eOk) param = 0;
    AcGePoint3d start;
    plan.getStartPoint(start);
    AcGeMatrix3d toOrigin;
    toOrigin.setToTranslation(AcGePoint3d::kOrigin - start);
    plan.transformBy(toOrigin);
    if (plan.getFirstDeriv(param, deriv) == Acad::eOk) return derivAngle(deriv);
    return std::nullopt;
}

// Marks the point and traces the curve in temporary graphics, so the user
// sees where no tangent could be found.
void markFailure(const AcDbObjectId& id, const AcGePoint3d& closest) {
    constexpr int kColor = 6;
    constexpr int kSteps = 50;
    Vemk::DrawVectorCircle(closest, 100, 20, kColor, 1);
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    double startParam = 0, endParam = 0;
    curve->getStartParam(startParam);
    curve->getEndParam(endParam);
    // Splits the parameter range into 50 equal steps and draws a segment for each step.
    const double step = (endParam - startParam) / kSteps;
    AcGePoint3d from, to;
    curve->getStartPoint(from);
    for (int k = 1; k <= kSteps; ++k) {
        // The last point is taken at endParam itself, so rounding in k * step cannot leave a gap
        // at the end.
        if (k == kSteps) curve->getPointAtParam(endParam, to);
        else curve->getPointAtParam(startParam + k * step, to);
        // acedGrDraw takes UCS points, while the curve gives world points.
        const AcGePoint3d a = QV::wcs2ucsPt3(from), b = QV::wcs2ucsPt3(to);
        acedGrDraw(asDblArray(a), asDblArray(b), kColor, 0);
        from = to;
    }
}

}  // namespace

namespace VemkLisp {

int qv_getfirstderiv() {
    const resbuf* args = acedGetArgs();
    // Called with no arguments, it prints the help and returns nothing.
    if (!args) {
        printUsage();
        return acedRetVoid();
    }
    if (args->restype != RTENAME || !isPoint(args->rbnext)) {
        acutPrintf(L"%s", kDerivArgError);
        printUsage();
        return acedRetVoid();
    }
    const AcDbObjectId id = idOfName(args->resval.rlname);
    const AcGePoint3d given = asPnt3d(args->rbnext->resval.rpoint);

    std::unique_ptr<AcDbCurve> plan;
    {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        // Names the entity's class when it opens but is not a curve, or says that the name could
        // not be opened.
        if (curve.openStatus() != Acad::eOk) {
            acutPrintf(L"%s", kDerivArgError);
            OEntity entity(args->resval.rlname, AcDb::kForRead);
            if (!entity.object()) acutPrintf(L"\n ***所给的实体名无效或者打开失败");
            else acutPrintf(L"\n ***所给的实体类型：%s ,不能计算切线方向!", entity.object()->isA()->name());
            printUsage();
            return acedRetVoid();
        }
        // The curve is closed at the end of this block, before the plan copy is worked on.
        plan = vemk::planCopy(*curve);
    }
    if (plan) {
        if (const std::optional<double> angle = tangentOfPlanCopy(*plan, given)) return acedRetReal(*angle);
    }

    // Second attempt, on the original curve in 3D by parameter, for curves whose plan copy failed
    // or gave no tangent.
    AcGePoint3d closest;
    {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        // RTNORM with no value handed back gives nil.
        if (curve.openStatus() != Acad::eOk) return RTNORM;
        curve->getClosestPointTo(given, closest, Adesk::kFalse);
        double param = 0;
        AcGeVector3d deriv;
        if (curve->getParamAtPoint(closest, param) == Acad::eOk &&
            curve->getFirstDeriv(param, deriv) == Acad::eOk)
            return acedRetReal(derivAngle(deriv));
    }
    // Both attempts failed: draws the marks, then returns nil.
    markFailure(id, closest);
    return RTNORM;
}

int ucsanglexz() {
    const resbuf* args = acedGetArgs();
    if (!args || args->restype != RTREAL) {
        acutPrintf(L"\n需要一个角度,参数格式不对!");
        return acedRetVoid();
    }
    // Hands back a list that holds one real, not a bare real. The list is released here after
    // acedRetList.
    resbuf* result = acutBuildList(RTREAL, QV::ucsAngleXZ(args->resval.rreal), 0);
    const int status = acedRetList(result);
    acutRelRb(result);
    if (status != RTNORM) acutPrintf(L"\n给LISP返回值得时候出现错误!");
    return status;
}

int isuseucs() {
    AcGePoint3d origin;
    QvAcadUiBase::getSysVar(L"UCSORG", origin);
    // Gives nil only when the UCS X/Z angle is 0 and UCS origin equals the world origin; otherwise
    // T.
    if (QV::ucsAngleXZ(0) == 0 && origin.isEqualTo(AcGePoint3d::kOrigin)) return acedRetNil();
    return acedRetT();
}

int putptinview() {
    for (const resbuf* rb = acedGetArgs(); rb; rb = rb->rbnext) {
        // Arguments that are not points are skipped; the result is always nil.
        if (!isPoint(rb)) continue;
        AcGePoint3d point = asPnt3d(rb->resval.rpoint);
        Vemk::PutPtInView(point);
    }
    return acedRetNil();
}

int qventext() {
    const resbuf* args = acedGetArgs();
    if (!args || args->restype != RTENAME) {
        acutPrintf(L"%s", kNeedEntityName);
        return acedRetNil();
    }
    AcDbObjectPointer<AcDbEntity> entity(idOfName(args->resval.rlname), AcDb::kForRead);
    AcDbExtents extents;
    if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(extents) != Acad::eOk) return acedRetNil();
    // Z is dropped, so the list holds two plan corners, lower-left then upper-right.
    const AcGePoint3d low(extents.minPoint().x, extents.minPoint().y, 0);
    const AcGePoint3d high(extents.maxPoint().x, extents.maxPoint().y, 0);
    resbuf* corners = acutBuildList(RTPOINT, asDblArray(low), RTPOINT, asDblArray(high), 0);
    const int status = acedRetList(corners);
    acutRelRb(corners);
    return status;
}

int qvbreakgroup() {
    const resbuf* args = acedGetArgs();
    if (!args || args->restype != RTENAME) {
        acutPrintf(L"%s", kNeedEntityName);
        return acedRetNil();
    }
    AcDbObjectPointer<AcDbGroup> group(idOfName(args->resval.rlname), AcDb::kForWrite);
    // Clearing removes every member from the group but keeps the group; T on success.
    if (group.openStatus() != Acad::eOk || group->clear() != Acad::eOk) return acedRetNil();
    return acedRetT();
}

int zoome() {
    QV::ZoomE();
    return acedRetNil();
}

int qvgetlayer() {
    CVemkResourceScope resources;
    CTmwzyxDlg dlg(CWnd::FromHandle(adsw_acadMainWnd()));
    // Each string argument becomes a choice in the dialog; other argument types are ignored.
    for (const resbuf* rb = acedGetArgs(); rb; rb = rb->rbnext)
        if (rb->restype == RTSTR) dlg.m_arrStrings.Add(rb->resval.rstring);
    // Cancel gives nil; OK gives the chosen layer name as a string.
    if (dlg.DoModal() != IDOK) return acedRetNil();
    return acedRetStr(dlg.m_strLayer);
}

int Vmek_Init() {
    // Makes sure both layers exist, unlocked and on.
    Vemk::GetLayer(L"zrtcommon");
    Vemk::GetLayer(L"pp-com");
    return acedRetNil();
}

int Vmek_GetPz() {
    const resbuf* section = acedGetArgs();
    const resbuf* key = section ? section->rbnext : nullptr;
    // Takes a section and key, both strings, and an optional third string as the default; anything
    // else before the third argument gives nil.
    if (!section || section->restype != RTSTR || !key || key->restype != RTSTR) return acedRetNil();
    const resbuf* fallback = key->rbnext;
    const wchar_t* defaultText = fallback && fallback->restype == RTSTR ? fallback->resval.rstring : nullptr;
    const CString value = Vemk::GetVemkSetIni(section->resval.rstring, key->resval.rstring, defaultText);
    return acedRetStr(value);
}

// Always gives nil.
int Vmek_Test() { return acedRetNil(); }

}  // namespace VemkLisp
