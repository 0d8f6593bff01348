#include "DxfBlockEnds.h"

#include "AcDbDatabase.h"

#include <map>
#include <mutex>
#include <utility>

namespace cadhost {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

std::map<std::pair<AcDbDatabase*, AcDbStub*>, DxfBlockEnds>& table() {
    static std::map<std::pair<AcDbDatabase*, AcDbStub*>, DxfBlockEnds> t;
    return t;
}

// A handle no object of db uses and below its seed (a new database at the same
// address as a gone one must not inherit its handles).
bool isFree(AcDbDatabase* db, unsigned long long handle) {
    if (handle == 0 || handle >= db->handseed().value()) return false;
    AcDbObjectId id;
    return db->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) != Acad::eOk || !id.isValid();
}

unsigned long long takeHandle(AcDbDatabase* db) {
    const AcDbHandle seed = db->handseed();
    db->setHandseed(AcDbHandle::fromValue(seed.value() + 1));
    return seed.value();
}

}  // namespace

void rememberDxfBlockEnds(AcDbDatabase* db, AcDbObjectId block, DxfBlockEnds ends) {
    std::lock_guard<std::mutex> guard(lock());
    table()[{db, block.stub()}] = ends;
}

DxfBlockEnds dxfBlockEnds(AcDbDatabase* db, AcDbObjectId block) {
    std::lock_guard<std::mutex> guard(lock());
    DxfBlockEnds& ends = table()[{db, block.stub()}];
    if (!isFree(db, ends.begin) || ends.end == ends.begin) ends.begin = takeHandle(db);
    if (!isFree(db, ends.end) || ends.end == ends.begin) ends.end = takeHandle(db);
    return ends;
}

unsigned long long dxfSequenceEnd(AcDbDatabase* db, AcDbObjectId owner) {
    std::lock_guard<std::mutex> guard(lock());
    DxfBlockEnds& ends = table()[{db, owner.stub()}];
    if (!isFree(db, ends.end)) ends.end = takeHandle(db);
    return ends.end;
}

void forgetDxfBlockEnds(AcDbDatabase* db) {
    std::lock_guard<std::mutex> guard(lock());
    auto& t = table();
    for (auto it = t.begin(); it != t.end();) it = it->first.first == db ? t.erase(it) : std::next(it);
}

}  // namespace cadhost
