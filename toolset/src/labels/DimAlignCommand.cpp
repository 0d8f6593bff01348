// QGDimAlign: route labels, in groups or on lead lines, until Esc.

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcGeLineSeg3d.h"
#include "labels/DimXl.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKeyWordList.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "labels/XlDimPlacement.h"

namespace {

// A keyword to type and the text shown for it in the prompt.
struct Option {
    const ACHAR* keyword;
    const ACHAR* display;
};

// The index of the option answered (Enter takes the default); -1 ends the
// command.
template <std::size_t N>
int askOption(const ACHAR* format, const Option (&options)[N], int defaultIndex) {
    // The format receives the display list with its default marked. The prompt's default keyword
    // must be that of defaultIndex.
    CQvKeyWordList list;
    for (const Option& option : options) list.addKeyWord(option.keyword, option.keyword, option.display, true);
    list.setDefault(defaultIndex);
    CString text;
    text.Format(format, list.getDisplayListDef().GetString());
    CQvUiPrKeyWordDef prompt(text, list.getKeyWordList(), options[defaultIndex].keyword);
    prompt.setAllowNone(true);
    const QvUiPrStatus status = prompt.go();
    // Cancel and any other status end the command.
    if (status != kQvUiPrOk && status != kQvUiPrNone && status != kQvUiPrKeyWord) return -1;
    return list.lookup(prompt.keyWordPicked());
}

const Option kStyles[] = {{L"Z", L"成组标注(Z)"}, {L"Y", L"引出标注(Y)"}};
const Option kRouteKinds[] = {{L"A", L"所有线路(A)"}, {L"G", L"过街排管(G)"}, {L"X", L"排管和浅沟(X)"}};
// Indexed like kRouteKinds (A, G, X), so the two arrays must keep the same order.
resbuf* (*const kRouteFilters[])() = {&Vemk::BulidXlSelFilter, &Vemk::BulidTempPgFilter, &Vemk::BulidMainXlFilter};

// What one pass of the command labels.
struct LabelRun {
    AcDbObjectIdArray routes;  // group: in selection order
    AcDbObjectId route;        // lead-out
    AcGePoint3d routePoint;
    AcGeLineSeg3d firstChord;
    stuXlDimData data;
    CString style;
    CString routeKind;
};

// The kind defaults to index 2. The route point sits at half the first route's length: a 40-long
// route gives the point at 20. The chord joins that route's start and end.
bool selectGroup(LabelRun& run, const AcDbObjectId& stakeLine, int lengthDecimals, int slopeDecimals) {
    const int kind = askOption(L"请选择标注的类型%s", kRouteKinds, 2);
    if (kind < 0) return false;
    CQvRbList filter(kRouteFilters[kind]());
    CQvSelSet selection;
    if (selection.userSelect(L"\n选择被标线路:", nullptr, filter.data()) != 0) return false;
    selection.asArray(run.routes);
    if (run.routes.isEmpty()) return false;
    {
        AcDbObjectPointer<AcDbCurve> first(run.routes[0], AcDb::kForRead);
        if (first.openStatus() != Acad::eOk) return false;
        AcGePoint3d start, end;
        double endParam = 0, length = 0;
        first->getStartPoint(start);
        first->getEndPoint(end);
        first->getEndParam(endParam);
        first->getDistAtParam(endParam, length);
        run.firstChord.set(start, end);
        first->getPointAtDist(length / 2, run.routePoint);
    }
    // The style is set before CalcXlDimData, which receives it; selectLeader passes an empty style
    // and sets kLC afterwards.
    run.style = L"kCZ";
    CalcXlDimData(run.routePoint, run.data, run.routeKind, run.routes[0], stakeLine, lengthDecimals, slopeDecimals,
                  run.style);
    return true;
}

bool selectLeader(LabelRun& run, const AcDbObjectId& stakeLine, int lengthDecimals, int slopeDecimals) {
    CQvRbList filter(Vemk::BulidXlSelFilter());
    AcGePoint3d pick;
    // A pick that finds no route is asked again, as the package's other picks are.
    int status = 0;
    // -1 asks again; any status other than 3 ends the command.
    while ((status = QvAcadUiBase::selectEntity(L"\n选择被标线路", filter.data(), run.route, pick)) == -1)
        acutPrintf(L"\n没有选中实体, 请重新选择。");
    if (status != 3) return false;
    AcDbObjectPointer<AcDbCurve> route(run.route, AcDb::kForRead);
    // The pick is converted from UCS to WCS and then projected onto the route, not extended past
    // its ends.
    if (route.openStatus() != Acad::eOk ||
        route->getClosestPointTo(QvAcadBase::UcsToWcs(pick), run.routePoint, false) != Acad::eOk)
        return false;
    CalcXlDimData(run.routePoint, run.data, run.routeKind, run.route, stakeLine, lengthDecimals, slopeDecimals,
                  CString());
    run.style = L"kLC";
    return true;
}

}  // namespace

// Labels are made one per pass until a prompt fails. The stake line may stay null. The decimals
// start at 3 and 2 before ReadXlDimDecimals may change them.
void QGDimAlign() {
    if (!Vemk::CheckDwgSetup()) return;
    AcDbObjectId stakeLine;
    if (Vemk::DimIsRefStake() && !Vemk::SelectAxis(stakeLine))
        acutPrintf(L"\n没有得到桩号线，标注不能参考桩号前进方向.");
    int lengthDecimals = 3, slopeDecimals = 2;
    ReadXlDimDecimals(lengthDecimals, slopeDecimals);

    for (;;) {
        // The style defaults to group; a result of -1 ends the command.
        const int mode = askOption(L"请选择标注方式%s", kStyles, 0);
        LabelRun run;
        if (mode == 0) {
            if (!selectGroup(run, stakeLine, lengthDecimals, slopeDecimals)) return;
        } else if (mode == 1) {
            if (!selectLeader(run, stakeLine, lengthDecimals, slopeDecimals)) return;
        } else {
            return;
        }

        CDimXl preview(run.routePoint, run.data, run.style, run.routeKind);
        CDimXlJig jig(&preview, run.routePoint);
        if (!jig.DoDrag()) return;
        const AcGePoint3d pick = preview.GetPickPoint();
        CString layer;
        Vemk::GetDimLayerName(layer);
        // The lead-out label uses the single picked route. The group label uses all selected
        // routes and the first route's chord.
        if (mode == 1)
            DrawXlDimLeader(run.routePoint, pick, run.data, run.style, run.routeKind, layer, run.route);
        else
            DrawXlDimGroup(run.routes, pick, run.routePoint, run.firstChord, stakeLine, layer, lengthDecimals,
                           slopeDecimals);
    }
}
