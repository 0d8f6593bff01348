// "QgDyGG": the specification ("Gg") of selected duct banks and shallow
// trenches, chosen in a dialog that offers the names of their kind.

#include "AcEdDisplay.h"
#include "AfxWnd.h"
#include "HostServices.h"
#include "ductbanks/PipeSlope.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "ResourceScope.h"
#include "ductbanks/StandarDlg.h"
#include "plugin/ToolsetCommands.h"
#include "plugin/ToolsetResources.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Route {
    AcDbObjectId id;
    bool ductBank = false;
    bool trench = false;
    CString gg;
};

Route readRoute(AcDbObjectId id) {
    Route route;
    route.id = id;
    CVemkEntPointer<CVemkXL> xl(id, AcDb::kForRead, false);
    if (!xl.object() || !xl->isOpen()) return route;
    route.ductBank = xl->IsKindOf(&CVemkPg::classCVemkPg);
    route.trench = xl->IsKindOf(&CVemkQg::classCVemkQg);
    route.gg = xl->readGg();
    return route;
}

// The routes' common specification (without regard to case), else empty.
template <class Keep>
CString commonSpec(const std::vector<Route>& routes, Keep keep) {
    std::optional<CString> common;
    for (const Route& route : routes) {
        if (!keep(route)) continue;
        if (!common) common = route.gg;
        else if (common->CompareNoCase(route.gg) != 0) return CString();
    }
    return common.value_or(CString());
}

// The specification chosen for one kind; nothing on cancel.
std::optional<CString> chooseSpec(const CString& current, const wchar_t* kind) {
    CStandarDlg dlg(acedGetAcadFrame());
    dlg.m_strGg = current;
    dlg.m_strKind = kind;
    if (dlg.DoModal() != IDOK) return std::nullopt;
    return dlg.m_strSelGg;
}

// Writes the specification of its kind to each route that opens for write,
// in order, its labels redrawn after it; stops when they cannot be.
void writeSpecs(const std::vector<Route>& routes, const CString& ductBanks, const CString& trenches) {
    for (const Route& route : routes) {
        {
            CVemkEntPointer<CVemkXL> xl(route.id, AcDb::kForWrite, false);
            if (!xl.object() || !xl->isOpen()) continue;
            xl->writeGg(xl->IsKindOf(&CVemkPg::classCVemkPg) ? ductBanks : trenches);
        }
        if (!RefreshChangedRouteLabels(route.id)) return;
    }
}

// One route: open for write while its dialog is shown, as its kind decides.
void specifyOne(AcDbObjectId id) {
    const Route route = readRoute(id);
    if (!route.ductBank && !route.trench) return;
    {
        CVemkEntPointer<CVemkXL> xl(id, AcDb::kForWrite, false);
        if (!xl.object() || !xl->isOpen()) return;
        const std::optional<CString> chosen = chooseSpec(xl->readGg(), route.ductBank ? L"kPg" : L"kQg");
        if (!chosen) return;
        xl->writeGg(*chosen);
    }
    RefreshChangedRouteLabels(id);
}

}  // namespace

void QgDyGG() {
    const CQvRbList filter(Vemk::BulidXlSelFilter());
    CQvSelSet selection;
    if (selection.userSelect(L"\n选择需要定义规格的线路:", nullptr, filter.data()) == 2) return;
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    if (ids.isEmpty()) return;
    CResourceScope resources(toolset::toolsetResources());
    if (ids.length() == 1) return specifyOne(ids[0]);

    std::vector<Route> routes;
    for (const AcDbObjectId& id : ids) routes.push_back(readRoute(id));
    auto isDuctBank = [](const Route& r) { return r.ductBank; };
    auto isTrench = [](const Route& r) { return r.trench; };
    auto isOther = [](const Route& r) { return !r.ductBank; };
    const bool allDuctBanks = std::all_of(routes.begin(), routes.end(), isDuctBank);
    if (allDuctBanks || std::all_of(routes.begin(), routes.end(), isTrench)) {
        const std::optional<CString> chosen =
            chooseSpec(commonSpec(routes, [](const Route&) { return true; }), allDuctBanks ? L"kPg" : L"kQg");
        if (chosen) writeSpecs(routes, *chosen, *chosen);
        return;
    }
    CXlStandarDlg dlg(acedGetAcadFrame());
    dlg.m_strPgGg = commonSpec(routes, isDuctBank);
    dlg.m_strQgGg = commonSpec(routes, isOther);
    if (dlg.DoModal() == IDOK) writeSpecs(routes, dlg.m_strPgGg, dlg.m_strQgGg);
}
