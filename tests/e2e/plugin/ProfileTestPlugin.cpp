// The profile plug-in's test plug-in: it links VemkProfile, as the profile's
// commands use the profile model, and calls it the way a drawing of a
// profile does. The profile cases load it after VemkCore and VemkProfile.

#include "AcDbBlockTableRecord.h"
#include "AcDbEntityList.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "ArxDbgUtils.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "BiaoChi.h"
#include "DataStorage.h"
#include "DmCalc.h"
#include "DmCtData.h"
#include "DmCtDimEntManager.h"
#include "DmDiscretePoints.h"
#include "DmDrawCalc.h"
#include "DmParams.h"
#include "DmPgFlag.h"
#include "DmElevMeth.h"
#include "DmGetData.h"
#include "DmGrid.h"
#include "DmGround.h"
#include "DmPrimitives.h"
#include "DmSupport.h"
#include "DmSampling.h"
#include "DmTableHead.h"
#include "DmXrecord.h"
#include "Draw.h"
#include "DmZhStrategy.h"
#include "JDBiaoZhu.h"
#include "MainDlg.h"
#include "MyPropertyPageCt.h"
#include "MyPropertyPageDm.h"
#include "TableHeadSettings.h"
#include "SPTree.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

AcDbObjectId appendToModelSpace(AcDbEntity* entity) {
    AcDbObjectId id;
    if (ArxDbgUtils::addToCurrentSpace(entity) != Acad::eOk) {
        delete entity;  // never added
        return id;
    }
    id = entity->objectId();
    entity->close();
    return id;
}

CString handleOf(const AcDbObjectId& id) {
    CString text;
    ArxDbgUtils::objIdToHandleStr(id, text);
    return text;
}

// A ruler outline (the carrier of a drawn profile) through the corners.
AcDbObjectId appendRulerOutline(std::initializer_list<AcGePoint2d> corners) {
    auto* outline = new AcDbPolyline;
    unsigned index = 0;
    for (const AcGePoint2d& corner : corners) outline->addVertexAt(index++, corner);
    return appendToModelSpace(outline);
}

// (profiletest_dimlist): draws a ruler outline and three lines "for" it,
// as a drawing of a profile does (each line listed and linked to the
// ruler), erases the second line and stores the list on the outline.
int profileTestDimList() {
    const AcDbObjectId ruler = appendRulerOutline({{0, 0}, {0, 80}});

    CDmCtData* context = GetDmCtData();
    CDmCtDimEntManager list;
    context->SetDimEntManager(&list);
    context->SetBiaoChiId(ruler);
    std::array<AcDbObjectId, 3> lines;
    for (int i = 0; i < 3; ++i) {
        lines[i] = appendToModelSpace(new AcDbLine(AcGePoint3d(10 * i, 0, 0), AcGePoint3d(10 * i, 50, 0)));
        context->AddDimEnt(lines[i]);
        context->SetBiaoChiXdata(lines[i]);
    }
    context->ClearDimEntManager();
    context->SetBiaoChiId(AcDbObjectId());
    {
        AcDbObjectPointer<AcDbLine> second(lines[1], AcDb::kForWrite);
        if (second.openStatus() == Acad::eOk) second->erase();
    }
    acutPrintf(L"\nruler %s, lines %s %s %s (the second erased)", static_cast<LPCTSTR>(handleOf(ruler)),
               static_cast<LPCTSTR>(handleOf(lines[0])), static_cast<LPCTSTR>(handleOf(lines[1])),
               static_cast<LPCTSTR>(handleOf(lines[2])));
    acutPrintf(L"\nlist written: %d", list.Write(ruler));
    return acedRetVoid();
}

// ---- A drawn profile kept on its carrier ----

// A pipeline of n segments (n + 1 wells); the first segment's route is the
// given entity, and the first well has a branch.
CDmGx storedPipeline(int n, const AcDbObjectId& route) {
    std::vector<CDmGd> gds(static_cast<std::size_t>(n));
    std::vector<CDmJd> jds(static_cast<std::size_t>(n + 1));
    for (int j = 0; j < n; ++j) {
        CDmGd& gd = gds[static_cast<std::size_t>(j)];
        CVemkPg pg;
        pg.SetStartElev(10.5 - j);
        pg.SetEndElev(10.0 - j);
        pg.SetGg(L"3x4排管DN150");
        pg.SetId(j == 0 ? route : AcDbObjectId());
        gd.SetEnt(pg);
        gd.nXlType = Vemk::PgXl;
        gd.vecZh = {{20.0 * j, 1000 + 20.0 * j}};
        gd.vecGdLong = {{0, 20}};
    }
    for (int j = 0; j <= n; ++j) {
        CDmJd& jd = jds[static_cast<std::size_t>(j)];
        jd.pEnt->SetBh(j + 1);
        jd.pEnt->SetZrbg(12.0 + j);
        jd.dZh = 20.0 * j;
        jd.strWellName = L"直线井";
    }
    jds[0].vecSubGd.resize(1);
    jds[0].vecSubGd[0].nSide = 0;
    return CDmGx(gds, jds);
}

