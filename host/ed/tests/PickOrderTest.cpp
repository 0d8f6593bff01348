// A pick on a point that several entities share takes the one a user sees on
// top, the last in draw order; a pick that asks for a kind takes the topmost
// of that kind.

#include <functional>

#include "AcDb.h"
#include "AcEdCommandStack.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "AcEdView.h"
#include "DrawingFixture.h"
#include "PromptInput.h"

namespace {

// Routes meeting at a well, as a plan draws them, and a profile's grid
// crossed by its ground and pipe lines. Made in this order.
class SharedPoints : public cadhost::test::DrawingTest {
protected:
    // The order of the add calls below is the draw order the picks rely on. trench comes after
    // ductBank and well where all three meet at 50,0. startWell comes after the end of ductBank at
    // 0,0. lateGrid comes after pipe where they cross at 110,20.
    SharedPoints() {
        cadhost::ViewState view = cadhost::currentView();
        view.height = 100;  // a pick box of 1.5: the well's symbol lies within it from its centre
        cadhost::setCurrentView(view);
        ductBank = add(line(0, 0, 50, 0), L"PG");
        // Builds a block named WELL that holds one circle of radius 1.2 about its origin; the
        // references at 50,0 and 0,0 place the circle around those points.
        AcDbBlockTable* blocks = nullptr;
        db->getBlockTable(blocks, AcDb::kForWrite);
        auto* symbol = new AcDbBlockTableRecord;
        symbol->setName(L"WELL");
        AcDbObjectId symbolId;
        blocks->add(symbolId, symbol);
        blocks->close();
        auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.2);
        // Once the circle is appended, the block owns it, so it is closed and not deleted; the
        // block is closed after it for the same reason.
        symbol->appendAcDbEntity(circle);
        circle->close();
        symbol->close();
        // The second argument of add is the layer name, which the group-8 filter "GROUND,PIPE" in
        // the first test matches against.
        well = add(new AcDbBlockReference({50, 0, 0}, symbolId), L"WELL");
        trench = add(line(50, 0, 50, 50), L"QG");
        startWell = add(new AcDbBlockReference({0, 0, 0}, symbolId), L"WELL");
        grid = add(line(100, -50, 100, 50), L"GRID");
        ground = add(line(80, 10, 120, 10), L"GROUND");
        pipe = add(line(80, 20, 120, 20), L"PIPE");
        lateGrid = add(line(110, -50, 110, 50), L"GRID");
    }

    // Returns a two-vertex polyline that is not yet in the database; add takes it from here.
    static AcDbPolyline* line(double x0, double y0, double x1, double y1) {
        auto* p = new AcDbPolyline;
        p->addVertexAt(0, {x0, y0});
        p->addVertexAt(1, {x1, y1});
        return p;
    }

    AcDbObjectId ductBank, well, trench, startWell, grid, ground, pipe, lateGrid;
};

// The id stays null unless acdbGetObjectId fills it.
AcDbObjectId idOf(const ads_name name) {
    AcDbObjectId id;
    acdbGetObjectId(id, name);
    return id;
}

// What each way of picking takes at a point: null when it takes nothing.
AcDbObjectId entsel(const wchar_t* at, const resbuf*) {
    cadhost::editorInput().setScript({at});
    ads_name name;
    ads_point point;
    return acedEntSel(nullptr, name, point) == RTNORM ? idOf(name) : AcDbObjectId();
}

// The lambda adapts passesSelectionFilter to the void* chain the host takes. The table shows that
// when nothing at the point passes, it still returns the topmost entity, as at 25,0 with circles.
AcDbObjectId entselOfKind(const wchar_t* at, const resbuf* filter) {
    cadhost::editorInput().setScript({at});
    ads_name name;
    ads_point point;
    const auto passes = [](const AcDbObjectId& id, const void* chain) {
        return cadhost::passesSelectionFilter(id, static_cast<const resbuf*>(chain));
    };
    return cadhost::entSelOfKind(nullptr, name, point, passes, filter) == RTNORM ? idOf(name) : AcDbObjectId();
}

// Yields an id only when the set holds exactly one entity. The set is freed only after RTNORM,
// because a failed call leaves no set to free.
AcDbObjectId fromSet(int rc, const ads_name ss) {
    if (rc != RTNORM) return {};
    Adesk::Int32 length = 0;
    acedSSLength(ss, &length);
    ads_name first;
    const AcDbObjectId id = length == 1 && acedSSName(ss, 0, first) == RTNORM ? idOf(first) : AcDbObjectId();
    acedSSFree(ss);
    return id;
}

// Hands the point straight to acedSSGet, so no scripted answer is read.
AcDbObjectId ssgetAtPoint(const wchar_t* at, const resbuf* filter) {
    const auto p = cadhost::parsePoint(at);
    const ads_point point = {p->x, p->y, 0};
    ads_name ss;
    return fromSet(acedSSGet(nullptr, point, nullptr, filter, ss), ss);
}

