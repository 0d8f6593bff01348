// The database tells its watcher of every change that can move what an
// object draws, before any reactor hears of it.

#include <algorithm>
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

// A look back at the mark hides a block made since, and the references to
// it, and brings them back: the watcher hears of the references, which move,
// but not of the block or what is in it, which no other reference draws (a
// block heard of moves every reference to it: the editor's index would be
// built anew over the whole drawing).
TEST_F(ChangeWatcherTest, ALookBackTellsOfTheReferencesToABlockMadeSinceNotOfTheBlock) {
    const AcDbObjectId before = addPoint(0, 0);
    db->undoJournal().mark();
    AcDbObjectId block, inBlock, reference;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(L"WELL");
        ASSERT_EQ(table->add(block, record), Acad::eOk);
        table->close();
        auto* point = new AcDbPoint(AcGePoint3d(1, 0, 0));
        ASSERT_EQ(record->appendAcDbEntity(inBlock, point), Acad::eOk);
        point->close();
        record->close();
        reference = append(new AcDbBlockReference(AcGePoint3d(10, 10, 0), block));
    }
    AcDbObjectPointer<AcDbPoint>(before, AcDb::kForWrite)->setPosition({2, 2, 0});
    told.changed.clear();
    ASSERT_TRUE(db->undoJournal().lookAtMark([&] {
        EXPECT_TRUE(block.isErased());
        EXPECT_TRUE(inBlock.isErased());
        EXPECT_TRUE(reference.isErased());
    }));
    EXPECT_FALSE(block.isErased());
    EXPECT_FALSE(inBlock.isErased());
    EXPECT_FALSE(reference.isErased());
    for (const AcDbObjectId& id : {reference, before}) {
        SCOPED_TRACE(id == reference ? "the reference" : "a point moved");
        EXPECT_EQ(std::count(told.changed.begin(), told.changed.end(), id.stub()), 2);
    }
    for (const AcDbObjectId& id : {block, inBlock}) {
        SCOPED_TRACE(id == block ? "the block" : "a point in it");
        EXPECT_EQ(std::count(told.changed.begin(), told.changed.end(), id.stub()), 0);
    }
}

}  // namespace
