/*
 * Drives DbLoader the way a file reader would. Objects are added under file handles and owner ids,
 * then linked with appendToTable, appendToBlock, appendSubEntity and setExtensionDictionary. Roots
 * are named with setRoot, and the load is closed with finish or undone with abandon. idOf gives an
 * id for a handle not yet added, so a forward reference can be linked before its object arrives.
 * finish reports eBrokenHandle when such a handle never gets an object.
 */
#include "AcDbLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AcDb.h"

namespace {

using cadhost::DbLoader;
using Root = DbLoader::Root;

// An empty database filled as a reader fills it: objects under the handles of
// a file, then linked to their containers.
class LoaderTest : public ::testing::Test {
protected:
    // Adds one object under a file handle and fails the test, printing the handle, if the loader
    // refuses it.
    AcDbObjectId add(AcDbObject* object, std::uint64_t handle, AcDbObjectId owner = AcDbObjectId::kNull) {
        AcDbObjectId id;
        EXPECT_EQ(loader.add(object, AcDbHandle::fromValue(handle), owner, id), Acad::eOk) << handle;
        return id;
    }

    // Layer and block tables with a locked layer and model space, as files
    // bring them before their entities.
    void tables() {
        // Each record is added with its table as owner and then appended to that table, in two
        // separate loader calls. Handles 2, 0x10, 1 and 0x1F are fixed small values.
        const AcDbObjectId layers = add(new AcDbLayerTable, 2);
        loader.setRoot(Root::LayerTable, layers);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(L"Locked");
        layer->setIsLocked(true);
        // Entities placed by addEntity go on this locked layer, and appendToBlock still accepts
        // them.
        lockedLayer = add(layer, 0x10, layers);
        ASSERT_EQ(loader.appendToTable(layers, lockedLayer), Acad::eOk);

        const AcDbObjectId blocks = add(new AcDbBlockTable, 1);
        loader.setRoot(Root::BlockTable, blocks);
        auto* ms = new AcDbBlockTableRecord;
        ms->setName(L"*Model_Space");
        modelSpace = add(ms, 0x1F, blocks);
        ASSERT_EQ(loader.appendToTable(blocks, modelSpace), Acad::eOk);
        // Model space is both a block-table record and a root of its own.
        loader.setRoot(Root::ModelSpace, modelSpace);
    }

    // An entity of model space on the locked layer.
    AcDbObjectId addEntity(AcDbEntity* entity, std::uint64_t handle) {
        // Needs tables() to have run first, since lockedLayer and modelSpace are null until then.
        entity->setLayer(lockedLayer);
        const AcDbObjectId id = add(entity, handle, modelSpace);
        EXPECT_EQ(loader.appendToBlock(modelSpace, id), Acad::eOk);
        return id;
    }

