#include "DbFixture.h"

namespace {
using AcDb::kForRead;
using AcDb::kForWrite;

struct OpenCase {
    const char* what;
    int firstMode;  // -1: nothing open before; else the mode held while opening again
    AcDb::OpenMode mode;
    bool erased;
    bool openErased;
    bool locked;
    Acad::ErrorStatus expected;
};

const OpenCase kCases[] = {
    {"read alone", -1, kForRead, false, false, false, Acad::eOk},
    {"write alone", -1, kForWrite, false, false, false, Acad::eOk},
    {"read while read", kForRead, kForRead, false, false, false, Acad::eOk},
    {"write while read", kForRead, kForWrite, false, false, false, Acad::eWasOpenForRead},
    {"read while write", kForWrite, kForRead, false, false, false, Acad::eWasOpenForWrite},
    {"write while write", kForWrite, kForWrite, false, false, false, Acad::eWasOpenForWrite},
    {"write on locked layer", -1, kForWrite, false, false, true, Acad::eOnLockedLayer},
    {"read on locked layer", -1, kForRead, false, false, true, Acad::eOk},
    {"erased, read", -1, kForRead, true, false, false, Acad::eWasErased},
    {"erased, write", -1, kForWrite, true, false, false, Acad::eWasErased},
    {"erased, read with openErased", -1, kForRead, true, true, false, Acad::eOk},
    {"erased, write with openErased", -1, kForWrite, true, true, false, Acad::eOk},
};
}  // namespace

class OpenRules : public DbTest {};

TEST_F(OpenRules, Table) {
    for (const OpenCase& c : kCases) {
        SCOPED_TRACE(c.what);
        auto* point = new AcDbPoint(AcGePoint3d(1, 2, 0));
        AcDbObjectId layer = addLayer(c.locked ? L"LOCKED" : L"FREE");
        point->setLayer(layer);
        AcDbObjectId id = append(point);
        if (c.erased) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenAcDbEntity(e, id, kForWrite), Acad::eOk);
            ASSERT_EQ(e->erase(), Acad::eOk);
            e->close();
        }
        if (c.locked) {
            AcDbLayerTableRecord* l = nullptr;
            ASSERT_EQ(acdbOpenObject(l, layer, kForWrite), Acad::eOk);
            l->setIsLocked(true);
            l->close();
        }
        AcDbEntity* first = nullptr;
        if (c.firstMode >= 0) {
            ASSERT_EQ(acdbOpenAcDbEntity(first, id, AcDb::OpenMode(c.firstMode)), Acad::eOk);
        }
        AcDbEntity* second = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(second, id, c.mode, c.openErased), c.expected);
        EXPECT_EQ(second != nullptr, c.expected == Acad::eOk);
        if (second) {
            EXPECT_EQ(second->close(), Acad::eOk);
        }
        if (first) {
            EXPECT_EQ(first->close(), Acad::eOk);
        }
        // Everything is closed again: a write open succeeds (unless erased or locked).
        AcDbEntity* again = nullptr;
        if (!c.erased && !c.locked) {
            EXPECT_EQ(acdbOpenAcDbEntity(again, id, kForWrite), Acad::eOk);
            again->close();
        }
        // Clean up the layer so the next case gets its own.
        AcDbLayerTableRecord* l = nullptr;
        ASSERT_EQ(acdbOpenObject(l, layer, kForWrite), Acad::eOk);
        l->setIsLocked(false);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(e, id, kForWrite, true), Acad::eOk);
        e->erase();
        e->close();
        l->erase();
        l->close();
    }
}

