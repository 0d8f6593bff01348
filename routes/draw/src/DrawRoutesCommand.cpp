// The command behind "vemk_veve".

#include "AcUi.h"
#include "BZGDDlg.h"
#include "HostServices.h"
#include "ResourceScope.h"
#include "RouteDrawApp.h"
#include "RouteDrawLoop.h"
#include "RouteDrawResources.h"
#include "Vemk.h"

void DrawRoutesCommand() {
    const CResourceScope resources(routedraw::routeDrawResources());
    CBZGDDlg dlg(acedGetAcadFrame());
    if (dlg.DoModal() != IDOK) return;
    // A well a route is drawn to takes a kind as if the route went on, and
    // its own when the route ends there.
    const Vemk::WellKindRun kinds;
    CRouteDrawLoop(dlg.GetRouteParams()).Run();
}
