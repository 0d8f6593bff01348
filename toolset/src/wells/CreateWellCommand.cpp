// "QGCreateWell": wells of one type placed on routes, by pick or by chainage.

#include "AcEdCommandStack.h"
#include "AfxWnd.h"
#include "HostServices.h"
#include "NetworkEdit.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKeyWordList.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvSysVarKeeper.h"
#include "QvUiPr.h"
#include "ResourceScope.h"
#include "wells/SelectWellDlg.h"
#include "plugin/ToolsetCommands.h"
#include "plugin/ToolsetResources.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "wells/WellPlacement.h"
#include "wells/WellPlaceByChainage.h"

namespace {

constexpr int kNoSnapSuppression = 16384;  // OSMODE: running snaps switched off
constexpr int kSnapNearest = 512;

// A line-type scale that draws every route solid while wells are placed.
constexpr double kPlacingLtscale = 0.0001;

void regen() { acedCommand(RTSTR, L"_.REGEN", RTNONE); }

// The route point for a pick: at a typed distance from the route's nearer
// end, or (Enter) the route's point nearest the pick. False to ask again.
bool wellPointOnRoute(AcDbObjectId route, const AcGePoint3d& pick, AcGePoint3d& point) {
    CQvUiPrDist distance(L"输入井中心距线路近端距离或 <回车取选择点>", L"");
    distance.setAllowNone(true);
    switch (distance.go()) {
    case kQvUiPrOk:
        point = pick;
        return GetPointAtDistanceFromNearEnd(&route, &point, distance.value()) == Acad::eOk;
    case kQvUiPrNone: {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        return curve.openStatus() == Acad::eOk && curve->getClosestPointTo(pick, point, false) == Acad::eOk;
    }
    default: return false;
    }
}

// Places wells of the type until the user ends it.
void placeWells(Vemk::WellType type) {
    CQvKeyWordList options;
    options.addKeyWord(L"Z", L"Z", L"根据桩号布置(Z)");
    const CString prompt = L"点取检查井布置点或" + options.getDisplayList() + L" <回车退出>";
    const CQvRbList routeFilter(Vemk::BulidXlSelFilter());
    for (;;) {
        CQvUiPrPoint where(prompt, options.getKeyWordList());
        where.setAllowNone(true);
        switch (where.go()) {
        case kQvUiPrOk: {
            const AcGePoint3d pick = QvAcadBase::UcsToWcs(where.value());
            CQvSelSet routes;
            if (routes.pointSelect(QvAcadBase::WcsToUcs(pick), routeFilter.data()) != 0) {
                acutPrintf(L"\n没有选中线路");
                continue;
            }
            AcDbObjectIdArray ids;
            routes.asArray(ids);
            AcDbObjectId route = ids[0];
            AcGePoint3d point;
            if (!wellPointOnRoute(route, pick, point)) continue;
            CNetworkEdit edit(L"QGCreateWell");
            if (!PlaceWellAt(point, &route, &type)) return;
            edit.Keep();
            continue;
        }
        case kQvUiPrKeyWord:
            if (!PlaceWellsByChainage(type)) return;
            continue;
        default: return;
        }
    }
}

}  // namespace

void QGCreateWell() {
    int selection = 0;
    {
        CResourceScope resources(toolset::toolsetResources());
        CSelectWellDlg dlg(acedGetAcadFrame());
        if (dlg.DoModal() != IDOK) return;
        selection = dlg.selection();
    }
    CQvSysVarKeeper keeper;
    int osmode = 0;
    QvAcadUiBase::getSysVar(QvAcadBase::kOsmodeName, osmode);
    keeper.setVar(QvAcadBase::kOsmodeName, (osmode & ~kNoSnapSuppression) | kSnapNearest);
    double ltscale = 1.0;
    if (QvAcadUiBase::getSysVar(L"LTSCALE", ltscale) != Acad::eOk) ltscale = 1.0;
    QvAcadUiBase::setSysVar(L"LTSCALE", kPlacingLtscale);
    regen();
    placeWells(static_cast<Vemk::WellType>(selection + 1));
    QvAcadUiBase::setSysVar(L"LTSCALE", ltscale);
    regen();
}
