/*
 * Keeps a draw order for the entities of one block. Entities with a rank in mRank come first,
 * sorted by rank; live entities of the block without a rank follow in the block's own order;
 * entries with no object or an erased object are left out. Most moves rebuild this full order,
 * edit it as a list, and renumber every entry from zero through rankInOrder. Sending a single
 * entity to the bottom instead gives it a rank one below mLowestRank. Only ranked entries are
 * filed, in rank order. getSortentsTable finds or creates the table under "ACAD_SORTENTS" in the
 * block's extension dictionary.
 */
#include <algorithm>
#include <utility>

#include "AcDbFiler.h"
#include "AcDbSortentsTable.h"
#include "DbInternal.h"

CADHOST_RX_DEFINE_CREATABLE(AcDbSortentsTable, AcDbObject, nullptr, nullptr)

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId blockId) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Keeps the stub rather than the id, so owners can be compared against it directly.
    mBlock = blockId.stub();
    return Acad::eOk;
}

namespace {
// A stub with no object, or with an erased object, takes no place in the order.
bool live(const AcDbStub* s) { return s->object && !s->object->isErased(); }
}  // namespace

std::vector<AcDbStub*> AcDbSortentsTable::currentOrder() const {
    std::vector<std::pair<std::int64_t, AcDbStub*>> ranked;
    for (const auto& [s, rank] : mRank)
        if (live(s)) ranked.emplace_back(rank, s);
    // Sorts by rank, and by stub pointer when ranks are equal.
    std::sort(ranked.begin(), ranked.end());
    std::vector<AcDbStub*> order;
    order.reserve(ranked.size());
    for (const auto& entry : ranked) order.push_back(entry.second);
    // If peek gives no block table record, only the ranked entities are returned.
    if (auto* btr = AcDbBlockTableRecord::cast(cadhost::peek<AcDbObject>(mBlock))) {
        for (AcDbStub* s : cadhost::DbAccess::entities(btr))
            if (live(s) && !mRank.count(s)) order.push_back(s);
    }
    return order;
}

void AcDbSortentsTable::rankInOrder(const std::vector<AcDbStub*>& order) {
    mRank.clear();
    // Ranks become 0,1,2,... in list order, so the front of the list is drawn first.
    for (std::size_t i = 0; i < order.size(); ++i) mRank.emplace(order[i], static_cast<std::int64_t>(i));
    // Reset so that the next single move to the bottom starts again at -1.
    mLowestRank = 0;
}

bool AcDbSortentsTable::holds(AcDbStub* s) const {
    // True for a live ranked entity even if another block now owns it, and for any live entity
    // owned by this block.
    return s && live(s) && (mRank.count(s) || s->object->ownerId().stub() == mBlock);
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8) const {
    ids.removeAll();
    for (AcDbStub* s : currentOrder()) ids.append(AcDbObjectId(s));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getRelativeDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8) const {
    auto* btr = AcDbBlockTableRecord::cast(cadhost::peek<AcDbObject>(mBlock));
    if (!btr) return Acad::eInvalidInput;
    const std::vector<AcDbStub*>& entities = cadhost::DbAccess::entities(btr);
    // Ranked ones by their rank, the others after them in the block's order:
    // the places of a few, without making the whole order.
    std::vector<std::pair<std::pair<bool, std::int64_t>, AcDbObjectId>> ranked;
    for (const AcDbObjectId& id : ids) {
        AcDbStub* s = id.stub();
        // Each id must be a live entity of this block; one bad id fails the whole call and leaves
        // ids unchanged.
        if (!s || !s->object || s->object->isErased() || s->object->ownerId().stub() != mBlock) return Acad::eInvalidInput;
        const auto rank = mRank.find(s);
        // Keys sort (false, rank) before (true, position), so ranked ids come first; for example,
        // A ranked 5 and unranked B at block index 0 come out as A, B.
        const std::pair<bool, std::int64_t> place =
            rank != mRank.end() ? std::make_pair(false, rank->second)
                                : std::make_pair(true, static_cast<std::int64_t>(
                                                           std::find(entities.begin(), entities.end(), s) - entities.begin()));
        ranked.emplace_back(place, id);
    }
    // stable_sort keeps ids with equal keys, such as repeats, in the order they were given.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ids.removeAll();
    for (const auto& [place, id] : ranked) ids.append(id);
    return Acad::eOk;
}

