// The command behind "vemk_veve".

#include "AcUi.h"
#include "BZGDDlg.h"
#include "HostServices.h"
#include "ResourceScope.h"
#include "RouteDrawApp.h"
#include "RouteDrawLoop.h"
#include "RouteDrawResources.h"

void DrawRoutesCommand() {
    const CResourceScope resources(routedraw::routeDrawResources());
    CBZGDDlg dlg(acedGetAcadFrame());
    if (dlg.DoModal() != IDOK) return;
    CRouteDrawLoop(dlg.GetRouteParams()).Run();
}
