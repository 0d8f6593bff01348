#pragma once
// Draw order of a block's entities, kept in the block's extension dictionary
// under "ACAD_SORTENTS". Entities the table does not list draw in creation
// order after the listed ones.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "AcDbObject.h"

class AcDbSortentsTable : public AcDbObject {
    CADHOST_RX_DECLARE(AcDbSortentsTable)
public:
    AcDbObjectId blockId() const { return AcDbObjectId(mBlock); }
    Acad::ErrorStatus setBlockId(AcDbObjectId blockId);

    Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus moveBelow(const AcDbObjectIdArray& ids, AcDbObjectId target);
    Acad::ErrorStatus moveAbove(const AcDbObjectIdArray& ids, AcDbObjectId target);
    Acad::ErrorStatus swapOrder(AcDbObjectId first, AcDbObjectId second);
    // Every live entity of the block, bottom first.
    Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 honorSortentsMask = 0) const;
    // The ids, entities of the block, sorted as getFullDrawOrder orders them
    // (bottom first) without going through the whole order; eInvalidInput,
    // the ids as they were, when one is not a live entity of the block.
    Acad::ErrorStatus getRelativeDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 honorSortentsMask = 0) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // The full order at hand, for a change to apply to.
    std::vector<AcDbStub*> currentOrder() const;
    // The listed entities ranked as they come, the lowest rank 0.
    void rankInOrder(const std::vector<AcDbStub*>& order);
    // A live entity of this order (listed, or of the block).
    bool holds(AcDbStub* s) const;
    Acad::ErrorStatus moveTo(const AcDbObjectIdArray& ids, AcDbObjectId target, bool after);
    AcDbStub* mBlock = nullptr;
    // The listed entities by rank, lower drawn first. An entity sent to the
    // bottom takes a rank below every other, so that sending thousands of
    // entities back one by one never rebuilds the whole order.
    std::unordered_map<AcDbStub*, std::int64_t> mRank;
    std::int64_t mLowestRank = 0;
};
