// "DmHz": the pipeline picked from the plan, by its end wells or as a ring
// of routes.

#include "DmHz.h"

#include "AcEdDisplay.h"
#include "ArxDbgRbList.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "DmPlanGeometry.h"
#include "DmSampling.h"
#include "SPTree.h"
#include "Vemk.h"
#include "VemkGraph.h"

namespace {

// Search window factor of the wells at the ends of a ring's routes.
constexpr double kRingWellFactor = 1.5;

// The wells along a ring of routes the user selects and orders; RTERROR
// when the routes are no run, or, with a circle where it is missing, when a
// well is missing at the run's last end.
int PickRing(ArxDbgRbList& wellFilter, ArxDbgRbList& routeFilter, AcDbObjectIdArray& wells,
             AcDbObjectIdArray& routes, double size) {
    AcDbObjectIdArray selected;
    if (CVemkGraph::user_select(routeFilter, selected) == 0) return RTERROR;
    const CVemkGraph graph(selected);
    CVemkGraph::EdgeList edges;
    if (!graph.select_edges(edges)) return RTERROR;
    AcGePoint3d missing;
    bool walked = true;
    for (const CVemkGraph::tagEDGE_DESCRIPTOR& edge : edges) {
        AcDbObjectId well;
        if (!GetVertexAtPoint(edge.ptNear, well, wellFilter.data(), size, kRingWellFactor)) {
            missing = edge.ptNear;
            walked = false;
            break;
        }
        wells.append(well);
        routes.append(edge.id);
    }
    if (walked && !edges.empty()) {
        AcDbObjectId last;
        if (GetVertexAtPoint(edges.back().ptFar, last, wellFilter.data(), size, kRingWellFactor)) {
            wells.append(last);
            return RTNORM;
        }
        missing = edges.back().ptFar;
    }
    acutPrintf(L"圆形标志处没有发现节点");
    Vemk::DrawVectorCircle(missing, 6.0, 16, 6, 1.0);
    wells.setLogicalLength(0);
    routes.setLogicalLength(0);
    return RTERROR;
}

// The wells and routes of the shortest path from start to an end well the
// user picks; RTCAN when the user cancels.
int PickEndWell(ArxDbgRbList& wellFilter, ArxDbgRbList& routeFilter, const AcDbObjectId& start,
                AcDbObjectIdArray& wells, AcDbObjectIdArray& routes, double size) {
    for (;;) {
        CString keywords(L"C");
        AcDbObjectId end;
        AcGePoint3d at;
        const int result = Vemk::SelectEnt(L"\n选择终点井: ", keywords, wellFilter.data(), end, at);
        if (result == RTCAN) return RTCAN;
        if (result != RTNORM) {
            acutPrintf(L"\n 没有选中节点，请重选");
            continue;
        }
        Vemk::DrawFlag(at, 0);
        const CSPTree tree(wellFilter, routeFilter, start, end, size);
        if (!tree.GetVertices(end, wells)) return RTERROR;
        tree.GetEdges(end, routes);
        return routes.isEmpty() ? RTERROR : RTNORM;
    }
}

}  // namespace

int PickWellsAndRoutes(ArxDbgRbList& wellFilter, ArxDbgRbList& routeFilter, AcDbObjectIdArray& wells,
                       AcDbObjectIdArray& routes, bool emptyExits) {
    wells.setLogicalLength(0);
    routes.setLogicalLength(0);
    const double size = Vemk::GetCtbl();
    CString keywords(L"C");
    AcDbObjectId start;
    AcGePoint3d at;
    const int result = Vemk::SelectEnt(emptyExits ? L"\n 空选或回车退出 /环状管网C /选择起点井: "
                                                  : L"\n ESC退出 /环状管网C /选择起点井: ",
                                       keywords, wellFilter.data(), start, at);
    if (result == RTKWORD) return PickRing(wellFilter, routeFilter, wells, routes, size);
    if (result != RTNORM) return result;
    Vemk::DrawFlag(at, 0);
    return PickEndWell(wellFilter, routeFilter, start, wells, routes, size);
}

bool PickProfilePipeline(std::vector<CDmGx>& pipelines, bool& picked) {
    ArxDbgRbList wellFilter(Vemk::BulidWellSelFilter());
    ArxDbgRbList routeFilter(Vemk::BulidXlSelFilter());
    pipelines.clear();
    picked = true;
    for (;;) {
        AcDbObjectIdArray wells(0, 8);
        AcDbObjectIdArray routes(0, 8);
        const int result = PickWellsAndRoutes(wellFilter, routeFilter, wells, routes, true);
        if (result == RTCAN) return false;
        if (result == RTNONE) break;
        if (result == RTERROR) {
            acutPrintf(L"选择的无效..");
            continue;
        }
        if (routes.isEmpty() || wells.length() != routes.length() + 1) continue;
        CDmGx pipeline;
        if (pipeline.CreateFromPlan(wells, routes)) {
            pipelines.push_back(pipeline);
        } else {
            acutPrintf(L"选择管线数据混乱，请重新选择...");
        }
        break;
    }
    for (const CDmGx& pipeline : pipelines) CVemkGraph::highlight(pipeline.GetGdIds(), false);
    return !pipelines.empty();
}

bool CheckDmPlanLength(const std::vector<CDmGx>& pipelines) {
    double total = 0;
    for (const CDmGx& pipeline : pipelines) {
        for (const AcDbObjectId& id : pipeline.GetGdIds()) {
            AcDbObjectPointer<AcDbCurve> route(id, AcDb::kForRead);
            double length = 0;
            if (route.openStatus() == Acad::eOk && GetPlanLength(route.object(), length) == Acad::eOk) total += length;
        }
    }
    if (total <= kMaxDmPlanLength) return true;
    acutPrintf(L"\n管线长度超过%.0f米，不能绘制纵断面!", kMaxDmPlanLength);
    return false;
}