    // db is declared before loader, so it is already constructed when the loader receives its
    // address.
    AcDbDatabase db{false, true};
    DbLoader loader{&db};
    AcDbObjectId lockedLayer;
    AcDbObjectId modelSpace;
};

// The ids an owner's iterator walks, in order.
std::vector<AcDbObjectId> walk(AcDbObjectIterator* it) {
    // Takes ownership of the iterator and deletes it after the walk.
    std::vector<AcDbObjectId> ids;
    for (; !it->done(); it->step()) ids.push_back(it->objectId());
    delete it;
    return ids;
}

TEST_F(LoaderTest, SubEntitiesKeepTheirHandlesAndOwners) {
    struct Case {
        const char* what;
        std::function<AcDbEntity*()> owner;
        std::function<AcDbEntity*()> child;
        std::function<std::vector<AcDbObjectId>(AcDbEntity*)> children;
    };
    // Each case pairs an owner with the only child kind it accepts and a way to list the children
    // the owner holds.
    const Case cases[] = {
        {"attributes of a block reference", [] { return new AcDbBlockReference; },
         [] { return new AcDbAttribute(AcGePoint3d(1, 2, 0), L"value", L"TAG"); },
         [](AcDbEntity* e) { return walk(AcDbBlockReference::cast(e)->attributeIterator()); }},
        {"vertices of a 2-D polyline", [] { return new AcDb2dPolyline; },
         [] { return new AcDb2dVertex(AcGePoint3d(1, 2, 0)); },
         [](AcDbEntity* e) { return walk(AcDb2dPolyline::cast(e)->vertexIterator()); }},
        {"vertices of a 3-D polyline", [] { return new AcDb3dPolyline; },
         [] { return new AcDb3dPolylineVertex(AcGePoint3d(1, 2, 3)); },
         [](AcDbEntity* e) { return walk(AcDb3dPolyline::cast(e)->vertexIterator()); }},
    };
    tables();
    // Each case uses a block of 0x10 handles. In the first, the owner takes 0x100 and the children
    // 0x107 and 0x103; the next case starts at 0x110.
    std::uint64_t handle = 0x100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId owner = addEntity(c.owner(), handle);
        // Handles given out of order, as files may have them.
        const std::uint64_t handles[] = {handle + 7, handle + 3};
        std::vector<AcDbObjectId> ids;
        for (std::uint64_t h : handles) {
            AcDbEntity* child = c.child();
            child->setLayer(lockedLayer);
            ids.push_back(add(child, h, owner));
            // Each child is added with its owner's id and then appended to the owner.
            EXPECT_EQ(loader.appendSubEntity(owner, ids.back()), Acad::eOk);
        }
        handle += 0x10;

        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, owner, AcDb::kForRead), Acad::eOk);
        // Children come back in append order (0x107 before 0x103), not in handle order.
        EXPECT_EQ(c.children(entity), ids);
        entity->close();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(ids[i].handle().value(), handles[i]);
            // For a handle already loaded, idOf returns the same id that the add gave.
            EXPECT_EQ(loader.idOf(AcDbHandle::fromValue(handles[i])), ids[i]);
            AcDbObject* child = nullptr;
            ASSERT_EQ(acdbOpenAcDbObject(child, ids[i], AcDb::kForRead), Acad::eOk);
            EXPECT_EQ(child->ownerId(), owner);
            child->close();
        }
    }
    // Every handle used has an object, so finish succeeds.
    EXPECT_EQ(loader.finish(), Acad::eOk);
}

TEST_F(LoaderTest, SubEntityOfTheWrongKindIsRefused) {
    tables();
    // A 2-D polyline takes only 2-D vertices and a block reference takes only attributes. Each
    // mismatch, a 3-D vertex under a 2-D polyline included, is eWrongObjectType.
    const AcDbObjectId reference = addEntity(new AcDbBlockReference, 0x100);
    const AcDbObjectId polyline = addEntity(new AcDb2dPolyline, 0x101);
    const AcDbObjectId attribute = add(new AcDbAttribute, 0x102, reference);
    const AcDbObjectId vertex = add(new AcDb3dPolylineVertex, 0x103, polyline);
    EXPECT_EQ(loader.appendSubEntity(polyline, attribute), Acad::eWrongObjectType);
    EXPECT_EQ(loader.appendSubEntity(reference, vertex), Acad::eWrongObjectType);
    EXPECT_EQ(loader.appendSubEntity(polyline, vertex), Acad::eWrongObjectType);
    // 0x200 is only referenced and never added, so this append fails and finish later reports
    // eBrokenHandle.
    EXPECT_NE(loader.appendSubEntity(polyline, loader.idOf(AcDbHandle::fromValue(0x200))), Acad::eOk);
    EXPECT_EQ(loader.finish(), Acad::eBrokenHandle);
}

