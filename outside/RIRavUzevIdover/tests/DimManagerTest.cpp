/*
 * Tests the per-entity label records and the registry of kind facades. The fixture draws a route
 * polyline and links two label kinds to it: text and leader under kXzDimName with a distance
 * value, and an elevation text under a second kind with an integer value. The tests cover typed
 * values read back, open status on locked, erased or null entities, deletion of one kind or all
 * kinds with undo, labels on locked layers, design objects listed in a label, a facade that
 * narrows what counts as a label, UpdateDim reaching Redraw, split pieces, and a DXF round trip.
 * Facades go into the process-wide singleton registry, so each test that registers a kind logs it
 * out again.
 */
#include "CurrentDrawingTest.h"
#include "DimManager.h"
#include "DimUpdateServ.h"
#include "ScratchFolder.h"

#include "AcDbBlockReference.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AcEdCommandStack.h"
#include "AdsResBuf.h"
#include "CommandLineOutput.h"
#include "TextEncoding.h"
#include "DxfFile.h"

#include <memory>

namespace {

// This is a second label kind beside kXzDimName, so deletion and update tests can tell the two
// kinds apart.
constexpr const ACHAR* kOther = L"xdbg_st";

// A route (a two-vertex polyline) labelled twice: a route label of two
// entities and an end-elevation label of one, each with a few records.
class DimManagerTest : public CurrentDrawingTest {
protected:
    // The keys written here are the ones hasRecords probes: dDist as a double for kXzDimName and
    // nAt as an int for kOther.
    DimManagerTest() {
        auto* polyline = new AcDbPolyline;
        polyline->addVertexAt(0, AcGePoint2d(0, 0));
        polyline->addVertexAt(1, AcGePoint2d(100, 0));
        route = append(polyline);
        text = append(new AcDbText(AcGePoint3d(50, 2, 0), L"2-4排管 L=100", AcDbObjectId(), 2.5, 0));
        leader = append(new AcDbLine(AcGePoint3d(50, 0, 0), AcGePoint3d(50, 2, 0)));
        elevation = append(new AcDbText(AcGePoint3d(0, 2, 0), L"12.500", AcDbObjectId(), 2.5, 0));
        // This manager ends with the constructor, and each test opens its own manager on the same
        // route.
        CDimManager records(route);
        EXPECT_EQ(records.openStatus(), Acad::eOk);
        EXPECT_EQ(records.dimEntRec(CDimManager::kXzDimName, text), Acad::eOk);
        EXPECT_EQ(records.dimEntRec(CDimManager::kXzDimName, leader), Acad::eOk);
        EXPECT_EQ(records.dimEntRec(CDimManager::kXzDimName, leader), Acad::eOk);  // linked once
        EXPECT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"dDist", 2.5), Acad::eOk);
        EXPECT_EQ(records.dimEntRec(kOther, elevation), Acad::eOk);
        EXPECT_EQ(records.dimDrawRec(kOther, L"nAt", 0), Acad::eOk);
    }

    // An ASSERT failure inside this void helper returns only from the helper, and the calling test
    // then goes on.
    void addLayer(const ACHAR* name, bool locked) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        record->setIsLocked(locked);
        EXPECT_EQ(layers->add(record), Acad::eOk);
        record->close();
        layers->close();
    }
    // A layer table opened for read is enough here, because only the record itself is opened for
    // write.
    void lockLayer(const ACHAR* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* record = nullptr;
        ASSERT_EQ(layers->getAt(name, record, AcDb::kForWrite), Acad::eOk);
        record->setIsLocked(true);
        record->close();
        layers->close();
    }

    // A kind counts as present if either probe reads back with eOk. A value of the wrong type or a
    // missing key reads as absent.
    static bool hasRecords(AcDbObjectId id, const ACHAR* kind) {
        double dist = 0;
        int at = 0;
        CDimManager records(id);
        return records.getDimDrawRec(kind, L"dDist", dist) == Acad::eOk || records.getDimDrawRec(kind, L"nAt", at) == Acad::eOk;
    }

    AcDbObjectId route, text, leader, elevation;
};

