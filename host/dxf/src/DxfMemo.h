#pragma once
// What a file said about an object that the database keeps in another form
// (the block that shows a dimension, the frame of a wipeout as filed), with the
// object's state when it was read or made. Saving again uses it while the
// object is unchanged, so that a drawing read and written again gives the same
// file. The entries of a database go with it.

#include "AcDbObjectId.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AcDbDatabase;

namespace cadhost {

// The object's fields as its binary filing gives them: the same while it is unchanged.
std::string dxfObjectState(AcDbObjectId id);

class DxfMemoBase {
public:
    DxfMemoBase();
    virtual ~DxfMemoBase();
    DxfMemoBase(const DxfMemoBase&) = delete;
    DxfMemoBase& operator=(const DxfMemoBase&) = delete;
    virtual void forget(AcDbDatabase* db) = 0;
    virtual void settle(AcDbDatabase* db) = 0;
    // Every memo forgets db (read again, or given up half-way).
    static void forgetAll(AcDbDatabase* db);
    // Every memo takes the objects of db as they are now as unchanged (the
    // reader's own changes after an object was remembered are no edits).
    static void settleAll(AcDbDatabase* db);

protected:
    // Makes sure forget(db) is called when db goes.
    static void watch(AcDbDatabase* db);
    // Gives each entry of db (entries keyed by database and object) the
    // object's state now, through take; the states are worked out without
    // the lock held, as they open the objects.
    template <class Entries, class Take>
    static void settleStates(std::mutex& lock, Entries& entries, AcDbDatabase* db, Take take) {
        std::vector<AcDbStub*> stubs;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (const auto& [key, entry] : entries)
                if (key.first == db) stubs.push_back(key.second);
        }
        for (AcDbStub* stub : stubs) {
            std::string state = dxfObjectState(AcDbObjectId(stub));
            std::lock_guard<std::mutex> guard(lock);
            take(entries[{db, stub}], std::move(state));
        }
    }
};

template <class Payload>
class DxfMemo : public DxfMemoBase {
public:
    void remember(AcDbDatabase* db, AcDbObjectId id, Payload payload) {
        Entry entry{dxfObjectState(id), std::move(payload)};
        watch(db);
        std::lock_guard<std::mutex> guard(lock_);
        entries_[{db, id.stub()}] = std::move(entry);
    }
    // What was remembered, while the object is unchanged since.
    // Most objects have no entry: their state (a copy of all their fields) is
    // not worked out for nothing.
    std::optional<Payload> find(AcDbDatabase* db, AcDbObjectId id) const {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (entries_.find({db, id.stub()}) == entries_.end()) return std::nullopt;
        }
        std::string state = dxfObjectState(id);
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = entries_.find({db, id.stub()});
        if (it == entries_.end() || it->second.state != state) return std::nullopt;
        return it->second.payload;
    }
    // What was remembered, whatever was done to the object since.
    std::optional<Payload> findAsRemembered(AcDbDatabase* db, AcDbObjectId id) const {
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = entries_.find({db, id.stub()});
        if (it == entries_.end()) return std::nullopt;
        return it->second.payload;
    }
    void settle(AcDbDatabase* db) override {
        settleStates(lock_, entries_, db, [](Entry& entry, std::string state) { entry.state = std::move(state); });
    }
    void forget(AcDbDatabase* db) override {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto it = entries_.begin(); it != entries_.end();) it = it->first.first == db ? entries_.erase(it) : std::next(it);
    }

private:
    struct Entry {
        std::string state;
        Payload payload;
    };
    mutable std::mutex lock_;
    std::map<std::pair<AcDbDatabase*, AcDbStub*>, Entry> entries_;
};

// What the reader keeps of a database as the file gave it, whatever is done
// to its objects since (sections it does not know, groups no field takes).
// The entries of a database go with it.
template <class Kept>
class DxfKeptPerDatabase : public DxfMemoBase {
public:
    // Calls change with db's entry (empty the first time).
    template <class Change>
    void change(AcDbDatabase* db, Change&& change) {
        watch(db);
        std::lock_guard<std::mutex> guard(lock_);
        change(kept_[db]);
    }
    // Null when nothing was kept for db.
    const Kept* of(AcDbDatabase* db) const {
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = kept_.find(db);
        return it == kept_.end() ? nullptr : &it->second;
    }
    void forget(AcDbDatabase* db) override {
        std::lock_guard<std::mutex> guard(lock_);
        kept_.erase(db);
    }
    void settle(AcDbDatabase*) override {}

private:
    mutable std::mutex lock_;
    std::map<AcDbDatabase*, Kept> kept_;
};

}  // namespace cadhost