// (profiletest_saveprofile): draws a ruler outline (the carrier, four
// vertices) and a line standing for a route, and saves a fixed profile of
// two pipelines with its parameters on the outline, in the order of a
// drawing of a profile.
int profileTestSaveProfile() {
    const AcDbObjectId carrier = appendRulerOutline({{0, 0}, {0, 80}, {300, 80}, {300, 0}});
    const AcDbObjectId route = appendToModelSpace(new AcDbLine(AcGePoint3d(0, -50, 0), AcGePoint3d(40, -50, 0)));

    stuDmData data;
    data.vecGx = {storedPipeline(2, route), storedPipeline(1, AcDbObjectId())};
    data.setNature.vecLines = {{{0, 12}, {40, 14}}, {{0, 11.5}}};
    data.setDesign.vecLines = {{stuDmDeBgPt{0, 12.5, 0, 0}}};
    data.vecNatureCalc = {{0, 12}, {20, 13}, {40, 14}};
    data.dViewWidth = 300;
    data.dViewHeight = 60;
    data.dRefZh = 1000;
    stuDmPubParam pub;
    pub.SetRoadName(L"建设路");
    pub.SetCode(L"A");
    pub.dHorzScale = 1000;
    pub.dVertScale = 100;
    stuDmCtParam ct;
    ct.nCtFlag2 = 1;
    stuDmTableHead head;
    head.dHeadValue = 30;
    head.vecRows.resize(3);
    head.vecRows[0].strName = L"道路桩号";
    for (stuDmTableHeadRow& row : head.vecRows) row.dHeight = 10;
    // A placement as a drawing gives it: a profile's stored numbers keep to
    // their ranges when read.
    stuDmDrawData draw;
    draw.dLength = 300;
    draw.dHeadHeight = 30;
    draw.dStepDrawn = 5;
    draw.dStep = 1;
    draw.dBaseElev = 8;
    draw.dTopElev = 14;
    draw.dEndZh = 300;
    draw.dOffsetX = 30;
    draw.dOffsetY = 40;

    DataStorage storage(carrier);
    acutPrintf(L"\ncarrier %s, route %s", static_cast<LPCTSTR>(handleOf(carrier)), static_cast<LPCTSTR>(handleOf(route)));
    // The model first: saving it removes every other record.
    const bool model = storage.SaveDmData(&data);
    const bool pubWritten = storage.WritePubParam(&pub);
    const bool ctWritten = storage.WriteCtParam(&ct);
    const bool headWritten = storage.WriteTableHead(&head);
    const bool drawWritten = storage.WriteDrawData(&draw);
    acutPrintf(L"\nsaved: model %d, parameters %d %d %d %d", model, pubWritten, ctWritten, headWritten, drawWritten);
    return acedRetVoid();
}

// (profiletest_loadprofile "handle"): reads the profile stored on the
// carrier of that handle as the profile edit does, and prints a summary.
int profileTestLoadProfile() {
    const resbuf* arg = acedGetArgs();
    if (!arg || arg->restype != RTSTR) return acedRetNil();
    AcDbObjectId carrier;
    ArxDbgUtils::handleStrToObjId(nullptr, arg->resval.rstring, carrier);
    DataStorage storage(carrier);
    stuDmData data;
    stuDmPubParam pub;
    stuDmCtParam ct;
    stuDmTableHead head;
    stuDmDrawData draw;
    if (!storage.LoadDmData(data)) return acedRetNil();
    const bool pubRead = storage.ReadPubParam(pub, L"j");
    const bool ctRead = storage.ReadCtParam(ct);
    const bool headRead = storage.ReadTableHead(head);
    const bool drawRead = storage.ReadDrawData(draw);
    acutPrintf(L"\nread: parameters %d %d %d %d", pubRead, ctRead, headRead, drawRead);
    acutPrintf(L"\nreference chainage %.1f, plan window %.0f x %.0f", data.dRefZh, data.dViewWidth,
               data.dViewHeight);
    for (const CDmGx& gx : data.vecGx) {
        const CDmGd& gd = gx.vecGd.front();
        acutPrintf(L"\npipeline: %d segments, %d wells, first %s %s from %.2f, route %s, stakes %d, branches %d",
                   static_cast<int>(gx.vecGd.size()), static_cast<int>(gx.vecJd.size()),
                   gd.pEnt->IsKindOf(CVemkPg::GetThisClass()) ? L"duct bank" : L"trench",
                   static_cast<LPCTSTR>(gd.pEnt->GetGg()),
                   gd.pEnt->GetStartElev(), static_cast<LPCTSTR>(handleOf(gd.pEnt->GetId())),
                   static_cast<int>(gd.vecZh.size()), static_cast<int>(gx.vecJd.front().vecSubGd.size()));
    }
    acutPrintf(L"\nground lines %d natural, %d design; samples %d natural, %d design", data.setNature.GetSize(),
               data.setDesign.GetSize(), static_cast<int>(data.vecNatureCalc.size()),
               static_cast<int>(data.vecDesignCalc.size()));
    acutPrintf(L"\nroad %s, code %s, scales 1:%.0f 1:%.0f, print flag %d, head %.0f with %d rows (%s)",
               static_cast<LPCTSTR>(pub.GetRoadName()), pub.szCode, pub.dHorzScale, pub.dVertScale, ct.nCtFlag2,
               head.dHeadValue, static_cast<int>(head.vecRows.size()),
               head.vecRows.empty() ? L"" : static_cast<LPCTSTR>(head.vecRows[0].strName));
    acutPrintf(L"\ngrid origin (%.1f, %.1f), insertion (%.1f, %.1f)", draw.ptGridOrigin.x, draw.ptGridOrigin.y,
               draw.ptInsert.x, draw.ptInsert.y);
    return acedRetVoid();
}

