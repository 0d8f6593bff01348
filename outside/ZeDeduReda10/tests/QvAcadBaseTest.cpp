/*
 * Tests the QvAcadBase helpers against a working drawing. AppendEntity adds to model space and
 * either leaves the entity open or closes it, ids and entity names convert both ways, and
 * MeasureText gives a width from a text style's width factor or from a given factor. EraseEntity
 * returns a status for each case, and TidyPolyline and ReversePolyline are checked against a table
 * of vertices. The helpers V, polylineOf, verticesOf and lengthOf build polylines and read them
 * back, so each case compares exact vertices and, where the shape should stay, the whole length.
 */
#include "QvAcadBase.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "TextEncoding.h"
#include "WorkingDrawingTest.h"

#include <memory>

namespace {

using QvAcadBaseTest = WorkingDrawingTest;

// Without the third argument, the appended entity stays open for write and the caller must close
// it. With true, AppendEntity closes it, so it can be opened for write again.
TEST_F(QvAcadBaseTest, AppendEntityLeavesItOpenOrClosesIt) {
    auto* open = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    ASSERT_EQ(QvAcadBase::AppendEntity(open, id), Acad::eOk);
    EXPECT_EQ(id, open->objectId());
    EXPECT_TRUE(open->isWriteEnabled());  // the caller closes it
    EXPECT_EQ(open->ownerId(), db->modelSpaceId());
    open->close();

    auto* closed = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    AcDbObjectId closedId;
    ASSERT_EQ(QvAcadBase::AppendEntity(closed, closedId, true), Acad::eOk);
    AcDbObjectPointer<AcDbLine> reopened(closedId, AcDb::kForWrite);  // not open any more
    EXPECT_EQ(reopened.openStatus(), Acad::eOk);
}

TEST_F(QvAcadBaseTest, ObjectIdsAndEntityNamesGoBothWays) {
    AcDbObjectId id;
    ASSERT_EQ(QvAcadBase::AppendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), id, true), Acad::eOk);
    ads_name name = {0, 0};
    ASSERT_EQ(QvAcadBase::ObjIdToEname(id, name), Acad::eOk);
    AcDbObjectId back;
    ASSERT_EQ(QvAcadBase::EnameToObjId(name, back), Acad::eOk);
    EXPECT_EQ(back, id);
    // A null id gives eNullObjectId and no conversion.
    EXPECT_EQ(QvAcadBase::ObjIdToEname(AcDbObjectId(), name), Acad::eNullObjectId);
}

TEST_F(QvAcadBaseTest, FailedAppendLeavesTheEntityToTheCaller) {
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // Clearing the working database makes AppendEntity fail. The id is set to model space first,
    // so the test shows that a failure resets it to null.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcDbObjectId id = db->modelSpaceId();
    EXPECT_NE(QvAcadBase::AppendEntity(line.get(), id, true), Acad::eOk);
    EXPECT_TRUE(id.isNull());
    // The failed entity has no id, so it still belongs to the caller, and the unique_ptr deletes
    // it.
    EXPECT_TRUE(line->objectId().isNull());
    EXPECT_NE(QvAcadBase::AppendEntity(nullptr, id), Acad::eOk);
}

