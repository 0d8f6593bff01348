/*
 * Keeps string values per dialog and key behind a replaceable store. dialogDataStore returns the
 * store given to setDialogDataStore, or a process-wide in-memory map while none is set or after
 * null is set.
 */
#include "DialogDataStore.h"

#include <map>
#include <utility>

namespace cadhost {
namespace {

class MemoryStore : public DialogDataStore {
public:
    bool read(std::wstring_view dialog, std::wstring_view key, std::wstring& value) override {
        auto it = values_.find({std::wstring(dialog), std::wstring(key)});
        if (it == values_.end()) return false;
        value = it->second;
        return true;
    }
    bool write(std::wstring_view dialog, std::wstring_view key, std::wstring_view value) override {
        // Writing always succeeds and replaces any earlier value held for the same dialog and key.
        values_[{std::wstring(dialog), std::wstring(key)}] = std::wstring(value);
        return true;
    }

private:
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> values_;
};

DialogDataStore*& current() {
    static DialogDataStore* store = nullptr;
    return store;
}

}  // namespace

void setDialogDataStore(DialogDataStore* store) { current() = store; }

DialogDataStore& dialogDataStore() {
    static MemoryStore memory;
    return current() ? *current() : memory;
}

}  // namespace cadhost