// (profiletest_flagline): draws a ruler outline and a line standing for a
// duct bank drawn in a profile, links the line to the ruler and marks it.
int profileTestFlagLine() {
    const AcDbObjectId ruler = appendRulerOutline({{0, 0}, {0, 80}});
    const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(20, 10, 0), AcGePoint3d(80, 16, 0)));
    const bool linked = WriteBiaoChiXdata(ruler, line);
    const bool flagged = SetPgFlag(line);
    acutPrintf(L"\nruler %s, line %s: linked %d, marked %d", static_cast<LPCTSTR>(handleOf(ruler)),
               static_cast<LPCTSTR>(handleOf(line)), linked, flagged);
    return acedRetVoid();
}

// (profiletest_pgsnear x y): the marked and linked entities near the point.
int profileTestPgsNear() {
    const resbuf* x = acedGetArgs();
    const resbuf* y = x ? x->rbnext : nullptr;
    const auto real = [](const resbuf* rb) { return rb->restype == RTREAL ? rb->resval.rreal : rb->resval.rint; };
    if (!x || !y) return acedRetNil();
    AcDbObjectIdArray found;
    const bool any = SelectProfilePgsNear(AcGePoint3d(real(x), real(y), 0), found);
    acutPrintf(L"\nnear (%.1f, %.1f): %d found", real(x), real(y), any ? found.length() : 0);
    for (const AcDbObjectId& id : found) acutPrintf(L" %s", static_cast<LPCTSTR>(handleOf(id)));
    return acedRetVoid();
}

// (profiletest_surveypoints): three survey points of natural ground (POINTs
// with "ZRBG") and a plain POINT beside them.
int profileTestSurveyPoints() {
    acdbRegApp(L"ZRBG");
    const AcGePoint3d kSurvey[] = {AcGePoint3d(0, 100, 10), AcGePoint3d(98, 100, 19.8), AcGePoint3d(0, 198, 10)};
    acutPrintf(L"\nsurvey points");
    for (const AcGePoint3d& at : kSurvey) {
        auto* point = new AcDbPoint(at);
        resbuf* xdata = acutBuildList(1001, L"ZRBG", 1000, L"", 0);
        point->setXData(xdata);
        acutRelRb(xdata);
        acutPrintf(L" %s", static_cast<LPCTSTR>(handleOf(appendToModelSpace(point))));
    }
    acutPrintf(L", plain %s", static_cast<LPCTSTR>(handleOf(appendToModelSpace(new AcDbPoint(AcGePoint3d(50, 50, 0))))));
    return acedRetVoid();
}

// (profiletest_pointgrid): the survey points chosen by the user, gridded as
// the natural ground of discrete points takes them.
int profileTestPointGrid() {
    stuDmPubParam param;
    param.nNatureMethod = 3;
    AcGePoint3dArray grid;
    const int result = PickDiscretePointGrid(param, grid);
    acutPrintf(L"\ngrid %d: %d nodes", result, grid.length());
    return acedRetVoid();
}

// ---- The plan of the profile cases ----
// tests/e2e/fixtures/profile_plan.dxf was made once from the sample road
// (JIANSHE, centre line (0,0)-(400,0)-(700,150), chainage 0 at its start) by
//   cadhost --arg profile.arg --open samples/road.dxf --script profile_makeplan.scr --save profile_plan.dxf
// and is committed; later profile cases start from it.

