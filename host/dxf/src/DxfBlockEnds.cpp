#include "DxfBlockEnds.h"

#include "DxfKinds.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

bool isObjectHandle(AcDbDatabase* db, unsigned long long handle) {
    AcDbObjectId id;
    return db->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) == Acad::eOk && id.isValid();
}

// The handles of one database. A drawing read holds one entry per block and
// per block reference with attributes (hundreds of thousands): they are kept
// flat as read, sorted at the first look-up; those asked for later (blocks
// and references made since) go apart.
class EndsTable {
public:
    void remember(AcDbStub* owner, DxfBlockEnds ends) { read_.emplace_back(owner, ends); }
    // The entry of owner, made empty when there is none.
    DxfBlockEnds& at(AcDbStub* owner) {
        if (sorted_ != read_.size()) sort();
        const auto it = std::lower_bound(read_.begin(), read_.end(), owner,
                                         [](const Entry& e, AcDbStub* s) { return e.first < s; });
        if (it != read_.end() && it->first == owner) return it->second;
        return later_[owner];
    }
    // A new handle for a record: the database's seed, moved on; once no
    // handle is left after it, the lowest handle that neither an object nor
    // another record has, as a file holds no handle twice.
    unsigned long long take(AcDbDatabase* db) {
        const unsigned long long seed = db->handseed().value();
        if (seed != 0 && db->setHandseed(AcDbHandle::fromValue(seed + 1)) == Acad::eOk) return seed;
        if (held_.empty()) {
            for (const Entry& e : read_) held_.insert({e.second.begin, e.second.end});
            for (const auto& [owner, ends] : later_) held_.insert({ends.begin, ends.end});
        }
        while (held_.count(spare_) != 0 || isObjectHandle(db, spare_)) ++spare_;
        held_.insert(spare_);
        return spare_++;
    }

private:
    using Entry = std::pair<AcDbStub*, DxfBlockEnds>;
    // By owner; of an owner remembered twice, the last.
    void sort() {
        std::stable_sort(read_.begin(), read_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
        auto out = read_.begin();
        for (auto it = read_.begin(); it != read_.end(); ++it) {
            if (std::next(it) != read_.end() && std::next(it)->first == it->first) continue;
            *out++ = *it;
        }
        read_.erase(out, read_.end());
        read_.shrink_to_fit();
        sorted_ = read_.size();
    }
    std::vector<Entry> read_;
    std::size_t sorted_ = 0;
    std::map<AcDbStub*, DxfBlockEnds> later_;
    std::set<unsigned long long> held_;  // the records' handles, once the seed is spent
    unsigned long long spare_ = 1;
};

std::map<AcDbDatabase*, EndsTable>& tables() {
    static std::map<AcDbDatabase*, EndsTable> t;
    return t;
}

// A handle no object of db uses and below its seed, when it has one (a new
// database at the same address as a gone one must not inherit its handles).
bool isFree(AcDbDatabase* db, unsigned long long handle) {
    const unsigned long long seed = db->handseed().value();
    return handle != 0 && (seed == 0 || handle < seed) && !isObjectHandle(db, handle);
}

}  // namespace

void rememberDxfBlockEnds(AcDbDatabase* db, AcDbObjectId block, DxfBlockEnds ends) {
    std::lock_guard<std::mutex> guard(lock());
    tables()[db].remember(block.stub(), ends);
}

DxfBlockEnds dxfBlockEnds(AcDbDatabase* db, AcDbObjectId block) {
    std::lock_guard<std::mutex> guard(lock());
    EndsTable& table = tables()[db];
    DxfBlockEnds& ends = table.at(block.stub());
    if (!isFree(db, ends.begin) || ends.end == ends.begin) ends.begin = table.take(db);
    if (!isFree(db, ends.end) || ends.end == ends.begin) ends.end = table.take(db);
    return ends;
}

unsigned long long dxfSequenceEnd(AcDbDatabase* db, AcDbObjectId owner) {
    std::lock_guard<std::mutex> guard(lock());
    EndsTable& table = tables()[db];
    DxfBlockEnds& ends = table.at(owner.stub());
    if (!isFree(db, ends.end)) ends.end = table.take(db);
    return ends.end;
}

void takeDxfEndHandles(AcDbDatabase* db) {
    AcDbBlockTable* opened = nullptr;
    if (db->getBlockTable(opened, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectPointer<AcDbBlockTable> table;
    table.acquire(opened);
    AcDbSymbolTableIterator* made = nullptr;
    table->newIterator(made);
    const std::unique_ptr<AcDbSymbolTableIterator> blocks(made);
    std::vector<AcDbObjectId> followers;
    for (; blocks && !blocks->done(); blocks->step()) {
        AcDbObjectId blockId;
        if (blocks->getRecordId(blockId) != Acad::eOk) continue;
        dxfBlockEnds(db, blockId);
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        AcDbBlockTableRecordIterator* iterator = nullptr;
        if (block.openStatus() != Acad::eOk || block->newIterator(iterator) != Acad::eOk) continue;
        const std::unique_ptr<AcDbBlockTableRecordIterator> entities(iterator);
        for (; !entities->done(); entities->step()) {
            AcDbObjectId id;
            if (entities->getEntityId(id) != Acad::eOk) continue;
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) continue;
            const DxfKind* kind = dxfKindOf(entity->isA());
            if (kind && kind->sequence(*entity.object(), followers)) dxfSequenceEnd(db, id);
        }
    }
}

void forgetDxfBlockEnds(AcDbDatabase* db) {
    std::lock_guard<std::mutex> guard(lock());
    tables().erase(db);
}

}  // namespace cadhost