TEST_F(LoaderTest, ExtensionDictionaryIsLinkedBothWays) {
    tables();
    // The dictionary read after its object (a forward reference) and before it.
    const AcDbObjectId later = addEntity(new AcDbPoint, 0x100);
    EXPECT_EQ(loader.setExtensionDictionary(later, loader.idOf(AcDbHandle::fromValue(0x300))), Acad::eOk);
    const AcDbObjectId laterDict = add(new AcDbDictionary, 0x300, later);
    // Here the order is reversed: the dictionary's owner is a forward reference to the point added
    // next under 0x101.
    const AcDbObjectId earlierDict = add(new AcDbDictionary, 0x301, loader.idOf(AcDbHandle::fromValue(0x101)));
    const AcDbObjectId earlier = addEntity(new AcDbPoint, 0x101);
    EXPECT_EQ(loader.setExtensionDictionary(earlier, earlierDict), Acad::eOk);
    // A null id on either side is eInvalidInput.
    EXPECT_EQ(loader.setExtensionDictionary(earlier, AcDbObjectId::kNull), Acad::eInvalidInput);
    EXPECT_EQ(loader.setExtensionDictionary(AcDbObjectId::kNull, earlierDict), Acad::eInvalidInput);
    ASSERT_EQ(loader.finish(), Acad::eOk);

    // Both orders end linked both ways: the object names its dictionary, and the dictionary's
    // owner is the object.
    for (auto [object, dict] : {std::pair{later, laterDict}, std::pair{earlier, earlierDict}}) {
        AcDbObject* o = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(o, object, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(o->extensionDictionary(), dict);
        o->close();
        AcDbObject* d = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(d, dict, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(d->ownerId(), object);
        d->close();
    }
}

// Abandoning part of a load, before and after finish: nothing of it stays,
// the ids it gave stay safe to ask, and the database takes a new load.
TEST_F(LoaderTest, AbandonLeavesTheDatabaseAsItWasGiven) {
    // Runs once abandoning an open load and once after finish, each on its own database so that
    // the runs share nothing.
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "after finish" : "before finish");
        AcDbDatabase target(false, true);
        resbuf given{};
        given.restype = RTSTR;
        given.resval.rstring = const_cast<ACHAR*>(L"given");
        // The values present before the loader exists are what abandon must restore; seed and undo
        // are captured for the same comparison.
        ASSERT_EQ(target.setHeaderVar(L"PROJECTNAME", given), Acad::eOk);
        const AcDbHandle seed = target.handseed();
        const bool undo = target.undoRecording();
        std::vector<AcDbObjectId> ids;
        {
            DbLoader partial(&target);
            resbuf read{};
            read.restype = RTSTR;
            read.resval.rstring = const_cast<ACHAR*>(L"read");
            // Header changes made through the database while the loader lives count as part of the
            // load and are undone with it.
            target.setHeaderVar(L"PROJECTNAME", read);
            target.setLtscale(7.5);
            AcDbObjectId id;
            ASSERT_EQ(partial.add(new AcDbBlockTable, AcDbHandle::fromValue(1), AcDbObjectId::kNull, id), Acad::eOk);
            partial.setRoot(Root::BlockTable, id);
            ids.push_back(id);
            // Adds 256 points, handles 0x5000 to 0x50FF, plus an id for 0x6000 that is only
            // referenced.
            for (std::uint64_t h = 0x5000; h < 0x5100; ++h) {
                ASSERT_EQ(partial.add(new AcDbPoint, AcDbHandle::fromValue(h), AcDbObjectId::kNull, id), Acad::eOk);
                ids.push_back(id);
            }
            ids.push_back(partial.idOf(AcDbHandle::fromValue(0x6000)));
            // The finish status is ignored here; only what abandon leaves behind is checked.
            if (finished) partial.finish();
            partial.abandon();
        }
        // After abandon there are no objects, no block table and no model space. The seed and undo
        // state are as captured, PROJECTNAME is back to given, and LTSCALE is back to the default.
        EXPECT_EQ(target.numObjects(), 0);
        EXPECT_EQ(target.handseed(), seed);
        EXPECT_EQ(target.undoRecording(), undo);
        EXPECT_TRUE(target.blockTableId().isNull());
        EXPECT_TRUE(target.modelSpaceId().isNull());
        resbuf value{};
        ASSERT_EQ(target.getHeaderVar(L"PROJECTNAME", value), Acad::eOk);
        EXPECT_STREQ(value.resval.rstring, L"given");
        acutDelString(value.resval.rstring);
        // A second fresh database supplies the default linetype scale for comparison.
        EXPECT_EQ(target.ltscale(), AcDbDatabase(false, true).ltscale());
        for (AcDbObjectId id : ids) {
            // Every id the partial load handed out, the referenced-only one included, is invalid
            // and fails to open.
            EXPECT_FALSE(id.isValid());
            AcDbObject* o = nullptr;
            EXPECT_NE(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
        }

        DbLoader again(&target);
        AcDbObjectId id;
        // A new load reuses handle 0x5000, yet the old ids stay invalid. More than one object
        // afterwards shows that finish adds objects besides the point.
        EXPECT_EQ(again.add(new AcDbPoint, AcDbHandle::fromValue(0x5000), AcDbObjectId::kNull, id), Acad::eOk);
        EXPECT_EQ(again.finish(), Acad::eOk);
        EXPECT_GT(target.numObjects(), 1);
        for (AcDbObjectId old : ids) EXPECT_FALSE(old.isValid());
    }
}

}  // namespace