// In ":S" mode acedSSGet reads a single pick from the script and ends without asking for more.
AcDbObjectId singlePick(const wchar_t* at, const resbuf* filter) {
    cadhost::editorInput().setScript({at});
    ads_name ss;
    return fromSet(acedSSGet(L":S", nullptr, nullptr, filter, ss), ss);
}

TEST_F(SharedPoints, APickTakesTheTopmostEntityAndAPickOfAKindTheTopmostOfTheKind) {
    // RTDXF0 filters on entity type and group 8 on layer; all three chains are released at the end
    // of the test.
    resbuf* wells = acutBuildList(RTDXF0, L"INSERT", 0);
    resbuf* groundOrPipe = acutBuildList(8, L"GROUND,PIPE", 0);
    resbuf* circles = acutBuildList(RTDXF0, L"CIRCLE", 0);
    using Pick = AcDbObjectId (*)(const wchar_t*, const resbuf*);
    struct Case {
        const char* what;
        Pick pick;
        const wchar_t* at;
        const resbuf* filter;
        AcDbObjectId expected;
    } kCases[] = {
        {"entsel where two routes and a well meet: the route made last", entsel, L"50,0", nullptr, trench},
        {"entsel beside the well, off the routes' end", entsel, L"51,-1.6", nullptr, well},
        {"entsel at the centre of a well made after the route ending there", entsel, L"0,0", nullptr, startWell},
        {"entsel on one route alone", entsel, L"25,0", nullptr, ductBank},
        {"entsel on the grid where the ground line crosses it: the ground line", entsel, L"100,10", nullptr, ground},
        {"entsel on a grid line made after the pipe: the grid", entsel, L"110,20", nullptr, lateGrid},
        {"entsel on the pipe beside that grid line: the grid, on top", entsel, L"110.5,20", nullptr, lateGrid},
        {"a pick of wells at the well's centre", entselOfKind, L"50,0", wells, well},
        {"a pick of ground or pipe lines on the grid", entselOfKind, L"110,20", groundOrPipe, pipe},
        {"a pick of a kind not there: the topmost, for the caller to refuse", entselOfKind, L"25,0", circles, ductBank},
        {"a pick of a kind where nothing is", entselOfKind, L"25,25", wells, AcDbObjectId()},
        {"ssget at a point", ssgetAtPoint, L"50,0", nullptr, trench},
        {"ssget of wells at a point", ssgetAtPoint, L"50,0", wells, well},
        {"ssget of ground or pipe lines on the grid", ssgetAtPoint, L"110,20", groundOrPipe, pipe},
        {"ssget of a kind not there", ssgetAtPoint, L"25,0", circles, AcDbObjectId()},
        {"a single pick of the user", singlePick, L"50,0", nullptr, trench},
        {"a single pick of the user, of wells", singlePick, L"50,0", wells, well},
        {"a single pick of the user, of ground or pipe lines", singlePick, L"110,20", groundOrPipe, pipe},
    };
    // SCOPED_TRACE labels any failure with its case. The EXPECT checks do not stop the loop, so
    // the chains are still released.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.pick(c.at, c.filter), c.expected);
    }
    for (resbuf* chain : {wells, groundOrPipe, circles}) acutRelRb(chain);
}

// A user's single pick of a kind where only other kinds are reports the one
// it found as filtered out.
TEST_F(SharedPoints, AUserPickOnOtherKindsOnlyIsFilteredOut) {
    resbuf* circles = acutBuildList(RTDXF0, L"CIRCLE", 0);
    // The empty second answer ends the selection. The one entity found at 50,0 is filtered out, so
    // acedSSGet returns RTERROR.
    answers({L"50,0", L""});
    ads_name ss;
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, circles, ss), RTERROR);
    EXPECT_NE(out.text().find("Select objects: 50,0\n1 found\n1 was filtered out.\n"), std::string::npos) << out.text();
    acutRelRb(circles);
}

// The space's draw order table, once it has one, decides what is on top.
TEST_F(SharedPoints, TheDrawOrderTableDecidesWhatIsOnTop) {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbSortentsTable* order = nullptr;
    // Passing true creates the draw order table. The second open passes false because the table
    // then exists.
    ASSERT_EQ(space->getSortentsTable(order, AcDb::kForWrite, true), Acad::eOk);
    AcDbObjectIdArray down;
    down.append(trench);
    ASSERT_EQ(order->moveToBottom(down), Acad::eOk);
    order->close();
    space->close();
    // With trench at the bottom, the order at 50,0 runs trench, ductBank, well, so well is on top.
    EXPECT_EQ(entsel(L"50,0", nullptr), well);
    AcDbObjectIdArray up;
    up.append(ductBank);
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->getSortentsTable(order, AcDb::kForWrite, false), Acad::eOk);
    ASSERT_EQ(order->moveToTop(up), Acad::eOk);
    order->close();
    space->close();
    // Moving ductBank to the top puts it above well and trench.
    EXPECT_EQ(entsel(L"50,0", nullptr), ductBank);
}

}  // namespace
