#include "Vemk.h"
#include "VemkBoostFun.h"
#include "VemkEntPointer.h"
#include "VemkPlan.h"
#include "VemkXL.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using vemk::planDistance;

// Routes and wells at a point are looked for this far around it, on paper.
constexpr double kSearchMm = 3.0;

// The plan direction from one point to another, from 0 to 2π.
double planAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

// The sort key of an entity found at point, or false when it lies beyond
// the tolerance: curves by the direction in which they leave the point.
bool sortKey(const AcDbEntity& entity, const AcGePoint3d& point, double tol, double& key) {
    key = 0;
    if (const auto* curve = AcDbCurve::cast(&entity)) {
        AcGePoint3d start;
        AcGePoint3d end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        const bool startNearer = planDistance(start, point) <= planDistance(end, point);
        const AcGePoint3d& nearer = startNearer ? start : end;
        if (planDistance(nearer, point) > tol) return false;
        key = planAngle(nearer, startNearer ? end : start);
        return true;
    }
    if (const auto* reference = AcDbBlockReference::cast(&entity)) return planDistance(reference->position(), point) < tol;
    return true;
}

// Whether the route's end nearer the point lies at another well, one nearer
// to that end than the point is.
bool endsAtAnotherWell(AcDbObjectId route, const AcGePoint3d& point) {
    AcGePoint3d start;
    AcGePoint3d end;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    const AcGePoint3d& nearer = planDistance(start, point) <= planDistance(end, point) ? start : end;
    const double here = planDistance(nearer, point);
    // At the point itself (a route's end is at its well's point): none nearer.
    if (here < 0.01) return false;
    AcArray<AcDbObjectId> wells;
    Vemk::FindWell(nearer, wells, -1);
    for (const AcDbObjectId& well : wells) {
        AcGePoint3d there;
        if (Vemk::GetBlkInsertPoint(well, there) && planDistance(there, nearer) < here) return true;
    }
    return false;
}

// Every entity of the drawing that passes filter, in selection order.
AcDbObjectIdArray allPassing(const resbuf* filter) {
    ArxDbgSelSet selection;
    selection.allSelect(filter);
    AcDbObjectIdArray ids;
    selection.asArray(ids);
    return ids;
}

// The first application name of the entity's xdata that names a road
// ("DLZH_" anywhere in it); empty when none.
std::wstring roadName(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return std::wstring();
    std::wstring name;
    resbuf* xdata = entity->xData();
    for (const resbuf* p = xdata; p && name.empty(); p = p->rbnext)
        if (p->restype == 1001 && p->resval.rstring && std::wcsstr(p->resval.rstring, L"DLZH_")) name = p->resval.rstring;
    acutRelRb(xdata);
    return name;
}

// The kinds of the routes, in their order, and their specifications when
// asked for; ids that are no route are passed over.
void readLinks(const AcArray<AcDbObjectId>& routes, CArray<Vemk::Xltype>& kinds, CStringArray* specs) {
    kinds.RemoveAll();
    if (specs) specs->RemoveAll();
    for (const AcDbObjectId& id : routes) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) continue;
        kinds.Add(route->IsKindOf(&CVemkPg::classCVemkPg) ? Vemk::PgXl : Vemk::QgXl);
        if (specs) specs->Add(route->readGg());
    }
}

}  // namespace

int Vemk::FindEntAtPoint(AcGePoint3d point, resbuf* filter, double scale, AcArray<AcDbObjectId>& ids, double tol) {
    ids.removeAll();
    const double half = scale * kSearchMm / 1000;
    const double reach = tol > 0 ? scale * tol / 1000 : half;
    std::vector<std::pair<double, AcDbObjectId>> found;
    for (const AcDbObjectId& id : vemk::entitiesAround(point, half, filter)) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        double key = 0;
        if (entity.openStatus() == Acad::eOk && sortKey(*entity, point, reach, key)) found.emplace_back(key, id);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, id] : found) ids.append(id);
    return ids.length();
}

bool Vemk::FindWell(AcGePoint3d point, AcArray<AcDbObjectId>& wells, double tol) {
    wells.removeAll();
    // The same scale as every symbol is drawn at, so that a drawing set up
    // at 0 or 1 still finds its wells.
    const double scale = GetCtbl();
    if (tol <= 0) tol = GetWellScale() * 1000 / scale;
    const ArxDbgRbList filter(BulidWellSelFilter());
    return !filter.isEmpty() && FindEntAtPoint(point, filter.data(), scale, wells, tol) > 0;
}

bool Vemk::GetWellRoutes(AcDbObjectId well, AcArray<AcDbObjectId>& routes) {
    routes.removeAll();
    AcGePoint3d at;
    if (!GetBlkInsertPoint(well, at)) return false;
    return GetRoutesEndingAt(at, routes) > 0;
}

int Vemk::GetRoutesEndingAt(AcGePoint3d point, AcArray<AcDbObjectId>& routes) {
    routes.removeAll();
    // The same for every point: commands ask it of every well of a network.
    static const ArxDbgRbList filter(BulidXlSelFilter());
    if (filter.isEmpty() || FindEntAtPoint(point, filter.data(), GetCtbl(), routes, -1) == 0) return 0;
    for (int i = routes.length() - 1; i >= 0; --i)
        if (endsAtAnotherWell(routes[i], point)) routes.removeAt(i);
    return routes.length();
}

bool Vemk::GetWellLinkInfo(AcDbObjectId well, CArray<Xltype>& kinds, CStringArray& specs) {
    kinds.RemoveAll();
    specs.RemoveAll();
    AcDbObjectIdArray routes;
    if (!GetWellRoutes(well, routes)) return false;
    readLinks(routes, kinds, &specs);
    return true;
}

void Vemk::GetRouteKinds(const AcArray<AcDbObjectId>& routes, CArray<Xltype>& kinds) { readLinks(routes, kinds, nullptr); }

bool Vemk::SelectAxis(AcDbObjectId& centreLine) {
    const ArxDbgRbList filter(GetRoadCenterLineFilter(false));
    const AcDbObjectIdArray lines = filter.isEmpty() ? AcDbObjectIdArray() : allPassing(filter.data());
    if (lines.isEmpty()) {
        acutPrintf(L"\n Quorvel提示: 当前图面没有定义道路桩号线!");
        return false;
    }
    std::set<std::wstring> roads;
    for (const AcDbObjectId& id : lines) {
        const std::wstring name = roadName(id);
        if (!name.empty()) roads.insert(name);
    }
    if (roads.size() == 1) {
        centreLine = lines.first();
        return true;
    }
    CString keywords;
    AcDbObjectId picked;
    AcGePoint3d pickPoint;
    if (SelectEnt(L"\n 请选择参照道路桩号线：", keywords, filter.data(), picked, pickPoint) != RTNORM) {
        acutPrintf(L"\n Quorvel提示: 没有选择参照道路桩号线!");
        return false;
    }
    centreLine = picked;
    return true;
}

bool Vemk::GetLongestPath(const AcArray<AcDbObjectId>& curves, const AcDbObjectId& mustContain, double tol,
                          AcArray<AcDbObjectId>& path, bool& allUsed) {
    return VemkBoostFun::GetLongestPath(curves, mustContain, tol, path, allUsed);
}
