#include "DxfSpareGroups.h"

#include "DxfFields.h"
#include "DxfGroupCodes.h"
#include "DxfMemo.h"
#include "DxfOut.h"
#include "DxfTagReader.h"

#include "AcDbDatabase.h"

#include <algorithm>
#include <iterator>

namespace cadhost {

namespace {

DxfKeptPerDatabase<DxfSpareGroupMap>& spareGroups() {
    static DxfKeptPerDatabase<DxfSpareGroupMap> memo;
    return memo;
}

}  // namespace

void keepDxfSpareGroups(DxfLoad& load, AcDbObjectId id, std::string_view type) {
    if (load.spareGroups().empty()) return;
    load.deferSparePointers(type, id);
    spareGroups().change(load.database(), [&](DxfSpareGroupMap& kept) {
        std::vector<DxfSpareGroup>& groups = kept[id.stub()];
        groups.insert(groups.end(), std::make_move_iterator(load.spareGroups().begin()),
                      std::make_move_iterator(load.spareGroups().end()));
    });
    load.spareGroups().clear();
}

void setDxfSpareGroupValue(AcDbDatabase* db, AcDbObjectId id, const DxfSpareGroup& group, std::string value) {
    spareGroups().change(db, [&](DxfSpareGroupMap& kept) {
        const auto groups = kept.find(id.stub());
        if (groups == kept.end()) return;
        for (DxfSpareGroup& g : groups->second) {
            if (g.table == group.table && g.section == group.section && g.code == group.code && g.value == group.value) {
                g.value = std::move(value);
                return;
            }
        }
    });
}

const DxfSpareGroupMap* dxfSpareGroups(AcDbDatabase* db) { return spareGroups().of(db); }

const void* dxfBlockBeginGroups() {
    static const char tag = 0;
    return &tag;
}

const std::string* dxfSpareGroupValue(const std::vector<DxfSpareGroup>& spare, const void* table, int section, int code) {
    for (const DxfSpareGroup& group : spare)
        if (group.table == table && group.section == section && group.code == code) return &group.value;
    return nullptr;
}

namespace {
// A kept group that names an object by handle, where the file holds none of
// that handle (it named nothing when read, or the object is gone): written,
// it would send the next reader to repair the file. Such a group names no
// object, as a field's reference to an erased one does, and is left out.
bool namesNothingWritten(const DxfSpareGroup& group, DxfOut& out) {
    if (!isDxfReference(group.code)) return false;
    unsigned long long value = 0;
    return !parseDxfHandle(group.value, value) || value == 0 || out.namesUnwritten(group.code, group.value);
}
}  // namespace

bool dxfKeepBesideItsPoint(DxfIn& in, size_t x) {
    std::vector<DxfSpareGroup>& spare = in.load().spareGroups();
    const int code = in.record().code(x);
    const std::string value = in.keptValueAt(x);
    const auto kept = std::find_if(spare.rbegin(), spare.rend(),
                                   [&](const DxfSpareGroup& g) { return g.code == code && g.value == value; });
    if (kept == spare.rend()) return false;
    DxfSpareGroup group = in.spareGroup(kept->table, kept->section);
    spare.push_back(std::move(group));
    return true;
}

void writeDxfSpareGroups(const std::vector<DxfSpareGroup>& spare, const void* table, int section, DxfOut& out) {
    for (const DxfSpareGroup& group : spare)
        if (group.table == table && group.section == section && !namesNothingWritten(group, out))
            out.writer().raw(group.code, group.value);
}

}  // namespace cadhost