// A text read from a file keeps the position and height its program laid
// out with its own fonts, which the host measures otherwise: moved or erased
// and closed, it keeps them (moved, as moved); changed through a setter of
// what it is laid out from, it is laid out again by the host's measure.
TEST_F(LoaderTest, ATextKeepsTheLayoutItWasReadWithUntilASetterChangesIt) {
    tables();
    // For each change, this gives the centred text's expected position and the aligned text's
    // expected height afterwards.
    const struct {
        const char* what;
        std::function<void(AcDbText&)> change;
        AcGePoint3d centred;  // the centred text's position, its alignment point (10,20)
        double alignedHeight;
    } kCases[] = {
        {"moved", [](AcDbText& t) { t.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))); },
         {12, 20, 0}, 0.75},
        {"erased", [](AcDbText& t) { t.erase(); }, {7, 20, 0}, 0.75},
        {"given its text again", [](AcDbText& t) { t.setTextString(L"AB"); }, {8.8, 20, 0}, 2.5},
    };
    // Handles start at 0x30 and rise by one per text, two per case.
    std::uint64_t handle = 0x30;
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> texts;  // centred, aligned
    for (size_t i = 0; i < std::size(kCases); ++i) {
        // The text is read at (7,20) with alignment point (10,20). The kept x stays 7 when erased
        // and becomes 7+5=12 when moved by 5, while setTextString relays it to 8.8.
        auto* centred = new AcDbText(AcGePoint3d(7, 20, 0), L"AB", AcDbObjectId::kNull, 2.0);
        centred->setHorizontalMode(AcDb::kTextCenter);
        centred->setAlignmentPoint(AcGePoint3d(10, 20, 0));
        // The aligned text is read with height 0.75 across (0,0) to (3,0). It keeps 0.75 until
        // setTextString relays it to 2.5.
        auto* aligned = new AcDbText(AcGePoint3d(0, 0, 0), L"AB", AcDbObjectId::kNull, 0.75);
        aligned->setHorizontalMode(AcDb::kTextAlign);
        aligned->setAlignmentPoint(AcGePoint3d(3, 0, 0));
        const AcDbObjectId centredId = add(centred, handle++, modelSpace);
        texts.emplace_back(centredId, add(aligned, handle++, modelSpace));
        for (const AcDbObjectId& id : {texts.back().first, texts.back().second})
            ASSERT_EQ(loader.appendToBlock(modelSpace, id), Acad::eOk);
    }
    // The changes are made only after finish, on the loaded objects.
    ASSERT_EQ(loader.finish(), Acad::eOk);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].what);
        for (const AcDbObjectId& id : {texts[i].first, texts[i].second}) {
            AcDbText* text = nullptr;
            ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
            // Each change is applied to both texts of a case, which are closed before being read
            // back.
            kCases[i].change(*text);
            text->close();
        }
        AcDbText* centred = nullptr;
        // The trailing true also opens erased objects, which the erased case needs.
        ASSERT_EQ(acdbOpenObject(centred, texts[i].first, AcDb::kForRead, true), Acad::eOk);
        EXPECT_TRUE(centred->position().isEqualTo(kCases[i].centred)) << centred->position().x;
        centred->close();
        AcDbText* aligned = nullptr;
        ASSERT_EQ(acdbOpenObject(aligned, texts[i].second, AcDb::kForRead, true), Acad::eOk);
        EXPECT_NEAR(aligned->height(), kCases[i].alignedHeight, 1e-12);
        aligned->close();
    }
}
