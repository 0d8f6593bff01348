#include "DxfSpareGroups.h"

#include "DxfFields.h"
#include "DxfMemo.h"

#include <iterator>
#include <map>
#include <mutex>

namespace cadhost {

namespace {

class SpareGroups : public DxfMemoBase {
public:
    void keep(AcDbDatabase* db, AcDbStub* object, std::vector<DxfSpareGroup> groups) {
        watch(db);
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<DxfSpareGroup>& kept = byDatabase_[db][object];
        kept.insert(kept.end(), std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
    }
    const DxfSpareGroupMap* of(AcDbDatabase* db) const {
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = byDatabase_.find(db);
        return it == byDatabase_.end() ? nullptr : &it->second;
    }
    void forget(AcDbDatabase* db) override {
        std::lock_guard<std::mutex> guard(lock_);
        byDatabase_.erase(db);
    }
    void settle(AcDbDatabase*) override {}

private:
    mutable std::mutex lock_;
    std::map<AcDbDatabase*, DxfSpareGroupMap> byDatabase_;
};

SpareGroups& spareGroups() {
    static SpareGroups memo;
    return memo;
}

}  // namespace

void keepDxfSpareGroups(DxfLoad& load, AcDbObjectId id) {
    if (load.spareGroups().empty()) return;
    spareGroups().keep(load.database(), id.stub(), std::move(load.spareGroups()));
    load.spareGroups().clear();
}

const DxfSpareGroupMap* dxfSpareGroups(AcDbDatabase* db) { return spareGroups().of(db); }

const void* dxfBlockBeginGroups() {
    static const char tag = 0;
    return &tag;
}

void writeDxfSpareGroups(const std::vector<DxfSpareGroup>& spare, const void* table, int section, DxfOut& out) {
    for (const DxfSpareGroup& group : spare)
        if (group.table == table && group.section == section) out.writer().raw(group.code, group.value);
}

}  // namespace cadhost