// Each value type is written and then read back. The long 7 also reads into an int, and the bool
// true reads into an int as 1.
TEST_F(DimManagerTest, ValuesOfEveryTypeReadBack) {
    CDimManager records(route);
    const AcDbObjectId style = db->textstyle();
    ASSERT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"strBzType", L"kCZ"), Acad::eOk);
    ASSERT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"lDimType", 7L), Acad::eOk);
    ASSERT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"ptPick", AcGePoint3d(1, 2, 3)), Acad::eOk);
    ASSERT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"objId", style), Acad::eOk);
    ASSERT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"isLineTop", true), Acad::eOk);

    CString type;
    long dimType = 0;
    int dimTypeAsInt = 0, lineTop = 0;
    AcGePoint3d pick;
    AcDbObjectId id;
    double dist = 0;
    EXPECT_EQ(records.getDimDrawRec(L"xzdim", L"STRBZTYPE", type), Acad::eOk);  // names without regard to case
    EXPECT_EQ(type, CString(L"kCZ"));
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"lDimType", dimType), Acad::eOk);
    EXPECT_EQ(dimType, 7);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"lDimType", dimTypeAsInt), Acad::eOk);
    EXPECT_EQ(dimTypeAsInt, 7);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"isLineTop", lineTop), Acad::eOk);
    EXPECT_EQ(lineTop, 1);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"ptPick", pick), Acad::eOk);
    EXPECT_EQ(pick, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"objId", id), Acad::eOk);
    EXPECT_EQ(id, style);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"dDist", dist), Acad::eOk);
    EXPECT_EQ(dist, 2.5);

    // Another type, a missing key or kind: the value stays as it was.
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"strBzType", dist), Acad::eWrongObjectType);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"nothing", dist), Acad::eKeyNotFound);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kWellDimName, L"dDist", dist), Acad::eKeyNotFound);
    EXPECT_EQ(dist, 2.5);
    // Written again, whatever the type before.
    ASSERT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"dDist", L"far"), Acad::eOk);
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"dDist", type), Acad::eOk);
    EXPECT_EQ(type, CString(L"far"));
    // An empty key and an empty kind fail with different codes.
    EXPECT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"", 1.0), Acad::eInvalidKey);
    EXPECT_EQ(records.dimDrawRec(L"", L"k", 1.0), Acad::eInvalidInput);
}

TEST_F(DimManagerTest, OpenStatusTellsWhyTheEntityCannotBeWritten) {
    addLayer(L"Locked", true);
    auto* onLocked = new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(1, 5, 0));
    onLocked->setLayer(L"Locked");
    const AcDbObjectId locked = append(onLocked);
    CDimManager lockedRecords(locked);
    // The same code comes back from both openStatus and a write, so a caller can check openStatus
    // before writing.
    EXPECT_EQ(lockedRecords.openStatus(), Acad::eOnLockedLayer);
    EXPECT_EQ(lockedRecords.dimDrawRec(CDimManager::kXzDimName, L"dDist", 1.0), Acad::eOnLockedLayer);

    {
        // The scope closes the entity again before its status is asked.
        AcDbObjectPointer<AcDbEntity> entity(leader, AcDb::kForWrite);
        entity->erase();
    }
    EXPECT_EQ(CDimManager(leader).openStatus(), Acad::eWasErased);
    EXPECT_EQ(CDimManager(AcDbObjectId()).openStatus(), Acad::eNullObjectId);
    // A record store in use elsewhere still opens: it holds nothing open.
    CDimManager first(route);
    CDimManager second(route);
    EXPECT_EQ(second.openStatus(), Acad::eOk);
}