// Moves ids (keeping their relative order) next to target: after it when
// `after`; a null target means the bottom (before everything) or the top.
Acad::ErrorStatus AcDbSortentsTable::moveTo(const AcDbObjectIdArray& ids, AcDbObjectId target, bool after) {
    // One entity to the bottom, as a plug-in sends entities back: a rank
    // below all others.
    if (ids.length() == 1 && target.isNull() && !after) {
        AcDbStub* s = ids[0].stub();
        // holds accepts any live entity of the block, ranked or not.
        if (!holds(s)) return Acad::eInvalidInput;
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
        // Each such move takes a rank below every rank given so far, without renumbering the
        // others: after ranks 0..4, the first goes to -1 and the next to -2.
        mRank[s] = --mLowestRank;
        return Acad::eOk;
    }
    // moving is collected in current drawing order, not in the order of ids, so the moved entities
    // keep their relative order.
    std::vector<AcDbStub*> order = currentOrder();
    std::vector<AcDbStub*> moving;
    for (AcDbStub* s : order)
        if (ids.contains(AcDbObjectId(s))) moving.push_back(s);
    // Fails when an id is not in the current order, or when ids repeats one, since in both cases
    // fewer stubs are found than ids were given.
    if (moving.size() != static_cast<std::size_t>(ids.length())) return Acad::eInvalidInput;
    // A target inside the moved set would have no place left to insert next to.
    if (!target.isNull() && ids.contains(target)) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](AcDbStub* s) { return std::find(moving.begin(), moving.end(), s) != moving.end(); }),
                order.end());
    // With no target, after means the end (drawn last) and before means the start.
    auto at = after ? order.end() : order.begin();
    if (!target.isNull()) {
        at = std::find(order.begin(), order.end(), target.stub());
        if (at == order.end()) return Acad::eInvalidInput;
        // After the target means just past it.
        if (after) ++at;
    }
    order.insert(at, moving.begin(), moving.end());
    // Every entry gets a fresh rank, so entities that had none now have one.
    rankInOrder(order);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ids) { return moveTo(ids, AcDbObjectId::kNull, false); }
Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ids) { return moveTo(ids, AcDbObjectId::kNull, true); }
Acad::ErrorStatus AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& ids, AcDbObjectId target) {
    // A null target is refused here; only moveToBottom and moveToTop reach moveTo with a null
    // target.
    return target.isNull() ? Acad::eNullObjectId : moveTo(ids, target, false);
}
Acad::ErrorStatus AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& ids, AcDbObjectId target) {
    return target.isNull() ? Acad::eNullObjectId : moveTo(ids, target, true);
}

Acad::ErrorStatus AcDbSortentsTable::swapOrder(AcDbObjectId first, AcDbObjectId second) {
    // The swap works on the full order, so two unranked entities can be swapped, and afterwards
    // every entry is ranked.
    std::vector<AcDbStub*> order = currentOrder();
    auto a = std::find(order.begin(), order.end(), first.stub());
    auto b = std::find(order.begin(), order.end(), second.stub());
    if (a == order.end() || b == order.end()) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    std::iter_swap(a, b);
    rankInOrder(order);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeSoftPointerId(AcDbObjectId(mBlock));
    std::vector<std::pair<std::int64_t, AcDbStub*>> ranked;
    // Sorted by rank so that the written list is the order itself; the rank values are not filed,
    // because reading renumbers from zero.
    for (const auto& [s, rank] : mRank) ranked.emplace_back(rank, s);
    std::sort(ranked.begin(), ranked.end());
    f->writeUInt32(static_cast<Adesk::UInt32>(ranked.size()));
    for (const auto& entry : ranked) f->writeSoftPointerId(AcDbObjectId(entry.second));
    return f->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    AcDbObjectId block;
    f->readSoftPointerId(&block);
    mBlock = block.stub();
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    std::vector<AcDbStub*> order;
    for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        f->readSoftPointerId(&id);
        // Null ids are dropped, and the loop stops at the first filer error.
        if (!id.isNull()) order.push_back(id.stub());
    }
    rankInOrder(order);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode,
                                                         bool createIfNecessary) {
    table = nullptr;
    // A block record that is not in a database has nowhere to keep the table.
    if (!database()) return Acad::eNoDatabase;
    AcDbObjectId xdict = extensionDictionary();
    if (xdict.isNull()) {
        if (!createIfNecessary) return Acad::eKeyNotFound;
        // Creating the extension dictionary changes the block, so the block must be open for
        // write.
        if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
        if (Acad::ErrorStatus es = createExtensionDictionary(); es != Acad::eOk) return es;
        xdict = extensionDictionary();
    }
    AcDbDictionary* dict = nullptr;
    // The dictionary is opened for write even for a lookup, because a missing entry may be added.
    if (Acad::ErrorStatus es = acdbOpenObject(dict, xdict, AcDb::kForWrite); es != Acad::eOk) return es;
    AcDbObjectId id;
    if (dict->getAt(L"ACAD_SORTENTS", id) != Acad::eOk) {
        if (!createIfNecessary) {
            dict->close();
            return Acad::eKeyNotFound;
        }
        auto* made = new AcDbSortentsTable;
        made->setBlockId(objectId());
        // If setAt fails, the new table was not stored and is deleted here; on success the
        // dictionary holds it, and it is closed before being opened again by id.
        Acad::ErrorStatus es = dict->setAt(L"ACAD_SORTENTS", made, id);
        if (es != Acad::eOk) {
            delete made;
            dict->close();
            return es;
        }
        made->close();
    }
    dict->close();
    // Opens in the requested mode; the caller closes the table.
    return acdbOpenObject(table, id, mode);
}