struct PlanWell {
    int number;
    AcGePoint3d at;
    double natural, design;
};
const PlanWell kPlanWells[] = {
    {1, AcGePoint3d(50, 20, 0), 10.2, 10.5},
    {2, AcGePoint3d(150, 20, 0), 10.8, 11.0},
    {3, AcGePoint3d(250, 20, 0), 11.4, 11.6},
};

AcDbObjectId addPlanWell(const PlanWell& spec) {
    CString block;
    block.Format(L"%sdwg\\TkWell.dwg", static_cast<LPCTSTR>(QV::GetInstallDir()));
    AcDbObjectId id;
    if (Vemk::InsertBlk(block, L"TkWell", spec.at, 0, 1, id, nullptr) != 1 || Vemk::DefWell(id) != 1)
        return AcDbObjectId();
    CVemkWell well;
    if (well.Open(id, AcDb::kForWrite)) {
        well.writeBh(spec.number);
        well.writeZrbg(spec.natural);
        well.writeSjbg(spec.design);
    }
    return id;
}

// A shallow trench (or a duct bank) from one point to another.
AcDbObjectId addPlanRoute(const AcGePoint3d& from, const AcGePoint3d& to, bool ductBank) {
    AcDbObjectId id = appendToModelSpace(new AcDbLine(from, to));
    if (id.isNull() || (ductBank ? Vemk::DefPg(id, false) : Vemk::DefQg(id, false)) != 1) return AcDbObjectId();
    return id;
}

// (profiletest_makeplan): wells W1, W2, W3 beside the road, a trench W1-W2,
// a duct bank W2-W3 with both elevations set, a branch trench at W2 at 90°
// and a trench running on beyond W3 17° off straight.
int profileTestMakePlan() {
    std::vector<AcDbObjectId> wells;
    for (const PlanWell& spec : kPlanWells) wells.push_back(addPlanWell(spec));
    addPlanRoute(kPlanWells[0].at, kPlanWells[1].at, false);
    const AcDbObjectId ductBank = addPlanRoute(kPlanWells[1].at, kPlanWells[2].at, true);
    {
        CVemkXL route;
        if (route.Open(ductBank, AcDb::kForWrite)) {
            route.writeStartElev(9.3);
            route.writeEndElev(9.9);
        }
    }
    Vemk::SetPgElevStatus(ductBank, true);
    addPlanRoute(kPlanWells[1].at, AcGePoint3d(150, 70, 0), false);
    addPlanRoute(kPlanWells[2].at, AcGePoint3d(330, 45, 0), false);
    acutPrintf(L"\nplan: %d wells", static_cast<int>(std::count_if(wells.begin(), wells.end(),
                                                                  [](const AcDbObjectId& id) { return !id.isNull(); })));
    return acedRetVoid();
}

// The wells of the drawing by number.
AcDbObjectIdArray wellsByNumber() {
    const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
    ArxDbgSelSet selection;
    selection.allSelect(filter.data());
    AcDbObjectIdArray found;
    selection.asArray(found);
    std::vector<std::pair<int, AcDbObjectId>> numbered;
    for (const AcDbObjectId& id : found) {
        CVemkWell well;
        if (well.Open(id, AcDb::kForRead)) numbered.emplace_back(well.readBh(), id);
    }
    std::sort(numbered.begin(), numbered.end());
    AcDbObjectIdArray wells;
    for (const auto& entry : numbered) wells.append(entry.second);
    return wells;
}

AcDbObjectId roadCentreLine(const wchar_t* road) {
    CString app(L"DLZH_");
    app += road;
    const ArxDbgRbList filter(acutBuildList(-3, 1001, static_cast<LPCTSTR>(app), 0));
    ArxDbgSelSet selection;
    selection.allSelect(filter.data());
    AcDbObjectIdArray found;
    selection.asArray(found);
    return found.isEmpty() ? AcDbObjectId() : found.first();
}

// The routes joining the wells in order.
AcDbObjectIdArray routesBetween(const AcDbObjectIdArray& wells) {
    AcDbObjectIdArray routes;
    for (int i = 0; i + 1 < wells.length(); ++i) {
        AcDbObjectId route;
        if (CSPTree::GetEdge(wells[i], wells[i + 1], route, ArxDbgRbList(Vemk::BulidXlSelFilter())))
            routes.append(route);
    }
    return routes;
}