TEST_F(OpenRules, UpgradeAndDowngrade) {
    AcDbObjectId id = addPoint(0, 0);
    AcDbPoint* a = nullptr;
    AcDbPoint* b = nullptr;
    ASSERT_EQ(acdbOpenObject(a, id, kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(b, id, kForRead), Acad::eOk);
    EXPECT_EQ(a->upgradeOpen(), Acad::eHadMultipleReaders);
    b->close();
    ASSERT_EQ(a->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(a->isWriteEnabled());
    EXPECT_EQ(a->upgradeOpen(), Acad::eWasOpenForWrite);
    EXPECT_EQ(acdbOpenObject(b, id, kForRead), Acad::eWasOpenForWrite);
    a->setPosition(AcGePoint3d(5, 5, 0));
    ASSERT_EQ(a->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(a->isWriteEnabled());
    EXPECT_TRUE(a->isReadEnabled());
    EXPECT_EQ(acdbOpenObject(b, id, kForRead), Acad::eOk);
    EXPECT_EQ(b->position(), AcGePoint3d(5, 5, 0));
    b->close();
    a->close();
    EXPECT_EQ(a->close(), Acad::eNotOpenForRead);  // closing twice is reported, not fatal
}

TEST_F(OpenRules, SettersRefuseWhenOnlyRead) {
    AcDbObjectId id = addPoint(1, 1);
    AcDbPoint* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, id, kForRead), Acad::eOk);
    EXPECT_EQ(p->setPosition(AcGePoint3d(9, 9, 9)), Acad::eNotOpenForWrite);
    EXPECT_EQ(p->erase(), Acad::eNotOpenForWrite);
    EXPECT_EQ(p->position(), AcGePoint3d(1, 1, 0));
    p->close();
}

TEST_F(OpenRules, ErrorsForIdsAndClasses) {
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, AcDbObjectId::kNull, kForRead), Acad::eNullObjectId);
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(e, db->layerTableId(), kForRead), Acad::eNotAnEntity);
    AcDbLayerTableRecord* l = nullptr;
    EXPECT_EQ(acdbOpenObject(l, addPoint(0, 0), kForRead), Acad::eNotThatKindOfClass);
    // A handle read before its object exists opens as permanently erased.
    AcDbObjectId dangling;
    ASSERT_EQ(db->getAcDbObjectId(dangling, true, AcDbHandle(L"FFFF0")), Acad::eOk);
    EXPECT_EQ(acdbOpenAcDbObject(o, dangling, kForRead), Acad::ePermanentlyErased);
    // Table and layer stay usable after all these.
    EXPECT_EQ(acdbOpenAcDbObject(o, db->layerTableId(), kForWrite), Acad::eOk);
    o->close();
}

TEST_F(OpenRules, ObjectPointerGivesStatusAndCloses) {
    AcDbObjectId id = addPoint(2, 3);
    {
        AcDbObjectPointer<AcDbPoint> p(id, kForWrite);
        ASSERT_EQ(p.openStatus(), Acad::eOk);
        p->setPosition(AcGePoint3d(4, 4, 0));
        AcDbObjectPointer<AcDbPoint> q(id, kForRead);
        EXPECT_EQ(q.openStatus(), Acad::eWasOpenForWrite);
        EXPECT_EQ(q.object(), nullptr);
    }
    AcDbEntityPointer e(id, kForRead);
    ASSERT_EQ(e.openStatus(), Acad::eOk);
    EXPECT_STREQ(e->isA()->name(), L"AcDbPoint");
    AcDbObjectPointer<AcDbLayerTableRecord> wrong(id, kForRead);
    EXPECT_EQ(wrong.openStatus(), Acad::eNotThatKindOfClass);
}

TEST_F(OpenRules, EraseTwiceIsNoOpAndUnerase) {
    AcDbObjectId id = addPoint(0, 0);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, kForWrite), Acad::eOk);
    EXPECT_EQ(e->erase(), Acad::eOk);
    EXPECT_EQ(e->erase(), Acad::eOk);
    EXPECT_TRUE(e->isErased());
    e->close();
    EXPECT_TRUE(id.isErased());
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, kForWrite, true), Acad::eOk);
    EXPECT_EQ(e->erase(false), Acad::eOk);
    e->close();
    EXPECT_FALSE(id.isErased());
}

TEST_F(OpenRules, NonResidentObjectIsDeletedOnClose) {
    auto* p = new AcDbPoint;
    EXPECT_TRUE(p->isWriteEnabled());
    EXPECT_EQ(p->database(), nullptr);
    EXPECT_EQ(p->close(), Acad::eOk);  // ASan would report the leak otherwise
}
