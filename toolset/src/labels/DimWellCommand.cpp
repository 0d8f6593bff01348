// QGDimWell: well labels, one at a time with the chainage, one at a time
// with the survey coordinates (S), or a whole selection at one offset (Z).

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AdsCodes.h"
#include "GeMath.h"
#include "NoCase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "plugin/VemkSetReaders.h"
#include "VemkStake.h"
#include "labels/WellDim.h"
#include "wells/WellRouteOps.h"

#include <cmath>

namespace {

double planAngle(const AcGeVector3d& v) { return NormalizeTextAngle(std::atan2(v.y, v.x)); }

// What one command run keeps between its wells.
struct WellLabelRun {
    CString flag = L"N";
    bool alongPipe = false;
    CQvRbList routeFilter{Vemk::BulidXlSelFilter()};
    CQvRbList wellFilter{Vemk::BulidWellSelFilter()};
    double scale = Vemk::GetCtbl();

    // The readable angle of the first route at the well in the along-pipe
    // mode; 0 otherwise or without a route.
    double textAngle(const AcGePoint3d& base) const {
        if (!alongPipe) return 0;
        AcArray<AcDbObjectId> routes;
        if (Vemk::FindEntAtPoint(base, routeFilter.data(), scale, routes, -1) <= 0) return 0;
        AcDbObjectPointer<AcDbCurve> route(routes[0], AcDb::kForRead);
        if (route.openStatus() != Acad::eOk) return 0;
        AcGePoint3d start, end;
        route->getStartPoint(start);
        route->getEndPoint(end);
        AcGeVector3d direction;
        if (route->getFirstDeriv(Vemk::IsFirstPointNear(start, end, base) ? start : end, direction) != Acad::eOk)
            return 0;
        return Vemk::CalcDimAng(planAngle(direction));
    }

