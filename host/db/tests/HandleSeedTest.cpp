// Handles running out: a drawing whose handles reach FFFFFFFFFFFFFFFF (a
// damaged or hostile file) gives no handle twice; what would need one more is
// refused, and the user told once.

#include "AcDbLoader.h"
#include "DbFixture.h"
#include "Notice.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cadhost::DbLoader;

constexpr std::uint64_t kLast = 0xFFFFFFFFFFFFFFFF;

// Collects what is said while it lives.
class HeardNotices {
public:
    HeardNotices() { cadhost::setNoticeSink([this](std::wstring_view message) { said.emplace_back(message); }); }
    ~HeardNotices() { cadhost::setNoticeSink(nullptr); }
    std::vector<std::wstring> said;
};

class HandleSeed : public DbTest {
protected:
    // Appends a point to model space: its status, the point deleted when refused.
    Acad::ErrorStatus addPointOrNot(AcDbObjectId& id) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* point = new AcDbPoint(AcGePoint3d(1, 2, 0));
        const Acad::ErrorStatus es = space->appendAcDbEntity(id, point);
        if (es == Acad::eOk) point->close();
        else delete point;
        space->close();
        return es;
    }
};

TEST_F(HandleSeed, TheLastHandleIsGivenOnceAndThenNoneIsLeft) {
    ASSERT_EQ(db->setHandseed(AcDbHandle::fromValue(kLast - 1)), Acad::eOk);
    db->setFileName(L"high.dxf");
    HeardNotices notices;
    AcDbObjectId id;
    ASSERT_EQ(addPointOrNot(id), Acad::eOk);
    EXPECT_EQ(id.handle().value(), kLast - 1);
    ASSERT_EQ(addPointOrNot(id), Acad::eOk);
    EXPECT_EQ(id.handle().value(), kLast);
    EXPECT_TRUE(db->handseed().isNull());
    EXPECT_TRUE(notices.said.empty());

    for (int again = 0; again < 2; ++again) {
        AcDbObjectId refused;
        EXPECT_EQ(addPointOrNot(refused), Acad::eOutOfRange);
        EXPECT_TRUE(refused.isNull());
    }
    auto source = std::make_unique<AcDbDatabase>();
    AcDbObjectId block;
    EXPECT_EQ(db->insert(block, L"B", source.get()), Acad::eOutOfRange);
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(blocks->has(L"B"));
    blocks->close();
    EXPECT_EQ(db->setHandseed(AcDbHandle::fromValue(0x100)), Acad::eInvalidInput);
    EXPECT_EQ(db->setHandseed(AcDbHandle()), Acad::eInvalidInput);
    EXPECT_EQ(notices.said, std::vector<std::wstring>{L"New objects cannot be added to the drawing high.dxf: their handles "
                                                      L"would pass FFFFFFFFFFFFFFFF, the last there is."});
}

// An insert that would need more handles than are left changes nothing,
// rather than copy part of the drawing.
TEST_F(HandleSeed, AnInsertThatWouldPassTheLastHandleChangesNothing) {
    auto source = std::make_unique<AcDbDatabase>();
    ASSERT_EQ(db->setHandseed(AcDbHandle::fromValue(kLast - 3)), Acad::eOk);
    const int objects = db->numObjects();
    HeardNotices notices;
    AcDbObjectId block;
    EXPECT_EQ(db->insert(block, L"B", source.get()), Acad::eOutOfRange);
    EXPECT_EQ(db->numObjects(), objects);
    EXPECT_EQ(db->handseed().value(), kLast - 3);
    EXPECT_EQ(notices.said.size(), 1u);
}

// A file whose handles reach the last one leaves none for the tables and
// records it lacks: the load says so rather than give one twice.
TEST(HandleSeedLoad, DefaultsWithoutHandlesLeftFailTheLoad) {
    for (const std::uint64_t largest : {kLast, kLast - 2}) {
        SCOPED_TRACE(largest);
        AcDbDatabase target(false, true);
        DbLoader loader(&target);
        AcDbObjectId id;
        ASSERT_EQ(loader.add(new AcDbPoint, AcDbHandle::fromValue(largest), AcDbObjectId::kNull, id), Acad::eOk);
        EXPECT_EQ(loader.finish(), Acad::eOutOfRange);
        AcDbObjectIdArray ids;
        target.getObjectIds(ids, true);
        std::vector<std::uint64_t> handles;
        for (int i = 0; i < ids.length(); ++i) handles.push_back(ids[i].handle().value());
        std::sort(handles.begin(), handles.end());
        EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
        loader.abandon();
        EXPECT_EQ(target.numObjects(), 0);
    }
}

}  // namespace
