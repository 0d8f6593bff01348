#pragma once
// The state of writing one database: the tag writer, and the names of the
// symbol table records that entities refer to by name.

#include "DxfTagWriter.h"

#include "AcDbObjectId.h"

#include <string>
#include <unordered_map>

class AcDbDatabase;

namespace cadhost {

class DxfOut {
public:
    DxfOut(AcDbDatabase* db, DxfTagWriter& writer) : db_(db), writer_(writer) {}

    AcDbDatabase* database() const { return db_; }
    DxfTagWriter& writer() { return writer_; }
    // The handle of id; a null id writes handle 0 (as other programs do for "none").
    void handle(int code, AcDbObjectId id);
    // The name of a symbol table record (empty for null).
    const std::wstring& nameOf(AcDbObjectId id);

private:
    AcDbDatabase* db_;
    DxfTagWriter& writer_;
    std::unordered_map<AcDbStub*, std::wstring> names_;
};

}  // namespace cadhost