// (profiletest_chainages): the pipeline W1-W2-W3 of the plan against the
// road JIANSHE: each well's pipeline and road chainage, and the number of
// samples of the walk along its routes.
int profileTestChainages() {
    const AcDbObjectIdArray wells = wellsByNumber();
    const AcDbObjectIdArray routes = routesBetween(wells);
    acutPrintf(L"\n%d wells, %d routes", wells.length(), routes.length());
    CSelectZh strategy(wells, routes, roadCentreLine(L"JIANSHE"));
    acutPrintf(L"\nchain whole: %d", strategy.IsOk());
    for (int i = 0; i < wells.length(); ++i) {
        double zh = kDmNoValue;
        double roadZh = kDmNoValue;
        strategy.GetWellZh(wells[i], zh, 1);
        strategy.GetWellRoadZh(wells[i], roadZh);
        acutPrintf(L"\nW%d: pipeline %.3f, road %.3f", i + 1, zh, roadZh);
    }
    std::vector<stuDmCurveSample> walk;
    SampleRouteFromFirstWell(wells, routes, walk);
    acutPrintf(L"\nwalk: %d samples, last at %.3f", static_cast<int>(walk.size()),
               walk.empty() ? kDmNoValue : walk.back().dDist);
    return acedRetVoid();
}

bool intArgument(const resbuf* rb, int& value) {
    if (!rb || (rb->restype != RTSHORT && rb->restype != RTLONG)) return false;
    value = rb->restype == RTSHORT ? rb->resval.rint : static_cast<int>(rb->resval.rlong);
    return true;
}

// (profiletest_settings TYPE SINGLE): the profile settings of that section
// type, with the cut-sheet page unless SINGLE is nonzero, and the records
// they give on OK.
int profileTestSettings() {
    const resbuf* args = acedGetArgs();
    int type = 0, single = 0;
    if (!intArgument(args, type) || !intArgument(args->rbnext, single)) {
        acutPrintf(L"\n(profiletest_settings TYPE SINGLE)");
        return acedRetNil();
    }
    CMainDlg dlg(type, single);
    CMyPropertyPageDm pageDm(type, AcDbObjectId(), 1, CString(), &dlg);
    CMyPropertyPageCt pageCt(type, &dlg);
    dlg.m_pPageDm = &pageDm;
    if (!single) dlg.m_pPageCt = &pageCt;
    if (dlg.DoModal() != IDOK) {
        acutPrintf(L"\ncancelled");
        return acedRetNil();
    }
    const stuDmPubParam pub = pageDm.m_stuDmPubParam;
    acutPrintf(L"\nsection %d, mode %d, scales 1:%g 1:%g, ruler %g, curb %g, cross slope %g", pub.nSectionType,
               pub.bNoStakeLine, pub.dHorzScale, pub.dVertScale, pub.dRulerHeight, pub.dCurbHeight, pub.dCrossSlope);
    acutPrintf(L"\nmethods %d %d, files \"%s\" \"%s\"", pub.nNatureMethod, pub.nDesignMethod,
               static_cast<LPCTSTR>(pub.GetNeFile()), static_cast<LPCTSTR>(pub.GetDeFile()));
    if (!single) {
        stuDmCtParam ct;
        ct = pageCt.m_stuDmCtParam;
        acutPrintf(L"\nsheet %d %gx%g, %g m a sheet from no. %d, overlap %g, title block %d, frame %d", ct.nStdSheet,
                   ct.dSheetLength, ct.dSheetWidth, ct.dSheetZhLength, ct.nFirstSheetNo, ct.dOverlap, ct.nTitleStyle,
                   pageCt.m_bDrawFrame);
    }
    return acedRetVoid();
}

// The pipeline W1-W3 of the plan along the road JIANSHE as the profile
// command takes it, with its settings in the profile context: the natural
// and design method codes (files "ROAD1.bgz" and "ROAD1_short.bgs"), a
// single sheet when single is 1.
struct PlanProfile {
    AcDbObjectIdArray wells = wellsByNumber();
    AcDbObjectIdArray routes = routesBetween(wells);
    AcDbObjectId road = roadCentreLine(L"JIANSHE");
    CSelectZh strategy{wells, routes, road};
    stuDmPubParam pub;
    stuDmData data;