TEST_F(QvAcadBaseTest, MeasureTextWithTheStylesFactorOrAGivenOne) {
    AcDbObjectId narrow;
    {
        AcDbTextStyleTable* styles = nullptr;
        ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(L"Narrow");
        style->setXScale(0.7);
        ASSERT_EQ(styles->add(narrow, style), Acad::eOk);
        style->close();
        styles->close();
    }
    struct Case { const wchar_t* text; AcDbObjectId style; double factor; double width; };
    // Each expected width is the character widths times the text height times the width factor:
    // 0.6 for each ASCII character and 1 for 井. For example, K0+100 at height 2 with the style's
    // 0.7 gives 6×0.6×2×0.7 = 5.04, and 井1 with no style gives (1+0.6)×2 = 3.2. A factor of -1
    // means the style's own factor is used; empty text gives 0.
    const Case cases[] = {
        {L"K0+100", narrow, -1, 6 * 0.6 * 2 * 0.7},  // the style's own factor
        {L"K0+100", narrow, 1.0, 6 * 0.6 * 2},        // a given one wins
        {L"井1", AcDbObjectId(), -1, (1 + 0.6) * 2},    // no style: 1.0
        {L"", narrow, -1, 0},
    };
    for (const Case& c : cases) {
        // The width starts at -1, so a call that left it untouched fails the comparison.
        double width = -1;
        EXPECT_TRUE(QvAcadBase::MeasureText(c.text, 2, width, c.style, c.factor));
        EXPECT_NEAR(width, c.width, 1e-12) << cadhost::wideToUtf8(c.text);
    }
    double untouched = 9;
    // The model space id is not a text style, so MeasureText returns false and leaves the width at
    // 9.
    EXPECT_FALSE(QvAcadBase::MeasureText(L"x", 2, untouched, db->modelSpaceId(), -1));  // no text style
    EXPECT_EQ(untouched, 9);
}

TEST_F(QvAcadBaseTest, EraseEntityTellsWhyNot) {
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    EXPECT_EQ(QvAcadBase::EraseEntity(line), Acad::eOk);
    EXPECT_TRUE(line.isErased());
    // Erasing an entity that was already erased reports eWasErased, not eOk.
    EXPECT_EQ(QvAcadBase::EraseEntity(line), Acad::eWasErased);
    EXPECT_EQ(QvAcadBase::EraseEntity(AcDbObjectId()), Acad::eNullObjectId);
    EXPECT_STREQ(QvAcadBase::kOsmodeName, L"OSMODE");
}

// A polyline's vertices as (x, y, bulge, start width, end width).
struct V {
    // Vertices are compared with exact ==, so each expected value in the table must equal the
    // stored double exactly.
    double x, y, bulge, startWidth, endWidth;
    bool operator==(const V& o) const {
        return x == o.x && y == o.y && bulge == o.bulge && startWidth == o.startWidth && endWidth == o.endWidth;
    }
};

// Vertex i is inserted at index i, so the order stays the order of the list. The closed flag is
// set after all the vertices are added.
std::unique_ptr<AcDbPolyline> polylineOf(const std::vector<V>& vertices, bool closed) {
    auto polyline = std::make_unique<AcDbPolyline>();
    for (unsigned int i = 0; i < vertices.size(); ++i) {
        const V& v = vertices[i];
        polyline->addVertexAt(i, AcGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth);
    }
    polyline->setClosed(closed);
    return polyline;
}

// Reads each vertex's point, bulge and start and end widths into a V, in vertex order.
std::vector<V> verticesOf(const AcDbPolyline& polyline) {
    std::vector<V> out;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        AcGePoint2d p;
        V v{};
        polyline.getPointAt(i, p);
        polyline.getBulgeAt(i, v.bulge);
        polyline.getWidthsAt(i, v.startWidth, v.endWidth);
        v.x = p.x;
        v.y = p.y;
        out.push_back(v);
    }
    return out;
}

// The distance at the end parameter is the length of the whole polyline, arcs included.
double lengthOf(const AcDbPolyline& polyline) {
    double end = 0, length = 0;
    polyline.getEndParam(end);
    polyline.getDistAtParam(end, length);
    return length;
}

