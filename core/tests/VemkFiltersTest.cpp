/*
 * Checks the selection filters Vemk builds, first item by item as text, then by running each one
 * against a drawing with one entity of each kind and comparing the ids it selects. Route kinds are
 * matched by 1001 wildcard patterns on the type tag's class chain. Temporary duct banks also carry
 * the VemkTempPg app, and the main filters leave them out with a NOT clause. The last test checks
 * GetAdjacentEdges, which collects the curves that end near a point.
 */
#include "DrawingFixture.h"
#include "Vemk.h"
#include "VemkTypeManage.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include "AcDbEntityList.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcDbPolyline.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each pattern matches any app name that contains the class chain of its kind.
const std::wstring kQg = L"*CVemkEnt_CVemkXL_CVemkQg*";
const std::wstring kPg = L"*CVemkEnt_CVemkXL_CVemkPg*";
const std::wstring kWell = L"*CVemkEnt_CVemkWell*";

// A chain as text: "(code value)" items, the xdata marker as "(-3)".
std::wstring describe(resbuf* chain) {
    // Reads every value as a string, so only chains made of string groups and -3 markers can be
    // described. It releases the chain, so callers hand it over.
    std::wstring text;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        text += L"(" + std::to_wstring(rb->restype);
        // The -3 xdata marker carries no value.
        if (rb->restype != -3) text += L" " + std::wstring(rb->resval.rstring);
        text += L")";
    }
    acutRelRb(chain);
    return text;
}

TEST(VemkFilters, ChainsItemByItem) {
    // The route chain is an OR of two ANDs; it reappears inside the main-routes expectation.
    const std::wstring routes = L"(-4 <OR)(-4 <AND)(0 *POLYLINE)(-3)(1001 " + kPg + L")(-4 AND>)(-4 <AND)(0 *POLYLINE)(-3)(1001 " +
                                kQg + L")(-4 AND>)(-4 OR>)";
    struct Case { const char* name; resbuf* chain; std::wstring expected; };
    const Case cases[] = {
        {"trench", Vemk::BulidQgSelFilter(), L"(0 *POLYLINE)(-3)(1001 " + kQg + L")"},
        {"duct bank", Vemk::BulidPgSelFilter(), L"(0 *POLYLINE)(-3)(1001 " + kPg + L")"},
        {"well", Vemk::BulidWellSelFilter(), L"(0 INSERT)(-3)(1001 " + kWell + L")"},
        {"routes", Vemk::BulidXlSelFilter(), routes},
        {"temporary", Vemk::BulidTempPgFilter(), L"(0 *POLYLINE)(-3)(1001 VemkTempPg)(-3)(1001 " + kPg + L")"},
        {"main routes", Vemk::BulidMainXlFilter(),
         L"(-4 <AND)" + routes + L"(-4 <NOT)(-3)(1001 VemkTempPg)(-4 NOT>)(-4 AND>)"},
        {"main duct banks", Vemk::BulidMainPgFilter(),
         L"(-4 <AND)(-4 <AND)(0 *POLYLINE)(-3)(1001 " + kPg +
             L")(-4 AND>)(-4 <NOT)(-3)(1001 VemkTempPg)(-4 NOT>)(-4 AND>)"},
        {"centre line by layer", Vemk::GetRoadCenterLineFilter(true), L"(0 LINE,ARC,POLYLINE,LWPOLYLINE)(8 AXIS)"},
        {"centre line by xdata", Vemk::GetRoadCenterLineFilter(false),
         L"(0 LINE,ARC,POLYLINE,LWPOLYLINE)(-3)(1001 DLZH_*)"},
    };
    // Each filter built in the table is released by describe.
    for (const Case& c : cases) EXPECT_EQ(cadhost::wideToUtf8(describe(c.chain)), cadhost::wideToUtf8(c.expected)) << c.name;
}

// A drawing with one of each kind of entity the filters tell apart.
class VemkFilterSelection : public EditorDrawingTest {
protected:
    // A two-vertex polyline 100 long at height y.
    AcDbObjectId polyline(double y) {
        auto* line = new AcDbPolyline;
        line->addVertexAt(0, AcGePoint2d(0, y));
        line->addVertexAt(1, AcGePoint2d(100, y));
        return append(line);
    }
    // Writes the type tag through the kind's type manager and expects 1.
    AcDbObjectId tagged(AcDbObjectId id, const CVemkEnt& kind) {
        EXPECT_EQ(kind.GetTypeManager()->WriteType(id), 1);
        return id;
    }
    AcDbObjectId withApp(AcDbObjectId id, const wchar_t* app) {
        // The app is registered before setXData, which takes only registered apps.
        acdbRegApp(app);
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        resbuf* xdata = acutBuildList(1001, app, 1000, L"K0+000", 0);
        EXPECT_EQ(entity->setXData(xdata), Acad::eOk);
        acutRelRb(xdata);
        return id;
    }
    // Every entity of the drawing that passes the filter, in creation order.
    static AcDbObjectIdArray selected(resbuf* filter) {
        ArxDbgSelSet selection;
        selection.allSelect(filter);
        // The filter is released once the selection has used it.
        acutRelRb(filter);
        AcDbObjectIdArray ids;
        selection.asArray(ids);
        return ids;
    }
    static AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
        AcDbObjectIdArray array;
        for (const AcDbObjectId& id : list) array.append(id);
        return array;
    }
};

