#include "DxfMemo.h"

#include "AcDbDatabase.h"
#include "AcDbFiler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<DxfMemoBase*> memos;
};

// Never destroyed: databases may go after the static objects did.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
}

// A copy: the memos are called without the registry locked.
std::vector<DxfMemoBase*> allMemos() {
    std::lock_guard<std::mutex> guard(registry().lock);
    return registry().memos;
}

class Forgetter : public AcDbDatabaseReactor {
public:
    void goodbye(const AcDbDatabase* db) override { DxfMemoBase::forgetAll(const_cast<AcDbDatabase*>(db)); }
};

}  // namespace

std::string dxfObjectState(AcDbObjectId id) {
    // A copy being made is remembered while it is still open for write, as
    // it is before it is changed.
    if (const AcDbObject* open = id.isNull() ? nullptr : id.stub()->object; open && open->isWriteEnabled()) {
        MemoryDwgFiler filer;
        open->dwgOutFields(&filer);
        return std::move(filer.buffer());
    }
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return std::string();
    MemoryDwgFiler filer;
    object->dwgOutFields(&filer);
    object->close();
    return std::move(filer.buffer());
}

DxfMemoBase::DxfMemoBase() {
    std::lock_guard<std::mutex> guard(registry().lock);
    registry().memos.push_back(this);
}

DxfMemoBase::~DxfMemoBase() {
    std::lock_guard<std::mutex> guard(registry().lock);
    auto& memos = registry().memos;
    memos.erase(std::remove(memos.begin(), memos.end(), this), memos.end());
}

void DxfMemoBase::forgetAll(AcDbDatabase* db) {
    for (DxfMemoBase* memo : allMemos()) memo->forget(db);
}

void DxfMemoBase::settleAll(AcDbDatabase* db) {
    for (DxfMemoBase* memo : allMemos()) memo->settle(db);
}

void DxfMemoBase::watch(AcDbDatabase* db) {
    static Forgetter* const forgetter = new Forgetter;
    db->addReactor(forgetter);
}

}  // namespace cadhost
