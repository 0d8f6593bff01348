#include <vector>

#include "DbFixture.h"

namespace {
struct Recorder : AcDbDatabaseReactor {
    std::vector<std::pair<std::string, AcDbObjectId>> events;
    void objectAppended(const AcDbDatabase*, const AcDbObject* o) override { events.push_back({"appended", o->objectId()}); }
    void objectModified(const AcDbDatabase*, const AcDbObject* o) override { events.push_back({"modified", o->objectId()}); }
    void objectErased(const AcDbDatabase*, const AcDbObject* o, Adesk::Boolean erasing) override {
        events.push_back({erasing ? "erased" : "unerased", o->objectId()});
    }
};

struct ObjectRecorder : AcDbObjectReactor {
    int count = 0;
    void modified(const AcDbObject*) override { ++count; }
};
}  // namespace

class Reactors : public DbTest {};

TEST_F(Reactors, ModifiedFiresOnCloseOfChangedObjectOnly) {
    AcDbObjectId id = addPoint(0, 0);
    Recorder r;
    db->addReactor(&r);
    ObjectRecorder objR;
    {
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
        p->addReactor(&objR);
    }
    {
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);  // opened for write, unchanged
    }
    EXPECT_TRUE(r.events.empty());
    {
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForWrite);
        p->setPosition(AcGePoint3d(1, 1, 0));
        p->setPosition(AcGePoint3d(2, 2, 0));
        EXPECT_TRUE(r.events.empty());  // not before close
    }
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].first, "modified");
    EXPECT_EQ(r.events[0].second, id);
    EXPECT_EQ(objR.count, 1);
    {
        AcDbObjectPointer<AcDbPoint> p(id, AcDb::kForRead);
        p->removeReactor(&objR);
    }
    db->removeReactor(&r);
}

TEST_F(Reactors, AppendedAndErased) {
    Recorder r;
    db->addReactor(&r);
    AcDbObjectId id = addPoint(0, 0);
    {
        AcDbEntityPointer e(id, AcDb::kForWrite);
        e->erase();
    }
    db->removeReactor(&r);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].first, "appended");
    EXPECT_EQ(r.events[1].first, "erased");
    EXPECT_EQ(r.events[1].second, id);
}

TEST_F(Reactors, PersistentReactorHearsModification) {
    struct Watcher : AcDbXrecord {
        int heard = 0;
        void modified(const AcDbObject*) override { ++heard; }
    };
    auto* watcher = new Watcher;
    AcDbObjectId watcherId;
    ASSERT_EQ(db->addAcDbObject(watcherId, watcher), Acad::eOk);
    watcher->close();
    AcDbObjectId id = addPoint(0, 0);
    {
        AcDbEntityPointer e(id, AcDb::kForWrite);
        e->addPersistentReactor(watcherId);
    }
    watcher->heard = 0;  // adding the reactor was itself a change
    {
        AcDbEntityPointer e(id, AcDb::kForWrite);
        e->setColorIndex(1);
    }
    EXPECT_EQ(watcher->heard, 1);
    AcDbEntityPointer e(id, AcDb::kForRead);
    ASSERT_EQ(e->persistentReactorIds().length(), 1);
    EXPECT_EQ(e->persistentReactorIds()[0], watcherId);
}
