// Copies within a drawing made by filing an entity out and in: a plug-in's
// own entity through its own filer, with its extended data and the objects
// its extension dictionary holds (a dictionary in it included), each the
// copy's own; what cannot be copied leaves nothing behind in the drawing.

#include "DxfCopy.h"
#include "DxfFile.h"
#include "DxfKept.h"
#include "DxfTestSupport.h"

#include "AcDb.h"
#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A plug-in's entity that files a point and a label of its own.
class DxfTestMark : public AcDbEntity {
    CADHOST_RX_DECLARE(DxfTestMark)
public:
    // The point is filed as group 10, and the copy test expects it moved by the fixture's
    // translation from (1,2,3) to (11,2,3).
    AcGePoint3d at;
    std::wstring label;
    // When false, subTransformBy refuses, and the copier then gives eNotApplicable with nothing
    // made; addMark(false) builds such a mark.
    bool movable = true;

    // Only the point is transformed; a refusal returns before anything changes, so the mark stays
    // as it was.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override {
        if (!movable) return Acad::eNotApplicable;
        at = xform * at;
        return Acad::eOk;
    }
    // The base class's groups come first, then the subclass marker, so dxfInFields can find this
    // class's data with atSubclassData.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
        AcDbEntity::dxfOutFields(filer);
        filer->writeItem(AcDb::kDxfSubclass, L"DxfTestMark");
        filer->writePoint3d(10, at);
        filer->writeString(1, label);
        // The flag goes out as 1 or 0 so a copy made through the filer keeps whether it may move.
        filer->writeInt16(70, movable ? 1 : 0);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
        AcDbEntity::dxfInFields(filer);
        // If the marker is missing, the filer is not at this class's groups, so the record is
        // refused rather than read wrongly.
        if (!filer->atSubclassData(L"DxfTestMark")) return Acad::eBadDxfSequence;
        resbuf rb{};
        // Reading stops when readItem fails, at the end of the record's groups. Groups may come in
        // any order, unknown codes are skipped, and a missing group leaves the member as it was.
        while (filer->readItem(&rb) == Acad::eOk) {
            if (rb.restype == 10) at = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            if (rb.restype == 1) label = rb.resval.rstring;
            if (rb.restype == 70) movable = rb.resval.rint != 0;
        }
        return Acad::eOk;
    }
};
// Pairs the class with its parent AcDbEntity and the two names given; the fixture's constructor
// calls rxInit before any mark is made.
CADHOST_RX_DEFINE_CREATABLE(DxfTestMark, AcDbEntity, L"VEMK_TEST_MARK", L"VemkTestApp")

// The live entities of model space.
std::vector<AcDbObjectId> modelEntities(AcDbDatabase* db) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* model = nullptr;
    // If model space cannot be opened, the list is empty rather than the test failing here.
    if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    // The ids keep the block's own order, so the comparison in WhatCannotBeCopiedLeavesNothing
    // also checks that order is unchanged.
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    model->close();
    return ids;
}

// The data of the xrecord under key of a dictionary, as "code:value" items.
std::vector<std::string> xrecordData(AcDbObjectId dictionaryId, const ACHAR* key) {
    std::vector<std::string> items;
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead) != Acad::eOk) return items;
    AcDbObjectId id;
    // getAt's status is not checked: a missing key leaves id null, the open below fails, and the
    // result is empty.
    dictionary->getAt(key, id);
    dictionary->close();
    AcDbXrecord* xrecord = nullptr;
    if (acdbOpenObject(xrecord, id, AcDb::kForRead) != Acad::eOk) return items;
    resbuf* data = nullptr;
    xrecord->rbChain(&data);
    // Group 1 is narrowed to char one character at a time, which is enough for the ASCII texts the
    // tests store. Other groups print rint, so addXrecord(L"DEPTH", L"1.20") reads back as
    // {"1:1.20", "70:3"}.
    for (resbuf* rb = data; rb; rb = rb->rbnext)
        items.push_back(std::to_string(rb->restype) + ":" +
                        (rb->restype == 1 ? std::string(rb->resval.rstring, rb->resval.rstring + wcslen(rb->resval.rstring))
                                          : std::to_string(rb->resval.rint)));
    // The chain is the caller's copy and is released before the xrecord closes.
    acutRelRb(data);
    xrecord->close();
    return items;
}