// The temporary bank is tagged CVemkPg and flagged VemkTempPg, so it passes the duct-bank and
// route filters but not the main ones.
TEST_F(VemkFilterSelection, EachFilterSelectsItsKind) {
    const AcDbObjectId trench = tagged(polyline(0), CVemkQg());
    const AcDbObjectId duct = tagged(polyline(10), CVemkPg());
    const AcDbObjectId temporary = tagged(polyline(20), CVemkPg());
    Vemk::WriteTempPgFlag(temporary);
    AcDbObjectId well;
    ASSERT_EQ(Vemk::InsertBlk(blockFile(L"QjWell"), L"QjWell", AcGePoint3d(0, 0, 0), 0, 1, well, nullptr), 1);
    tagged(well, CVemkWell());
    const AcDbObjectId untaggedLine = append(new AcDbLine(AcGePoint3d(0, 30, 0), AcGePoint3d(100, 30, 0)));
    // Creates the AXIS layer first, because setLayer accepts only an existing layer.
    Vemk::GetLayer(L"AXIS");
    const AcDbObjectId axisLine = append(new AcDbLine(AcGePoint3d(0, 40, 0), AcGePoint3d(100, 40, 0)));
    {
        AcDbObjectPointer<AcDbEntity> entity(axisLine, AcDb::kForWrite);
        entity->setLayer(L"AXIS");
    }
    // The app name begins with DLZH_, so the xdata centre-line filter matches it.
    const AcDbObjectId road = withApp(polyline(50), L"DLZH_路一");
    // A trench line (never defined as a polyline) does not pass a route filter.
    tagged(untaggedLine, CVemkQg());

    struct Case { const char* name; resbuf* filter; AcDbObjectIdArray expected; };
    const Case cases[] = {
        {"trenches", Vemk::BulidQgSelFilter(), ids({trench})},
        {"duct banks", Vemk::BulidPgSelFilter(), ids({duct, temporary})},
        {"wells", Vemk::BulidWellSelFilter(), ids({well})},
        {"routes", Vemk::BulidXlSelFilter(), ids({trench, duct, temporary})},
        {"temporary duct banks", Vemk::BulidTempPgFilter(), ids({temporary})},
        {"main routes", Vemk::BulidMainXlFilter(), ids({trench, duct})},
        {"main duct banks", Vemk::BulidMainPgFilter(), ids({duct})},
        {"centre lines by layer", Vemk::GetRoadCenterLineFilter(true), ids({axisLine})},
        {"centre lines by xdata", Vemk::GetRoadCenterLineFilter(false), ids({road})},
    };
    for (const Case& c : cases) EXPECT_EQ(selected(c.filter), c.expected) << c.name;
}

// Only line ends within one unit of the point count. near ends 0.8 away; the vertical line starts
// 1.2 away and is left out; leaving starts 0.71 away in plan, and its z of 3 is not counted;
// through passes the point but ends far from it.
TEST_F(VemkFilterSelection, AdjacentEdgesEndWithinOneUnit) {
    const AcGePoint3d well(100, 100, 0);
    const AcDbObjectId near = append(new AcDbLine(AcGePoint3d(0, 100, 0), AcGePoint3d(99.2, 100, 0)));
    append(new AcDbLine(AcGePoint3d(100, 101.2, 0), AcGePoint3d(100, 200, 0)));
    const AcDbObjectId leaving = append(new AcDbLine(AcGePoint3d(100.5, 100.5, 3), AcGePoint3d(300, 300, 0)));
    const AcDbObjectId through = append(new AcDbLine(AcGePoint3d(50, 50, 0), AcGePoint3d(150, 150, 0)));
    AcGePoint3d at = well;
    AcArray<AcDbObjectId> edges;
    // A stale entry, to show that the result replaces what the array held.
    edges.append(through);  // emptied first
    ASSERT_TRUE(Vemk::GetAdjacentEdges(at, edges, ArxDbgRbList(acutBuildList(RTDXF0, L"LINE", 0))));
    EXPECT_EQ(edges, ids({near, leaving}));

    // Anything that is no curve stops the search.
    append(new AcDbPoint(AcGePoint3d(100.3, 100, 0)));
    // A point 0.3 away that is no curve makes the call fail.
    EXPECT_FALSE(Vemk::GetAdjacentEdges(at, edges, ArxDbgRbList(acutBuildList(RTDXF0, L"LINE,POINT", 0))));
    AcArray<AcDbObjectId> none;
    // No arcs at all: the call succeeds with an empty list.
    EXPECT_TRUE(Vemk::GetAdjacentEdges(at, none, ArxDbgRbList(acutBuildList(RTDXF0, L"ARC", 0))));
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