    // A label of the well with its point at the well; false when the well
    // cannot be read.
    bool start(AcDbObjectId well, long type, stuWellDimInfo& info) const {
        info = stuWellDimInfo();
        info.lDimType = type;
        info.wellId = well;
        info.strFlag = flag;
        info.strWellName = Vemk::GetWellName(Vemk::GetWellType(well));
        double rotation = 0;
        if (!GetWellPlacement(&well, &info.ptBase, &rotation)) return false;
        info.pt = info.ptBase;
        info.dDimAng = textAngle(info.ptBase);
        return true;
    }
};

// The chainage text of the well on the road (empty when its foot is off the
// road) and, when labels follow the road, its direction; false when the road
// cannot be followed.
bool chainageOf(const AcDbObjectId& axis, stuWellDimInfo& info) {
    CVemkStake stake(axis);
    double zh = 0, forwardZh = 0;
    AcGeVector3d direction;
    bool reversed = false;
    AcGePoint3d nearest;
    if (!stake.IsOk(true)) return false;
    info.stakeId = axis;
    if (!stake.GetZhAtPoint(info.ptBase, zh)) {
        // Past the road's ends the well's foot is off the road, as beside a bend.
        info.strStake.Empty();
        info.dRefAng = 0;
        return true;
    }
    if (!stake.GetDirectionForwardZh(info.ptBase, direction, reversed, forwardZh, nearest)) return false;
    AcGeVector3d foot = info.ptBase - nearest;
    foot.z = 0;
    // A well on the centre line itself counts as on the road.
    const bool onRoad = foot.isZeroLength() || direction.isPerpendicularTo(foot, AcGeTol(1e-6, 1e-6));
    info.strStake = onRoad ? CVemkStake::StakeToDimStr(zh, nullptr, nullptr, nullptr) : CString();
    info.dRefAng = Vemk::DimIsRefStake() ? planAngle(direction) : 0;
    return true;
}

bool dragAndCommit(stuWellDimInfo& info) {
    CDimWell preview(info);
    CDimWellJig jig(&preview);
    if (!jig.DoDrag()) return false;
    info = preview.info();
    CommitWellDim(info);
    return true;
}

// false ends the command.
bool labelSingle(const WellLabelRun& run, AcDbObjectId well) {
    AcDbObjectId axis;
    if (!Vemk::SelectAxis(axis)) return false;
    stuWellDimInfo info;
    if (!run.start(well, 1, info)) return true;
    if (!chainageOf(axis, info)) return false;
    dragAndCommit(info);
    return true;
}

// Until no well is picked, which ends the command.
void labelWithCoordinates(const WellLabelRun& run) {
    for (;;) {
        CString keywords;
        AcDbObjectId well;
        AcGePoint3d pick;
        if (Vemk::SelectEnt(L"\n选择要标注的井:", keywords, run.wellFilter.data(), well, pick) != RTNORM) return;
        AcDbObjectId axis;
        if (Vemk::DimIsRefStake() && !Vemk::SelectAxis(axis))
            acutPrintf(L"\n没有得到桩号线，标注不能参考桩号前进方向.");
        stuWellDimInfo info;
        if (!run.start(well, 2, info)) continue;
        if (!axis.isNull()) {
            CVemkStake stake(axis);
            AcGeVector3d direction;
            bool reversed = false;
            double zh = 0;
            AcGePoint3d nearest;
            if (stake.IsOk(true) && stake.GetDirectionForwardZh(info.ptBase, direction, reversed, zh, nearest))
                info.dRefAng = planAngle(direction);
        }
        dragAndCommit(info);
    }
}

// false ends the command.
bool labelGroup(const WellLabelRun& run) {
    CQvSelSet selection;
    if (selection.userSelect(L"选择要标注的井:", nullptr, run.wellFilter.data()) != 0) return true;
    AcDbObjectIdArray wells;
    selection.asArray(wells);
    if (wells.isEmpty()) return true;
    AcDbObjectId axis;
    if (!Vemk::SelectAxis(axis)) return false;
    stuWellDimInfo first;
    if (!run.start(wells[0], 1, first)) return true;
    if (!chainageOf(axis, first)) return false;
    if (!dragAndCommit(first)) return true;
    const AcGeVector3d offset = first.pt - first.ptBase;

    AcGePoint3d lowerLeft, upperRight;
    const bool inView = EnsureEntitiesVisible(wells, lowerLeft, upperRight);
    for (int i = 1; i < wells.length(); ++i) {
        stuWellDimInfo info;
        if (!run.start(wells[i], 1, info) || !chainageOf(axis, info)) continue;
        info.pt = info.ptBase + offset;
        CommitWellDim(info);
    }
    if (!inView) QvAcadUiBase::zoomWindow(lowerLeft, upperRight);
    return true;
}

}  // namespace

void QGDimWell() {
    if (!Vemk::CheckDwgSetup()) return;
    WellLabelRun run;
    CString flag;
    if (ReadVemkSetString(flag, L"DimTempPGJCJ", L"=") && flag.FindOneOf(L"Yy") >= 0) run.flag = L"Y";

    acedInitGet(0, L"H");
    ACHAR answer[32] = {};
    const int direction = acedGetKword(L"\n 标注方式[引出平行管(H)]<引出水平>:", answer, 32);
    if (direction == RTCAN) return;
    run.alongPipe = direction == RTNORM && cadhost::equalsNoCase(answer, L"H");

    for (;;) {
        CString keywords = L"S Z";
        AcDbObjectId well;
        AcGePoint3d pick;
        const int picked = Vemk::SelectEnt(L"\n选择要标注的井或 [带井坐标标注(S)/成组标注(Z)]:", keywords,
                                           run.wellFilter.data(), well, pick);
        if (picked == RTNORM) {
            if (!labelSingle(run, well)) return;
        } else if (picked == RTKWORD && cadhost::equalsNoCase(keywords.GetString(), L"S")) {
            labelWithCoordinates(run);
            return;
        } else if (picked == RTKWORD && cadhost::equalsNoCase(keywords.GetString(), L"Z")) {
            if (!labelGroup(run)) return;
        } else {
            return;
        }
    }
}
