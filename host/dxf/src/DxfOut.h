#pragma once
// The state of writing one database: the tag writer, the objects the file
// holds (so that no reference points at one left out), and the names of the
// symbol table records that entities refer to by name.

#include "DxfLoad.h"
#include "DxfTagWriter.h"

#include "AcDbObjectId.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class AcDbDatabase;

namespace cadhost {

class DxfOut {
public:
    DxfOut(AcDbDatabase* db, DxfTagWriter& writer) : db_(db), writer_(writer) {}

    AcDbDatabase* database() const { return db_; }
    DxfTagWriter& writer() { return writer_; }

    // The objects the file holds, known before the first is written.
    void markWritten(AcDbObjectId id) { written_.insert(id.stub()); }
    void expectObjects(size_t count) { written_.reserve(count); }
    bool isWritten(AcDbObjectId id) const { return !id.isNull() && written_.count(id.stub()) > 0; }

    // The handle of id; handle 0 ("none", as other programs write it) for a
    // null id or an object the file does not hold.
    void handle(int code, AcDbObjectId id);
    // The name of a record of the table; for a null id or a record the file
    // does not hold, the name of the table's default record ("0" for
    // layers, "Continuous" for line types, "Standard" for styles).
    const std::wstring& nameOf(DxfSymbol table, AcDbObjectId id);

private:
    AcDbDatabase* db_;
    DxfTagWriter& writer_;
    std::unordered_set<AcDbStub*> written_;
    std::unordered_map<AcDbStub*, std::wstring> names_;
};

}  // namespace cadhost