TEST_F(DimManagerTest, DeleteDimErasesEveryKindAndUndoBringsThemBack) {
    // The undo mark lets UNDO Back revert both the erasures and the removal of the records.
    ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"M", RTNONE), RTNORM);
    // The static DeleteDim clears every kind. It erases the linked entities of both kinds but
    // never the route itself.
    ASSERT_EQ(CDimManager::DeleteDim(route), Acad::eOk);
    EXPECT_TRUE(text.isErased());
    EXPECT_TRUE(leader.isErased());
    EXPECT_TRUE(elevation.isErased());
    EXPECT_FALSE(route.isErased());
    EXPECT_FALSE(hasRecords(route, CDimManager::kXzDimName));
    EXPECT_FALSE(hasRecords(route, kOther));

    ASSERT_EQ(acedCommand(RTSTR, L"UNDO", RTSTR, L"Back", RTNONE), RTNORM);
    EXPECT_FALSE(text.isErased());
    EXPECT_FALSE(elevation.isErased());
    EXPECT_TRUE(hasRecords(route, CDimManager::kXzDimName));
    EXPECT_TRUE(hasRecords(route, kOther));
}

// The entities every label of an entity links, whether they stand or not.
TEST_F(DimManagerTest, TheEntitiesOfEveryLabel) {
    {
        // The elevation is erased first, yet it is still listed: the three ids are text, leader
        // (listed once although it was recorded twice) and elevation.
        AcDbObjectPointer<AcDbEntity> gone(elevation, AcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    AcDbObjectIdArray linked;
    ASSERT_EQ(CDimManager::GetDimEnts(route, linked), Acad::eOk);
    ASSERT_EQ(linked.length(), 3);
    EXPECT_TRUE(linked.contains(text) && linked.contains(leader) && linked.contains(elevation));
    // The array already held three ids, so the empty result shows that GetDimEnts clears its
    // output even when there are no records.
    ASSERT_EQ(CDimManager::GetDimEnts(text, linked), Acad::eOk);  // no records
    EXPECT_TRUE(linked.isEmpty());
    {
        AcDbObjectPointer<AcDbEntity> erased(route, AcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    EXPECT_EQ(CDimManager::GetDimEnts(route, linked), Acad::eWasErased);
}

TEST_F(DimManagerTest, DeleteOneKindLeavesTheOther) {
    CDimManager records(route);
    // Only kXzDimName goes: its text and leader are erased and its records removed, while the
    // elevation and kOther's records stay.
    ASSERT_EQ(records.deleteDim(CDimManager::kXzDimName), Acad::eOk);
    EXPECT_TRUE(text.isErased());
    EXPECT_TRUE(leader.isErased());
    EXPECT_FALSE(hasRecords(route, CDimManager::kXzDimName));
    EXPECT_FALSE(elevation.isErased());
    EXPECT_TRUE(hasRecords(route, kOther));
    EXPECT_EQ(records.deleteDim(CDimManager::kXzDimName), Acad::eOk);  // nothing left to delete

    // A new label of the kind starts afresh.
    EXPECT_EQ(records.dimDrawRec(CDimManager::kXzDimName, L"dDist", 4.0), Acad::eOk);
    EXPECT_TRUE(hasRecords(route, CDimManager::kXzDimName));
}

TEST_F(DimManagerTest, LabelOnALockedLayerStaysLinked) {
    addLayer(L"Labels", false);
    {
        AcDbObjectPointer<AcDbEntity> entity(text, AcDb::kForWrite);
        // The layer is set before it is locked, because afterwards the text could not be opened
        // for write.
        entity->setLayer(L"Labels");
    }
    lockLayer(L"Labels");
    CDimManager records(route);
    // The text cannot be erased, so the kind's records stay and the label remains linked. The
    // leader on layer 0 is still erased.
    EXPECT_EQ(records.deleteDim(CDimManager::kXzDimName), Acad::eOnLockedLayer);
    EXPECT_FALSE(text.isErased());
    EXPECT_TRUE(leader.isErased());
    EXPECT_TRUE(hasRecords(route, CDimManager::kXzDimName));
    // The static form goes on to the other kinds after the failure and still reports
    // eOnLockedLayer.
    EXPECT_EQ(CDimManager::DeleteDim(route), Acad::eOnLockedLayer);
    EXPECT_TRUE(elevation.isErased());  // the other kinds still go
}

// A label list that another program edited may name design objects (a
// well, a route, the labelled route itself): the label's deletion leaves them
// in the drawing, says so for each, and unlinks them; the label's own
// entities still go, and so do its records.
TEST_F(DimManagerTest, DeletionErasesOnlyTheLabelsOwnEntities) {
    // The application name is registered so that the tag can be attached. The tag gives the well
    // block and the other route extended data, so the base IsLabelEntity rejects both of them.
    registerApp(L"Type__Well");
    AcDbObjectId definition;
    {
        AcDbBlockTable* blocks = nullptr;
        ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"WellBlock");
        EXPECT_EQ(blocks->add(definition, block), Acad::eOk);
        block->close();
        blocks->close();
    }
    auto* wellBlock = new AcDbBlockReference(AcGePoint3d(0, 0, 0), definition);
    resbuf* tag = acutBuildList(1001, L"Type__Well", 1000, L"", 0);
    wellBlock->setXData(tag);
    auto* otherRoute = new AcDbPolyline;
    otherRoute->addVertexAt(0, AcGePoint2d(100, 0));
    otherRoute->addVertexAt(1, AcGePoint2d(200, 0));
    otherRoute->setXData(tag);
    acutRelRb(tag);
    const AcDbObjectId well = append(wellBlock);
    const AcDbObjectId routeBeyond = append(otherRoute);
    CDimManager records(route);
    // The three design objects are linked under kXzDimName beside the fixture's text and leader.
    for (const AcDbObjectId& named : {well, routeBeyond, route})
        ASSERT_EQ(records.dimEntRec(CDimManager::kXzDimName, named), Acad::eOk);

    // Command-line output is captured while said lives. The expected text holds one message for
    // each listed object, with its handle, in the order the objects were linked.
    cadhost::CapturedOutput said;
    EXPECT_EQ(records.deleteDim(CDimManager::kXzDimName), Acad::eOk);
    EXPECT_TRUE(text.isErased());
    EXPECT_TRUE(leader.isErased());
    EXPECT_FALSE(well.isErased());
    EXPECT_FALSE(routeBeyond.isErased());
    EXPECT_FALSE(route.isErased());
    std::string expected;
    for (const AcDbObjectId& named : {well, routeBeyond, route}) {
        // The buffer holds up to 16 hex digits of a 64-bit handle plus the terminating null.
        ACHAR handle[17] = {};
        named.handle().getIntoAsciiBuffer(handle);
        expected += "\n 标注记录所列实体(句柄" + cadhost::wideToUtf8(handle) + ")不是该标注的文字或引线，未删除";
    }
    EXPECT_EQ(said.text(), expected);
    EXPECT_FALSE(hasRecords(route, CDimManager::kXzDimName));
    said.clear();
    EXPECT_EQ(CDimManager::DeleteDim(route), Acad::eOk);  // unlinked: not said again
    EXPECT_EQ(said.text(), "");
}

// The facade of a kind narrows what its labels consist of: here texts on the
// layer "Labels" only, so the text and line on layer 0 stay.
TEST_F(DimManagerTest, TheKindsFacadeSaysWhatItsLabelsConsistOf) {
    struct LayerFacade : CDimFacade {
        // The base check runs first, then the layer filter. The leader is a line on layer 0, so it
        // fails the filter, is not erased and gets the message.
        bool IsLabelEntity(const AcDbEntity* entity) const override {
            return CDimFacade::IsLabelEntity(entity) && CString(entity->layer()) == L"Labels";
        }
    };
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    // The registry owns the facade from here, and logout at the end deletes it because no other
    // kind shares it.
    ASSERT_NE(registry->regist(CDimManager::kXzDimName, new LayerFacade), 0);
    addLayer(L"Labels", false);
    {
        AcDbObjectPointer<AcDbEntity> entity(text, AcDb::kForWrite);
        entity->setLayer(L"Labels");
    }
    cadhost::CapturedOutput said;
    EXPECT_EQ(CDimManager(route).deleteDim(CDimManager::kXzDimName), Acad::eOk);
    EXPECT_TRUE(text.isErased());
    EXPECT_FALSE(leader.isErased());
    EXPECT_NE(said.text().find("不是该标注的文字或引线"), std::string::npos);
    // Without this logout, a later test's regist of kXzDimName on the shared registry would return
    // 0 as a duplicate.
    registry->logout(CDimManager::kXzDimName);
}

// Counts Redraw calls; go must never be called by the service.
class CountingFacade : public CDimFacade {
public:
    // Each destructor call adds one to the counter it is given, so a test can see when logout
    // deletes the facade.
    explicit CountingFacade(int* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~CountingFacade() override {
        if (mDestroyed) ++*mDestroyed;
    }
    int go(const StuUDMessage*) override {
        ADD_FAILURE() << "the service reached go";
        return 0;
    }
    int Redraw(const StuUDMessage* message) override {
        // The message is copied so it can still be inspected after UpdateDim returns.
        messages.push_back(*message);
        return 1;
    }
    std::vector<StuUDMessage> messages;

private:
    int* mDestroyed;
};

TEST_F(DimManagerTest, UpdateDimRedrawsEachKindThroughItsFacade) {
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    auto* routes = new CountingFacade;
    auto* elevations = new CountingFacade;
    ASSERT_NE(registry->regist(CDimManager::kXzDimName, routes), 0);
    ASSERT_NE(registry->regist(kOther, elevations), 0);
    // The kind NoFacade has a record but no registered facade. UpdateDim still returns eOk and
    // calls nobody for it.
    CDimManager(route).dimDrawRec(L"NoFacade", L"x", 1.0);

    ASSERT_EQ(CDimManager::UpdateDim(route), Acad::eOk);
    ASSERT_EQ(routes->messages.size(), 1u);
    EXPECT_EQ(routes->messages[0].strDimName, CString(CDimManager::kXzDimName));
    // The message names its kind and carries only the updated entity, with nForce 0.
    ASSERT_EQ(routes->messages[0].ids.length(), 1);
    EXPECT_EQ(routes->messages[0].ids[0], route);
    EXPECT_EQ(routes->messages[0].nForce, 0);
    ASSERT_EQ(elevations->messages.size(), 1u);
    EXPECT_EQ(elevations->messages[0].strDimName, CString(kOther));

    // An entity without records, or one erased: nobody is called.
    EXPECT_EQ(CDimManager::UpdateDim(text), Acad::eOk);
    EXPECT_EQ(CDimManager::DeleteDim(text), Acad::eOk);
    {
        AcDbObjectPointer<AcDbEntity> entity(route, AcDb::kForWrite);
        entity->erase();
    }
    EXPECT_EQ(CDimManager::UpdateDim(route), Acad::eWasErased);
    EXPECT_EQ(routes->messages.size(), 1u);
    registry->logout(CDimManager::kXzDimName);
    registry->logout(kOther);
}

TEST_F(DimManagerTest, CopiesAndSplitPiecesStartWithoutRecords) {
    AcDbVoidPtrArray pieces;
    {
        // A split at x=40 gives two pieces, 0 to 40 and 40 to 100.
        AcDbObjectPointer<AcDbPolyline> polyline(route, AcDb::kForRead);
        AcGePoint3dArray at;
        at.append(AcGePoint3d(40, 0, 0));
        ASSERT_EQ(polyline->getSplitCurves(at, pieces), Acad::eOk);
    }
    ASSERT_EQ(pieces.length(), 2);
    for (void* piece : pieces) {
        // The pieces returned by getSplitCurves are new entities that belong to no database until
        // append adds them.
        const AcDbObjectId id = append(static_cast<AcDbEntity*>(piece));
        EXPECT_FALSE(hasRecords(id, CDimManager::kXzDimName));
        EXPECT_FALSE(hasRecords(id, kOther));
    }
    EXPECT_TRUE(hasRecords(route, CDimManager::kXzDimName));
}

// The route gains a point value, the drawing is written to DXF and read into a new database, and
// that database becomes the working one so the managers act on it.
TEST_F(DimManagerTest, RecordsAndLinksSurviveTheDrawingFile) {
    ScratchFolder folder;
    const std::wstring path = folder.wpath() + L"labelled.dxf";
    CDimManager(route).dimDrawRec(CDimManager::kXzDimName, L"ptPick", AcGePoint3d(50, 5, 0));
    ASSERT_EQ(cadhost::writeDxfFile(db.get(), path), Acad::eOk);

    // No default drawing is built, because the file supplies the tables and entities.
    auto read = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    ASSERT_EQ(cadhost::readDxfFile(read.get(), path), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(read.get());
    AcDbObjectId readRoute, readText;
    // Entities are found again by handle, because handles survive the file while object ids are
    // assigned afresh.
    ASSERT_EQ(read->getAcDbObjectId(readRoute, false, route.handle()), Acad::eOk);
    ASSERT_EQ(read->getAcDbObjectId(readText, false, text.handle()), Acad::eOk);
    CDimManager records(readRoute);
    AcGePoint3d pick;
    EXPECT_EQ(records.getDimDrawRec(CDimManager::kXzDimName, L"ptPick", pick), Acad::eOk);
    EXPECT_EQ(pick, AcGePoint3d(50, 5, 0));
    ASSERT_EQ(records.deleteDim(CDimManager::kXzDimName), Acad::eOk);
    EXPECT_TRUE(readText.isErased());  // linked by handle across the file
    // The fixture's database is restored as the working one for the tests that follow.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

TEST(DimUpdateServ, RegistryOwnsItsFacades) {
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    // Both calls return the same registry, so registrations persist across tests.
    EXPECT_EQ(CDimUpdateServ::getInstance()->getDimRegServ(), registry);
    int destroyed = 0;
    auto* facade = new CountingFacade(&destroyed);
    ASSERT_NE(registry->regist(L"KindA", facade), 0);
    ASSERT_NE(registry->regist(L"KindB", facade), 0);  // one facade, two kinds
    auto* late = new CountingFacade(&destroyed);
    EXPECT_EQ(registry->regist(L"kinda", late), 0);  // the earlier registration stays
    // The rejected facade was never taken by the registry, so the test deletes it, and that is the
    // first destructor call counted.
    delete late;
    EXPECT_EQ(destroyed, 1);
    // An empty name and a null facade are both refused with 0.
    EXPECT_EQ(registry->regist(L"", facade), 0);
    EXPECT_EQ(registry->regist(L"KindC", nullptr), 0);
    EXPECT_EQ(registry->getAt(L"KINDA"), facade);
    EXPECT_EQ(registry->getAt(L"KindC"), nullptr);

    EXPECT_NE(registry->logout(L"KindA"), 0);
    EXPECT_EQ(destroyed, 1);  // still serves KindB
    EXPECT_EQ(registry->getAt(L"KindA"), nullptr);
    EXPECT_NE(registry->logout(L"KindB"), 0);
    EXPECT_EQ(destroyed, 2);
    // Logging out a name that is no longer registered returns 0 and deletes nothing.
    EXPECT_EQ(registry->logout(L"KindB"), 0);

    // The base facade: go is Redraw, which rebuilds nothing.
    CDimFacade plain;
    StuUDMessage message;
    EXPECT_EQ(plain.go(&message), 0);
    EXPECT_EQ(plain.Redraw(&message), 0);
}

}  // namespace