    // The wells and routes into the model; false, with a message, when they
    // cannot be taken.
    bool Extract(int natureMethod, int designMethod, int single) {
        CVemkStake stake(road);
        pub.nNatureMethod = natureMethod;
        pub.nDesignMethod = designMethod;
        pub.SetNeFile(L"ROAD1.bgz");
        pub.SetDeFile(L"ROAD1_short.bgs");
        pub.bNoDivide = single;
        pub.idStakeLine = road;
        stake.GetSortAxisArr(pub.arrStakeLineIds);
        double start = 0;
        double end = 0;
        if (stake.GetStakeRange(start, end)) stake.GetPointAtZh(start, pub.ptRef);
        GetDmCtData()->SetPubParam(pub);
        CGetData get(routes, wells, &strategy);
        std::vector<CDmJd> nodes;
        std::vector<CDmGd> segments;
        if (!get.GetJdData(nodes, Vemk::GetCtbl()) || !get.GetGdData(segments) || !get.GetGdLongData(data.vecGdLong)) {
            acutPrintf(L"\nextraction failed");
            return false;
        }
        data.vecGx.emplace_back(segments, nodes);
        return true;
    }
    // The ground lines and samples by the methods; the four results.
    std::array<int, 4> Sample() {
        CElevFactory factory(&data, 0, AcGePoint3dArray(), &strategy);
        data.setNature.vecLines.resize(1);
        data.setDesign.vecLines.resize(1);
        return {factory.GetNatureLine(data.setNature.vecLines[0]), factory.GetNatureCalc(data.vecNatureCalc),
                factory.GetDesignLine(data.setDesign.vecLines[0]), factory.GetDesignCalc(data.vecDesignCalc)};
    }
};

// (profiletest_extract NATURE DESIGN SINGLE): the pipeline W1-W2-W3 taken
// from the plan against the road JIANSHE, its ground samples by the two
// method codes (files "ROAD1.bgz" and "ROAD1_short.bgs"), and the check of
// the profile, drawn as a single sheet when SINGLE is 1: nodes, branches,
// segments, sample counts and the check's result. Each block ends its line,
// so that the next progress line overwrites nothing.
int profileTestExtract() {
    const resbuf* args = acedGetArgs();
    const resbuf* single = args && args->rbnext ? args->rbnext->rbnext : nullptr;
    if (!args || args->restype != RTSHORT || args->rbnext->restype != RTSHORT || !single ||
        single->restype != RTSHORT)
        return acedRetNil();
    PlanProfile plan;
    if (!plan.Extract(args->resval.rint, args->rbnext->resval.rint, single->resval.rint)) return acedRetVoid();
    stuDmData& data = plan.data;
    acutPrintf(L"\n");
    const CDmGx& gx = data.vecGx[0];
    for (const CDmJd& node : gx.vecJd) {
        acutPrintf(L"\nW%d: zh %.3f, road %.3f, angle %.1f, branches %d, extension %d", node.pEnt->GetBh(), node.dZh,
                   node.pEnt->GetZh(), Vemk::IsValidData(node.dAngle) ? node.dAngle * 180 / 3.14159265358979 : -1.0,
                   static_cast<int>(node.vecSubGd.size()), node.nEndLink);
    }
    for (const CDmGd& segment : gx.vecGd) {
        acutPrintf(L"\nroute: kind %d, length %.3f, stakes %d", segment.nXlType, segment.pEnt->GetLong(),
                   static_cast<int>(segment.vecZh.size()));
    }
    acutPrintf(L"\n");

    const auto [natureLine, natureCalc, designLine, designCalc] = plan.Sample();
    acutPrintf(L"\nnatural: line %d (%d samples), calc %d (%d)", natureLine,
               static_cast<int>(data.setNature.vecLines[0].size()), natureCalc,
               static_cast<int>(data.vecNatureCalc.size()));
    acutPrintf(L"\ndesign: line %d (%d samples), calc %d (%d)\n", designLine,
               static_cast<int>(data.setDesign.vecLines[0].size()), designCalc,
               static_cast<int>(data.vecDesignCalc.size()));
    const int neat = NeatenDmData(data);
    acutPrintf(L"\nchecked: %d", neat);
    for (const CDmGd& segment : gx.vecGd) {
        acutPrintf(L"\n%s: lengths %d, same direction %d", static_cast<LPCTSTR>(segment.pEnt->GetBh()),
                   static_cast<int>(segment.vecGdLong.size()), segment.bSameDir);
    }
    for (const CDmJd& node : gx.vecJd)
        acutPrintf(L"\nW%d: natural %.3f, design %.3f", node.pEnt->GetBh(), node.pEnt->GetZrbg(), node.pEnt->GetSjbg());
    return acedRetVoid();
}

// A profile registered in the context the way the drawing engine registers
// it: drawn at 1:1000 (horizontal 1:1000, vertical 1:100), a table of two
// 10 mm rows with its corner at the origin, a drawn-entity list. Taken back
// when it goes.
class RegisteredDrawing {
public:
    RegisteredDrawing(stuDmData& data, const stuDmPubParam& pub, const stuDmTableHead& head)
        : m_dataContext(&data, GetDmCtData()->GetPubParam(), GetDmCtData()->GetCtParam()), m_calc(&m_dataContext) {
        CDmCtData* context = GetDmCtData();
        context->SetPubParam(pub);
        context->SetCtParam(stuDmCtParam());
        context->SetTableHead(head);
        context->SetDataContext(&m_dataContext);
        context->SetCalculate(&m_calc);
        stuDmDrawData drawn;
        if (!CDmCalc::CalcDrawData(data, pub, *context->GetCtParam(), AcGePoint3d(0, 0, 0), head, drawn))
            acutPrintf(L"\nno placement");
        context->SetDrawData(drawn);
        context->SetDimEntManager(&list);
    }
    ~RegisteredDrawing() {
        CDmCtData* context = GetDmCtData();
        context->ClearDimEntManager();
        context->SetDataContext(nullptr);
        context->SetCalculate(nullptr);
    }
    RegisteredDrawing(const RegisteredDrawing&) = delete;
    RegisteredDrawing& operator=(const RegisteredDrawing&) = delete;