TEST(PolylineHelpers, TidyAndReverseAsATable) {
    enum Op { Tidy, Reverse };
    struct Case {
        const char* what;
        Op op;
        bool closed;
        std::vector<V> before, after;
        bool keepsShape = true;
    };
    // In the second Tidy case, the arc bulge 0.5 sits on a segment with no length and moves to the
    // segment that goes to (10,0). That changes the length, so keepsShape is false. In Reverse,
    // the segments run backwards, each bulge changes sign and each pair of widths swaps: the
    // segment (0,0)→(10,0) with bulge 0.5 and widths 1,2 becomes (10,0)→(0,0) with -0.5 and widths
    // 2,1. In the closed case, the closing segment of the reversed polyline is the old closing
    // segment reversed, so -0.1 stays last.
    const Case cases[] = {
        {"a repeat before an arc keeps the arc's vertex", Tidy, false,
         {{0, 0, 0, 1, 1}, {0, 0, 0.5, 2, 2}, {10, 0, 0, 0, 0}}, {{0, 0, 0.5, 2, 2}, {10, 0, 0, 0, 0}}},
        {"an arc left on the segment without length goes on to the next one", Tidy, false,
         {{0, 0, 0.5, 1, 1}, {0, 0, 0, 2, 2}, {10, 0, 0, 0, 0}}, {{0, 0, 0.5, 1, 1}, {10, 0, 0, 0, 0}}, false},
        {"both arcs: the second, which has a length, stays", Tidy, false,
         {{0, 0, 0.5, 1, 1}, {0, 0, -0.2, 2, 2}, {10, 0, 0, 0, 0}}, {{0, 0, -0.2, 2, 2}, {10, 0, 0, 0, 0}}},
        {"three in a row become one", Tidy, false,
         {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {5, 5, 0, 0, 0}}, {{1, 1, 0, 0, 0}, {5, 5, 0, 0, 0}}},
        {"a closed polyline's repeated last vertex goes", Tidy, true,
         {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 0, 0, 0, 0}},
         {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}}},
        {"nothing repeated, nothing changes", Tidy, false,
         {{0, 0, 0.2, 0, 0}, {5, 0, 0, 0, 0}}, {{0, 0, 0.2, 0, 0}, {5, 0, 0, 0, 0}}},
        {"reversed segments keep their arcs and widths", Reverse, false,
         {{0, 0, 0.5, 1, 2}, {10, 0, 0, 3, 4}, {10, 10, 0, 0, 0}},
         {{10, 10, 0, 4, 3}, {10, 0, -0.5, 2, 1}, {0, 0, 0, 0, 0}}},
        {"a closed polyline's closing arc stays last", Reverse, true,
         {{0, 0, 0.3, 0, 0}, {10, 0, 0.2, 0, 0}, {10, 10, 0.1, 0, 0}},
         {{10, 10, -0.2, 0, 0}, {10, 0, -0.3, 0, 0}, {0, 0, -0.1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto polyline = polylineOf(c.before, c.closed);
        const double length = lengthOf(*polyline);
        // The same call feeds either operation, so one table holds both.
        EXPECT_TRUE(c.op == Tidy ? QvAcadBase::TidyPolyline(polyline.get(), 0.01, 0.001, 0.001, 0.01)
                                 : QvAcadBase::ReversePolyline(polyline.get()));
        EXPECT_EQ(verticesOf(*polyline), c.after);
        if (c.keepsShape) {
            EXPECT_NEAR(lengthOf(*polyline), length, 1e-9);
        }
    }
}

TEST_F(QvAcadBaseTest, PolylinesNotOpenForWriteAreLeftAlone) {
    // release() passes ownership to the drawing through append.
    const AcDbObjectId id = append(polylineOf({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {5, 0, 0, 0, 0}}, false).release());
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    // A polyline opened only for read is refused by both helpers, which return false. Its three
    // vertices, repeat included, stay as they were.
    EXPECT_FALSE(QvAcadBase::TidyPolyline(polyline, 0.01, 0.001, 0.001, 0.01));
    EXPECT_FALSE(QvAcadBase::ReversePolyline(polyline));
    EXPECT_EQ(polyline->numVerts(), 3u);
    EXPECT_FALSE(QvAcadBase::TidyPolyline(nullptr, 0, 0, 0, 0));
}

}  // namespace
