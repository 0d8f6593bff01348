#pragma once
// Looking up a named record (layer, line type, block, text style) of a
// drawing's symbol tables. Internal to the core library.

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"

namespace vemk {

// The record's id; null when db, the name, the table or the record is missing.
template <typename Table>
AcDbObjectId symbolRecordId(AcDbDatabase* db, const wchar_t* name) {
    AcDbObjectId id;
    Table* table = nullptr;
    if (!db || !name || !*name || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return id;
    if (table->getAt(name, id) != Acad::eOk) id.setNull();
    table->close();
    return id;
}

}  // namespace vemk
