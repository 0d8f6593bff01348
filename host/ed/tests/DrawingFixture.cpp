/*
 * Supports the drawing tests with a fixture that owns a database, made the working database and
 * current document for each test and closed with it. Helpers add layers, registered applications
 * and entities to model space, and a minimal two-point entity stands in for a line. members turns
 * a selection set into object ids. openDrawing replaces the database with one read from DXF,
 * closing the previous document first.
 */
#include "DrawingFixture.h"

#include "AcEdSelection.h"
#include "DxfFile.h"

CADHOST_RX_DEFINE_CREATABLE(cadhost::test::TestLine, AcDbEntity, L"TESTLINE", nullptr)
CADHOST_RX_DEFINE_CREATABLE(cadhost::test::TestPolyline, cadhost::test::TestLine, L"TESTPOLYLINE", nullptr)

namespace cadhost::test {

Adesk::Boolean TestLine::worldDraw(AcGiWorldDraw* mode) {
    const AcGePoint3d points[2] = {mA, mB};
    // The entity draws itself as a single two-point polyline from mA to mB.
    mode->geometry().polyline(2, points);
    return true;
}

Acad::ErrorStatus TestLine::getGeomExtents(AcDbExtents& extents) const {
    // The extents are reset before both endpoints are added, so any previous contents of the
    // argument are discarded.
    extents = AcDbExtents();
    extents.addPoint(mA);
    extents.addPoint(mB);
    return Acad::eOk;
}

DrawingTest::DrawingTest() : db(std::make_unique<AcDbDatabase>()) {
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    setCurrentDocument(db.get());
}

DrawingTest::~DrawingTest() {
    documentClosed(db.get());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

namespace {
// A record is added only when its name is absent, so repeated calls with one name are harmless. A
// failed table open makes ASSERT_EQ return from this void helper.
template <class Table, class Record>
void addRecord(AcDbDatabase* db, const ACHAR* name) {
    Table* table = nullptr;
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    if (!table->has(name)) {
        auto* record = new Record;
        record->setName(name);
        table->add(record);
        record->close();
    }
    table->close();
}
}  // namespace

void DrawingTest::openDrawing(const std::string& path) {
    // If reading fails, the assertion returns before the current document is closed, so the
    // fixture keeps its old database.
    auto read = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false);
    ASSERT_EQ(readDxfFile(read.get(), path), Acad::eOk) << lastDxfError();
    // The old document is closed while its database still exists, before the unique pointer
    // releases it.
    documentClosed(db.get());
    db = std::move(read);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    setCurrentDocument(db.get());
}

void DrawingTest::addLayer(const ACHAR* name) { addRecord<AcDbLayerTable, AcDbLayerTableRecord>(db.get(), name); }

void DrawingTest::registerApp(const ACHAR* name) {
    addRecord<AcDbRegAppTable, AcDbRegAppTableRecord>(db.get(), name);
}

// The entity is appended first and then given its layer, color and xdata while still open. Each
// application contributes a 1001 group with its name and a 1000 group "data". tail moves to the
// last buffer's rbnext so the next pair is chained on.
AcDbObjectId DrawingTest::add(AcDbEntity* entity, const ACHAR* layer, int color,
                              std::initializer_list<const ACHAR*> apps) {
    addLayer(layer);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    ms->close();
    entity->setLayer(layer);
    entity->setColorIndex(static_cast<Adesk::UInt16>(color));
    resbuf* xdata = nullptr;
    resbuf** tail = &xdata;
    for (const ACHAR* app : apps) {
        registerApp(app);
        *tail = acutBuildList(1001, app, 1000, L"data", 0);
        tail = &cadhost::lastRb(*tail)->rbnext;
    }
    if (xdata) {
        EXPECT_EQ(entity->setXData(xdata), Acad::eOk);
    }
    // The list is released after setXData, and entity->close() then ends this code's use of the
    // entity.
    acutRelRb(xdata);
    entity->close();
    return id;
}

AcDbObjectId DrawingTest::addLine(double x0, double y0, double x1, double y1, const ACHAR* layer) {
    return add(new TestLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)), layer);
}

std::size_t DrawingTest::entityCount() const {
    ads_name ss;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
    std::size_t n = members(ss).size();
    acedSSFree(ss);
    return n;
}

std::vector<AcDbObjectId> members(const ads_name ss) {
    std::vector<AcDbObjectId> ids;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        // An entry whose name or object id cannot be read is skipped, so the result may be shorter
        // than the set.
        if (acedSSName(ss, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.push_back(id);
    }
    return ids;
}

}  // namespace cadhost::test
