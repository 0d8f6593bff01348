#include "DxfSections.h"

#include "DxfMemo.h"

#include <map>

namespace cadhost {

namespace {

class KeptSections : public DxfMemoBase {
public:
    void keep(AcDbDatabase* db, DxfKeptSection section) {
        watch(db);
        std::lock_guard<std::mutex> guard(lock_);
        sections_[db].push_back(std::move(section));
    }
    std::vector<DxfKeptSection> of(AcDbDatabase* db) const {
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = sections_.find(db);
        return it == sections_.end() ? std::vector<DxfKeptSection>() : it->second;
    }
    void forget(AcDbDatabase* db) override {
        std::lock_guard<std::mutex> guard(lock_);
        sections_.erase(db);
    }
    void settle(AcDbDatabase*) override {}

private:
    mutable std::mutex lock_;
    std::map<AcDbDatabase*, std::vector<DxfKeptSection>> sections_;
};

KeptSections& kept() {
    static KeptSections memo;
    return memo;
}

}  // namespace

void keepDxfSection(AcDbDatabase* db, DxfKeptSection section) { kept().keep(db, std::move(section)); }

std::vector<DxfKeptSection> dxfKeptSections(AcDbDatabase* db) { return kept().of(db); }

}  // namespace cadhost