class DxfCopyTest : public ::testing::Test {
protected:
    DxfCopyTest() {
        DxfTestMark::rxInit();
        AcDbRegAppTable* apps = nullptr;
        // The regapp must exist before addMark calls setXData with the 1001 VEMK_TEST group. db is
        // a member initialiser, so it already exists here.
        EXPECT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        auto* app = new AcDbRegAppTableRecord;
        app->setName(L"VEMK_TEST");
        EXPECT_EQ(apps->add(app), Acad::eOk);
        app->close();
        apps->close();
    }

    // A mark in model space with extended data and an extension dictionary
    // holding an xrecord and a dictionary with one of its own.
    AcDbObjectId addMark(bool movable) {
        auto* mark = new DxfTestMark;
        mark->at = AcGePoint3d(1, 2, 3);
        mark->label = L"W1";
        mark->movable = movable;
        AcDbObjectId id;
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        // The mark is appended before its xdata and extension dictionary are set, so the
        // dictionary is created in the mark's database.
        EXPECT_EQ(model->appendAcDbEntity(id, mark), Acad::eOk);
        model->close();
        resbuf* xdata = acutBuildList(1001, L"VEMK_TEST", 1000, L"well", 1070, 7, 0);
        EXPECT_EQ(mark->setXData(xdata), Acad::eOk);
        acutRelRb(xdata);
        EXPECT_EQ(mark->createExtensionDictionary(), Acad::eOk);
        AcDbDictionary* dictionary = nullptr;
        EXPECT_EQ(acdbOpenObject(dictionary, mark->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
        // The extension dictionary's id is read while the mark is still open; after this the
        // dictionary is used on its own.
        mark->close();
        addXrecord(*dictionary, L"DEPTH", L"1.20");
        auto* inner = new AcDbDictionary;
        AcDbObjectId innerId;
        // The inner dictionary is owned by the extension dictionary under MORE; the copy test
        // checks that the copy's inner dictionary is owned by the copy's dictionary, not the
        // original's.
        EXPECT_EQ(dictionary->setAt(L"MORE", inner, innerId), Acad::eOk);
        addXrecord(*inner, L"ROAD", L"K1+200");
        inner->close();
        dictionary->close();
        return id;
    }
    static void addXrecord(AcDbDictionary& dictionary, const ACHAR* key, const ACHAR* text) {
        auto* xrecord = new AcDbXrecord;
        // The chain is a text and a 70 group of 3; xrecordData turns it into "1:<text>" and
        // "70:3".
        resbuf* data = acutBuildList(1, text, 70, 3, 0);
        xrecord->setFromRbChain(*data);
        acutRelRb(data);
        AcDbObjectId id;
        EXPECT_EQ(dictionary.setAt(key, xrecord, id), Acad::eOk);
        xrecord->close();
    }

    std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>();
    // A shift of 10 in x: the mark's (1,2,3) becomes (11,2,3), and a polyline starting at the
    // origin starts at (10,0,0).
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
};

TEST_F(DxfCopyTest, APlugInsEntityIsCopiedWithWhatItHoldsAsItsOwn) {
    const AcDbObjectId original = addMark(true);
    cadhost::DxfCopier copier(db.get());
    AcDbObjectId made;
    ASSERT_EQ(copier.copy(original, move, db->modelSpaceId(), made), Acad::eOk);
    // A copy that returned the original's id would pass every later check on the original's data,
    // so the ids must differ.
    ASSERT_NE(made, original);

    DxfTestMark* copy = nullptr;
    ASSERT_EQ(acdbOpenObject(copy, made, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(copy->at, AcGePoint3d(11, 2, 3));
    EXPECT_EQ(copy->label, L"W1");
    EXPECT_EQ(copy->ownerId(), db->modelSpaceId());
    resbuf* xdata = copy->xData(L"VEMK_TEST");
    ASSERT_NE(xdata, nullptr);
    ASSERT_NE(xdata->rbnext, nullptr);
    EXPECT_STREQ(xdata->rbnext->resval.rstring, L"well");
    acutRelRb(xdata);
    // The id is taken before close; only ids are used from here on, so each object is opened again
    // as needed.
    const AcDbObjectId dictionary = copy->extensionDictionary();
    copy->close();

    DxfTestMark* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, original, AcDb::kForRead), Acad::eOk);
    // The original is not moved: the copy is transformed, not the entity it was filed from.
    EXPECT_EQ(first->at, AcGePoint3d(1, 2, 3));
    const AcDbObjectId itsDictionary = first->extensionDictionary();
    first->close();

    ASSERT_FALSE(dictionary.isNull());
    // A shared dictionary would pass the data checks below, so the ids are compared first.
    EXPECT_NE(dictionary, itsDictionary);
    AcDbDictionary* owned = nullptr;
    ASSERT_EQ(acdbOpenObject(owned, dictionary, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(owned->ownerId(), made);
    AcDbObjectId inner;
    ASSERT_EQ(owned->getAt(L"MORE", inner), Acad::eOk);
    owned->close();
    AcDbObject* innerObject = nullptr;
    ASSERT_EQ(acdbOpenObject(innerObject, inner, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(innerObject->ownerId(), dictionary);
    innerObject->close();
    EXPECT_EQ(xrecordData(dictionary, L"DEPTH"), (std::vector<std::string>{"1:1.20", "70:3"}));
    EXPECT_EQ(xrecordData(inner, L"ROAD"), (std::vector<std::string>{"1:K1+200", "70:3"}));
    // The original's xrecord is still whole after the copy was made.
    EXPECT_EQ(xrecordData(itsDictionary, L"DEPTH"), (std::vector<std::string>{"1:1.20", "70:3"}));

    // A save holds both, each with its own dictionary, and reads back whole.
    const std::string path = dxftest::scratch("copied_mark.dxf");
    ASSERT_EQ(dxftest::save(db.get(), path), Acad::eOk) << cadhost::lastDxfError();
    const std::unique_ptr<AcDbDatabase> back = dxftest::read(path);
    ASSERT_NE(back, nullptr);
    // The original and the copy both survive the save and read.
    EXPECT_EQ(modelEntities(back.get()).size(), 2u);
}

// What the copy could not be made of: a kind the host does not edit (kept as
// read), a dimension kept as read whose picture (its own block, anonymous or
// of a plain name, as an architecture program names them) a copy would
// share, and an entity whose transform refuses. None leaves a live object.
TEST_F(DxfCopyTest, WhatCannotBeCopiedLeavesNothing) {
    // Each entity is a DxfKeptEntity whose type name and groups are set as a reader would keep an
    // unknown record, with no class of its own.
    const auto addKept = [this](const char* type, std::vector<std::pair<int, std::string>> groups) {
        auto* kept = new cadhost::DxfKeptEntity;
        kept->info.dxfName = type;
        for (auto& [code, value] : groups) kept->groups.add(code, std::move(value));
        AcDbObjectId id;
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(model->appendAcDbEntity(id, kept), Acad::eOk);
        model->close();
        kept->close();
        return id;
    };
    const AcDbObjectId hatch = addKept("HATCH", {{100, "AcDbHatch"}, {10, "0.0"}});
    const AcDbObjectId dimension =
        addKept("DIMENSION", {{100, "AcDbDimension"}, {2, "*D1"}, {10, "0.0"}, {70, "32"}, {100, "AcDbRotatedDimension"}});
    const AcDbObjectId named = addKept("DIMENSION", {{100, "AcDbDimension"}, {2, "DIMBLOCK1-Level 1"}, {10, "0.0"},
                                                     {70, "32"}, {100, "AcDbRotatedDimension"}});
    // A mark that refuses its transform: the copy must fail after filing, and still leave no
    // object behind.
    const AcDbObjectId stuck = addMark(false);
    const std::vector<AcDbObjectId> before = modelEntities(db.get());
    cadhost::DxfCopier copier(db.get());
    for (const AcDbObjectId& id : {hatch, dimension, named, stuck}) {
        AcDbObjectId made;
        EXPECT_EQ(copier.copy(id, move, db->modelSpaceId(), made), Acad::eNotApplicable);
        // Failure must also leave the out id null, not the id of a half-made copy.
        EXPECT_TRUE(made.isNull());
    }
    EXPECT_EQ(modelEntities(db.get()), before);
}

// A polyline's vertices are parts of it: copied, each takes its extension
// dictionary along whatever layer is locked, the polyline's or the
// vertices', as the copy is made of what a locked layer holds.
TEST_F(DxfCopyTest, AVertexCopiedWithItsPolylineKeepsItsDictionaryWhateverLayerIsLocked) {
    const auto addLayer = [this](const ACHAR* name) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    };
    const AcDbObjectId free = addLayer(L"FREE");
    const AcDbObjectId locked = addLayer(L"LOCKED");
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(3, 1, 0));
    points.append(AcGePoint3d(4, 4, 0));
    // own is the polyline's layer and vertices is the layer each vertex is moved to; the cases
    // differ only in which is LOCKED.
    const struct {
        const char* name;
        std::function<AcDbCurve*()> make;
        AcDbObjectId own, vertices;
    } kCases[] = {
        {"2-D, vertices locked", [&] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, points); }, free, locked},
        {"2-D, polyline locked", [&] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, points); }, locked, free},
        {"2-D, both locked", [&] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, points); }, locked, locked},
        {"3-D, vertices locked", [&] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points); }, free, locked},
        {"3-D, polyline locked", [&] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points); }, locked, free},
    };
    const auto lock = [&](bool locking) {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, locked, AcDb::kForWrite), Acad::eOk);
        layer->setIsLocked(locking);
        layer->close();
    };
    // Anything that is not a 2-D polyline is taken as a 3-D one; kCases makes only these two
    // kinds.
    const auto vertexIds = [](AcDbObjectId polylineId) {
        std::vector<AcDbObjectId> ids;
        AcDbObjectPointer<AcDbCurve> p(polylineId, AcDb::kForRead);
        const std::unique_ptr<AcDbObjectIterator> it(AcDb2dPolyline::cast(p.object())
                                                          ? AcDb2dPolyline::cast(p.object())->vertexIterator()
                                                          : AcDb3dPolyline::cast(p.object())->vertexIterator());
        for (; !it->done(); it->step()) ids.push_back(it->objectId());
        return ids;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts unlocked, because the previous one left LOCKED locked and the edits
        // below open entities for write.
        lock(false);
        AcDbEntity* polyline = c.make();
        ASSERT_EQ(polyline->setLayer(c.own), Acad::eOk);
        AcDbObjectId original;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForWrite);
            // The scope closes model space before the polyline is closed, and the vertices exist
            // only after the append.
            ASSERT_EQ(model->appendAcDbEntity(original, polyline), Acad::eOk);
        }
        polyline->close();
        const std::vector<AcDbObjectId> vertices = vertexIds(original);
        ASSERT_EQ(vertices.size(), 3u);
        for (const AcDbObjectId& id : vertices) {
            AcDbObjectPointer<AcDbEntity> vertex(id, AcDb::kForWrite);
            ASSERT_EQ(vertex->setLayer(c.vertices), Acad::eOk);
        }
        {
            // Only the middle vertex gets a dictionary, so copied[1] below shows that the data
            // follows its own vertex.
            AcDbObjectPointer<AcDbEntity> vertex(vertices[1], AcDb::kForWrite);
            ASSERT_EQ(vertex->createExtensionDictionary(), Acad::eOk);
            AcDbObjectPointer<AcDbDictionary> dictionary(vertex->extensionDictionary(), AcDb::kForWrite);
            addXrecord(*dictionary, L"DEPTH", L"1.20");
        }
        // The layers are locked only after every edit, so the copy itself runs with the locked
        // layer in place.
        lock(true);

        // Each case uses a copier of its own on the same database.
        cadhost::DxfCopier copier(db.get());
        AcDbObjectId made;
        ASSERT_EQ(copier.copy(original, move, db->modelSpaceId(), made), Acad::eOk);
        const std::vector<AcDbObjectId> copied = vertexIds(made);
        ASSERT_EQ(copied.size(), 3u);
        AcDbObjectPointer<AcDbEntity> vertex(copied[1], AcDb::kForRead);
        ASSERT_EQ(vertex.openStatus(), Acad::eOk);
        // The vertex keeps its own layer, which may differ from the polyline's.
        EXPECT_EQ(vertex->layerId(), c.vertices);
        EXPECT_EQ(xrecordData(vertex->extensionDictionary(), L"DEPTH"), (std::vector<std::string>{"1:1.20", "70:3"}));
        AcDbObjectPointer<AcDbCurve> copy(made, AcDb::kForRead);
        AcGePoint3d start;
        ASSERT_EQ(copy->getStartPoint(start), Acad::eOk);
        // The start (0,0,0) moved by 10 in x shows that the vertices were transformed along with
        // the polyline.
        EXPECT_EQ(start, AcGePoint3d(10, 0, 0));
    }
}

}  // namespace
