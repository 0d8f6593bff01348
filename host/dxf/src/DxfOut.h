#pragma once
// The state of writing one database: the tag writer, the objects the file
// holds (so that no reference points at one left out), and the names of the
// symbol table records that entities refer to by name.

#include "DxfLoad.h"
#include "DxfSpareGroups.h"
#include "DxfTagWriter.h"
#include "DxfWarnings.h"

#include "AcDbObjectId.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AcDbDatabase;

namespace cadhost {

// A set of stubs in one flat table (open addressing, no block per entry): the
// writer notes every object of a file in it and looks up every reference.
class DxfStubSet {
public:
    void reserve(size_t count) {
        if (count * 2 > slots_.size()) rehash(count * 2);
    }
    void insert(AcDbStub* stub) {
        if (!stub) return;
        if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 64 : slots_.size() * 2);
        AcDbStub*& slot = slotOf(stub);
        if (!slot) {
            slot = stub;
            ++size_;
        }
    }
    bool contains(AcDbStub* stub) const {
        return stub && !slots_.empty() && const_cast<DxfStubSet*>(this)->slotOf(stub) == stub;
    }

private:
    // The slot that holds stub, or the empty one where it would go.
    AcDbStub*& slotOf(AcDbStub* stub) {
        auto x = reinterpret_cast<std::uintptr_t>(stub);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        const size_t mask = slots_.size() - 1;
        for (size_t i = x & mask;; i = (i + 1) & mask)
            if (!slots_[i] || slots_[i] == stub) return slots_[i];
    }
    void rehash(size_t atLeast) {
        size_t capacity = 64;
        while (capacity < atLeast) capacity *= 2;
        std::vector<AcDbStub*> old(capacity, nullptr);
        old.swap(slots_);
        for (AcDbStub* stub : old)
            if (stub) slotOf(stub) = stub;
    }
    std::vector<AcDbStub*> slots_;  // a power of two long, at most half full
    size_t size_ = 0;
};

class DxfOut {
public:
    DxfOut(AcDbDatabase* db, DxfTagWriter& writer) : db_(db), writer_(writer) {}

    AcDbDatabase* database() const { return db_; }
    DxfTagWriter& writer() { return writer_; }

    // For the groups of one object on their own (LISP's view of it): every
    // object of the database that is not erased counts as held by the file.
    void holdEveryLiveObject() { everyLiveObject_ = true; }

    // The objects the file holds, known before the first is written.
    void markWritten(AcDbObjectId id) {
        if (inHandleRange(id)) byHandle_[id.stub()->handle] = true;
        else written_.insert(id.stub());
    }
    void expectObjects(size_t count);
    bool isWritten(AcDbObjectId id) const {
        if (everyLiveObject_) return isLive(id);
        return inHandleRange(id) ? byHandle_[id.stub()->handle] : written_.contains(id.stub());
    }

    // The handle of id; handle 0 ("none", as other programs write it) for a
    // null id or an object the file does not hold. For owners only (the
    // tables and the root dictionary belong to none).
    void handle(int code, AcDbObjectId id);
    // A reference to id: its handle, when the file holds the object; no group
    // otherwise (a reader takes an absent reference as none, while one to
    // handle 0 some refuse).
    void reference(int code, AcDbObjectId id) {
        if (isWritten(id)) writer_.handle(code, id.handle().value());
    }
    // Whether a group of a reference code names, by a handle other than 0,
    // an object the file does not hold (none has that handle, or it is not
    // saved). A group kept as read that does is left out, said (see
    // writeDxfKeptGroups): the saved file holds what its references name.
    bool namesUnwritten(int code, std::string_view value) const;
    // Where what the save leaves out is said; none for LISP's view of an object.
    void setWarnings(DxfWarnings* warnings) { warnings_ = warnings; }
    void warn(std::string_view what) {
        if (warnings_) warnings_->add(what);
    }
    // The group of the name of a record of the table; for a null id or a
    // record the file does not hold, the name of the table's default record
    // ("0" for layers, "Continuous" for line types, "Standard" for styles),
    // spelt as the file's record of that name is when it holds one.
    void name(int code, DxfSymbol table, AcDbObjectId id);
    // The database's ByLayer line type, looked up once.
    AcDbObjectId byLayerLinetype();
    // The object's spare groups (see DxfSpareGroups.h); null when it has none.
    const std::vector<DxfSpareGroup>* spareGroupsOf(AcDbObjectId id) {
        if (!spareKnown_) {
            spare_ = dxfSpareGroups(db_);
            spareKnown_ = true;
        }
        if (!spare_ || spare_->empty()) return nullptr;
        const auto it = spare_->find(id.stub());
        return it == spare_->end() ? nullptr : &it->second;
    }

private:
    bool isLive(AcDbObjectId id) const;
    bool inHandleRange(AcDbObjectId id) const {
        return !id.isNull() && id.stub()->handle != 0 && id.stub()->handle < byHandle_.size() && id.database() == db_;
    }
    AcDbObjectId defaultRecord(DxfSymbol table);
    AcDbObjectId tableIdOf(DxfSymbol table) const;

    AcDbDatabase* db_;
    DxfTagWriter& writer_;
    DxfWarnings* warnings_ = nullptr;
    bool everyLiveObject_ = false;
    // The objects the file holds, by handle (a bit each: the handles of a
    // drawing are dense); those of handles far above the rest in a set.
    std::vector<bool> byHandle_;
    DxfStubSet written_;
    // Each record's name as the file stores it, found once; the last one
    // asked for is kept apart (entity after entity names the same layer).
    std::unordered_map<AcDbStub*, std::string> names_;
    AcDbStub* lastNamed_ = nullptr;
    const std::string* lastName_ = nullptr;
    AcDbObjectId byLayerLinetype_;
    bool byLayerLinetypeKnown_ = false;
    const DxfSpareGroupMap* spare_ = nullptr;
    bool spareKnown_ = false;
    // Each table's default record, looked up once.
    std::array<AcDbObjectId, static_cast<size_t>(DxfSymbol::kCount)> defaultRecord_{};
    std::array<bool, static_cast<size_t>(DxfSymbol::kCount)> defaultRecordKnown_{};
};

}  // namespace cadhost