    static stuDmPubParam Pub() {
        stuDmPubParam pub;
        pub.dHorzScale = 1000;
        pub.dVertScale = 100;
        pub.dDrawScale = 1000;
        return pub;
    }
    static stuDmTableHead Head() {
        stuDmTableHead head;
        head.vecRows.resize(2);
        head.vecRows[0].dHeight = head.vecRows[1].dHeight = 10;
        return head;
    }

    ICalculate& calc() { return m_calc; }
    CDmCtDimEntManager list;

private:
    CDmDrawData m_dataContext;
    CDmDrawCalc m_calc;
};

// (profiletest_elements): registers a small profile as the drawing engine
// does (natural and design ground 0-200, one pipeline of three wells - a
// trench, then a duct bank - the last well without number; 1:1000, table
// corner at the origin) and draws its elements in the engine's order: the
// ruler, the grid, the ground lines and the node labels.
int profileTestElements() {
    stuDmData data;
    data.setNature.vecLines = {{{0, 10}, {200, 12}}};
    data.setDesign.vecLines = {{{0, 10.5}, {200, 12.5}}};
    std::vector<CDmJd> jds(3);
    const double zhs[] = {20, 100, 180};
    const int numbers[] = {1, 2, -999999999};
    const wchar_t* names[] = {L"检查井", L"三通井", L"检查井"};
    for (int i = 0; i < 3; ++i) {
        jds[i].dZh = zhs[i];
        jds[i].pEnt->SetBh(numbers[i]);
        jds[i].strWellName = names[i];
    }
    std::vector<CDmGd> gds(2);
    gds[1].SetEnt(CVemkPg());
    data.vecGx = {CDmGx(gds, jds)};
    stuDmPubParam pub = RegisteredDrawing::Pub();
    pub.nSectionType = kDmCentreLine;
    RegisteredDrawing drawing(data, pub, RegisteredDrawing::Head());
    ICalculate& calc = drawing.calc();

    AcDbObjectId outline;
    CreateBiaoChi()->DrawRuler(outline);
    acutPrintf(L"\nruler outline: %s", static_cast<LPCTSTR>(handleOf(outline)));
    CreateDmGrid()->Draw();
    auto points = [&](const auto& line) {
        AcGePoint3dArray out;
        for (const auto& sample : line) out.append(AcGePoint3d(calc.ZhToX(sample.dZh), calc.ElevToY(sample.dElev), 0));
        return out;
    };
    CreateNatureGround()->DrawLine(points(data.setNature.vecLines[0]));
    CreateDesignGround()->DrawLine(points(data.setDesign.vecLines[0]));
    std::unique_ptr<CJDBiaoZhuForCd> labels = CreateJDBiaoZhuForCd();
    for (CDmJd& jd : data.vecGx[0].vecJd) {
        if (!calc.IsZhInRange(jd.dZh)) continue;
        labels->SetJd(&jd);
        labels->Draw();
    }
    acutPrintf(L"\nrecorded: %d", static_cast<int>(drawing.list.GetIds().size()));
    return acedRetVoid();
}

