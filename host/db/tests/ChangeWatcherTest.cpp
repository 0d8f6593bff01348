// The database tells its watcher of every change that can move what an
// object draws, before any reactor hears of it.

#include <functional>
#include <vector>

#include "AcDbLoader.h"
#include "ChangeWatcher.h"
#include "DbFixture.h"

namespace {

struct Told {
    std::vector<AcDbStub*> changed;
    int replaced = 0;
};

class RecordingWatcher : public cadhost::ChangeWatcher {
public:
    explicit RecordingWatcher(Told& told) : mTold(told) {}
    void objectChanged(AcDbStub* object) override { mTold.changed.push_back(object); }
    void drawingReplaced() override { ++mTold.replaced; }

private:
    Told& mTold;
};

Told* gTold = nullptr;
std::unique_ptr<cadhost::ChangeWatcher> makeRecorder(AcDbDatabase*) { return std::make_unique<RecordingWatcher>(*gTold); }

// Whether the watcher had heard of the object when a reactor did.
struct OrderCheck : AcDbDatabaseReactor {
    std::vector<bool> toldFirst;
    void check(const AcDbObject* o) {
        toldFirst.push_back(!gTold->changed.empty() && gTold->changed.back() == o->objectId().stub());
    }
    void objectAppended(const AcDbDatabase*, const AcDbObject* o) override { check(o); }
    void objectModified(const AcDbDatabase*, const AcDbObject* o) override { check(o); }
    void objectErased(const AcDbDatabase*, const AcDbObject* o, Adesk::Boolean) override { check(o); }
};

class ChangeWatcherTest : public DbTest {
protected:
    ChangeWatcherTest() {
        gTold = &told;
        cadhost::changeWatcher(db.get(), &makeRecorder);
        db->addReactor(&order);
    }
    ~ChangeWatcherTest() override {
        db->removeReactor(&order);
        gTold = nullptr;
    }

    Told told;
    OrderCheck order;
};

TEST_F(ChangeWatcherTest, ToldOfEveryChangeBeforeAnyReactor) {
    const AcDbObjectId point = addPoint(0, 0);
    struct Case {
        const char* change;
        std::function<void()> make;
        bool told;
    } kCases[] = {
        {"opened for write, closed unchanged", [&] { AcDbObjectPointer<AcDbPoint> p(point, AcDb::kForWrite); }, false},
        {"moved", [&] { AcDbObjectPointer<AcDbPoint>(point, AcDb::kForWrite)->setPosition({1, 1, 0}); }, true},
        {"erased", [&] { AcDbObjectPointer<AcDbPoint>(point, AcDb::kForWrite)->erase(); }, true},
        {"un-erased", [&] { AcDbObjectPointer<AcDbPoint>(point, AcDb::kForWrite, true)->erase(false); }, true},
        {"a move undone",
         [&] {
             db->undoJournal().newStep();
             AcDbObjectPointer<AcDbPoint>(point, AcDb::kForWrite)->setPosition({2, 2, 0});
             told.changed.clear();
             db->undoJournal().undoSteps(1);
         },
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.change);
        told.changed.clear();
        order.toldFirst.clear();
        c.make();
        EXPECT_EQ(told.changed, c.told ? std::vector<AcDbStub*>{point.stub()} : std::vector<AcDbStub*>{});
        EXPECT_EQ(order.toldFirst, std::vector<bool>(order.toldFirst.size(), true));
    }

    told.changed.clear();
    const AcDbObjectId added = addPoint(5, 5);
    EXPECT_EQ(told.changed, std::vector<AcDbStub*>{added.stub()});
    EXPECT_EQ(told.replaced, 0);
}

TEST_F(ChangeWatcherTest, ToldWhenADrawingIsReadIntoTheDatabase) {
    {
        cadhost::DbLoader loader(db.get());
        EXPECT_EQ(told.replaced, 0);
        loader.finish(nullptr);
    }
    EXPECT_EQ(told.replaced, 1);
    {
        cadhost::DbLoader loader(db.get());
        loader.abandon();
    }
    EXPECT_EQ(told.replaced, 2);
}

}  // namespace
