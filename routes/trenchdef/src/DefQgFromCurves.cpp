// The command behind "vemk_dyqg" and its free selection.

#include "AcUi.h"
#include "ConnectedCurves.h"
#include "CurveSelection.h"
#include "DyqgDlg.h"
#include "HostServices.h"
#include "NetworkEdit.h"
#include "ResourceScope.h"
#include "TrenchCurveRoute.h"
#include "TrenchDefApp.h"
#include "TrenchDefResources.h"

namespace trenchdef {

namespace {

// The chosen curves checked for loops, then defined in order; each marks its
// own pieces that are too short.
void SelectCurvesFree(const RouteParams& params) {
    AcDbObjectIdArray chosen;
    if (!SelectDefinableCurves(L"选择需要定义成浅沟的曲线：多选", chosen)) return;
    for (const AcDbObjectId& curve : OrderCurvesForDef(CheckLoopCurves(chosen, AcDbObjectIdArray()))) {
        CNetworkEdit edit(kCommandName);
        DefCurveRoute(curve, params);
        edit.Keep();
    }
}

}  // namespace

void DefQgFromCurves() {
    const CResourceScope resources(trenchDefResources());
    CDyqgDlg dlg(acedGetAcadFrame());
    if (dlg.DoModal() != IDOK) return;
    const RouteParams params = dlg.GetRouteParams();

    switch (AskCurveDefMode(L"[点选两端相连线路自动选择(D)]<回车自由选择>", L"D")) {
    case CurveDefMode::Free:
        SelectCurvesFree(params);
        break;
    case CurveDefMode::Special:
        SelectConnectedCurves(params);
        break;
    case CurveDefMode::None:
        break;
    }
}

}  // namespace trenchdef