// (profiletest_drawing): registers a small profile (natural ground 0-200,
// 1:1000, table corner at the origin) as the drawing engine does and draws
// with the primitives: a span label, two slope marks (one crowded), ground
// symbols along a line that turns back towards -X, the scale captions, a
// sheet frame, an inserted DMFH drawing and the sheet layout.
int profileTestDrawing() {
    stuDmData data;
    data.setNature.vecLines = {{{0, 10}, {200, 12}}};
    const stuDmPubParam pub = RegisteredDrawing::Pub();
    stuDmTableHead head = RegisteredDrawing::Head();
    head.dHeadValue = 30;
    RegisteredDrawing drawing(data, pub, head);
    const stuDmCtParam& ct = *GetDmCtData()->GetCtParam();

    DrawSpanLabel(10, AcGePoint3d(20, -5, 0), AcGePoint3d(80, -5, 0), L"60.0", 1);
    DrawSlopeMark(10, AcGePoint3d(100, -15, 0), AcGePoint3d(140, -15, 0), L"1.0%", L"40.0", 0, 1);
    DrawSlopeMark(10, AcGePoint3d(140, -15, 0), AcGePoint3d(150, -15, 0), L"2.5%", L"10.0", 1, 1);
    auto* ground = new AcDbPolyline;
    ground->addVertexAt(0, AcGePoint2d(0, 30));
    ground->addVertexAt(1, AcGePoint2d(100, 40));
    ground->addVertexAt(2, AcGePoint2d(60, 60));
    DrawGroundSymbols(appendToModelSpace(ground), 1);
    DrawScaleCaptions();
    AcGePoint3d outer, inner;
    double a = 0, b = 0, c = 0, d = 0;
    const int framed = DrawTukuang(AcGePoint3d(-50, -80, 0), ct, pub, 420, 297, outer, inner, a, b, c, d, true,
                                   L"纵断面图", L"第1张");
    acutPrintf(L"\nframe %d: inner (%.1f,%.1f) %.1f x %.1f, title %.1f x %.1f", framed, inner.x, inner.y, a, b, c, d);
    CString dmfh;
    dmfh.Format(L"%sdwg\\DMFH.dwg", static_cast<LPCTSTR>(QV::GetInstallDir()));
    const AcDbObjectId inserted = InsertDwgByCommand(dmfh, AcGePoint3d(300, 0, 0), 2, 2, 0, true);
    acutPrintf(L"\ninserted: %s", inserted.isNull() ? L"no" : L"yes");
    const AcDbObjectId sheet = GetOrCreateLayout(L"纵断裁图");
    acutPrintf(L"\nlayout block: %s", sheet.isNull() ? L"none" : L"made");
    acutPrintf(L"\nrecorded: %d", static_cast<int>(drawing.list.GetIds().size()));
    return acedRetVoid();
}

// (profiletest_sheets): the pipeline W1-W2-W3 with its ground from the
// road's files, drawn through the sheet output as the profile command
// draws it: once as a single sheet at the origin, once framed (A3, corner
// title block) to its right. Prints each sheet's result and size and the
// ruler outline it was stored on.
int profileTestSheets() {
    CDmCtData* context = GetDmCtData();
    if (!LoadTableHeadSettings() || !PrepareSheetOutput()) {
        acutPrintf(L"\nno sheet output");
        return acedRetVoid();
    }
    PlanProfile plan;
    if (!plan.Extract(2, 2, 0)) return acedRetVoid();
    plan.Sample();
    NeatenDmData(plan.data);
    // Beside the plan, which lies around (0, 0).
    AcGePoint3d corner(0, -400, 0);
    for (const int single : {1, 0}) {
        stuDmData data = plan.data;
        stuDmPubParam pub = plan.pub;
        pub.dHorzScale = 500;
        pub.dVertScale = 100;
        pub.bNoDivide = single;
        stuDmCtParam ct;
        ct.nStdSheet = 3;
        ct.dSheetLength = 420;
        ct.dSheetWidth = 297;
        context->SetPubParam(pub);
        context->SetCtParam(ct);
        double width = 0, height = 0;
        int stop = 0;
        CDraw sheet(&data, &pub, &ct, 1, 1, &corner);
        const int drawn = sheet.Run(&width, &height, &stop, 1);
        acutPrintf(L"\n%s: %d, stop %d, %.1f x %.1f, ruler %s\n", single ? L"single sheet" : L"framed sheet", drawn,
                   stop, width, height, static_cast<LPCTSTR>(handleOf(context->GetBiaoChiId())));
        corner.x += width + CDmCalc::PaperMmToDrawing(200, pub);
    }
    return acedRetVoid();
}

const AcRxArxLispFunction kLispFunctions[] = {
    {L"profiletest_dimlist", &profileTestDimList},
    {L"profiletest_makeplan", &profileTestMakePlan},
    {L"profiletest_chainages", &profileTestChainages},
    {L"profiletest_settings", &profileTestSettings},
    {L"profiletest_saveprofile", &profileTestSaveProfile},
    {L"profiletest_loadprofile", &profileTestLoadProfile},
    {L"profiletest_flagline", &profileTestFlagLine},
    {L"profiletest_pgsnear", &profileTestPgsNear},
    {L"profiletest_surveypoints", &profileTestSurveyPoints},
    {L"profiletest_pointgrid", &profileTestPointGrid},
    {L"profiletest_drawing", &profileTestDrawing},
    {L"profiletest_elements", &profileTestElements},
    {L"profiletest_extract", &profileTestExtract},
    {L"profiletest_sheets", &profileTestSheets},
};

class ProfileTestApp : public AcRxArxApp {
public:
    ProfileTestApp() : AcRxArxApp({}, kLispFunctions) {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(ProfileTestApp)
