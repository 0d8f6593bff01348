// The command behind "vemk_dypg" and its free selection.

#include "AcUi.h"
#include "CurveSelection.h"
#include "DuctCurveRoute.h"
#include "DuctDefApp.h"
#include "DuctDefResources.h"
#include "DypgDlg.h"
#include "HostServices.h"
#include "NetworkEdit.h"
#include "ResourceScope.h"
#include "StreetPg.h"

namespace ductdef {

namespace {

// The chosen curves defined in order, then the checks of every new duct bank.
void SelectCurvesFree(const RouteParams& params) {
    AcDbObjectIdArray chosen;
    if (!SelectDefinableCurves(L"选择需要定义成排管的曲线：多选", chosen)) return;
    AcDbObjectIdArray pieces;
    for (const AcDbObjectId& curve : OrderCurvesForDef(chosen)) {
        CNetworkEdit edit(kCommandName);
        DefCurveRoute(curve, pieces, params);
        edit.Keep();
    }
    CheckPieceOverlaps(pieces);
}

}  // namespace

void DefPgFromCurves() {
    const CResourceScope resources(ductDefResources());
    CDypgDlg dlg(acedGetAcadFrame());
    if (dlg.DoModal() != IDOK) return;
    const RouteParams params = dlg.GetRouteParams();

    switch (AskCurveDefMode(L"[定街口的排管(S)]<回车自由选择>", L"S")) {
    case CurveDefMode::Free:
        SelectCurvesFree(params);
        break;
    case CurveDefMode::Special:
        DefStreetPg(params);
        break;
    case CurveDefMode::None:
        break;
    }
}

}  // namespace ductdef
