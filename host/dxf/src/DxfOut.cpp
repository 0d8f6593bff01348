#include "DxfOut.h"

#include "AcDbObject.h"
#include "AcDbSymbolTable.h"

namespace cadhost {

namespace {

const std::wstring& defaultName(DxfSymbol table) {
    static const std::wstring zero = L"0", continuous = L"Continuous", standard = L"Standard", acad = L"ACAD", none;
    switch (table) {
    case DxfSymbol::kLayer: return zero;
    case DxfSymbol::kLinetype: return continuous;
    case DxfSymbol::kStyle:
    case DxfSymbol::kDimStyle: return standard;
    case DxfSymbol::kRegApp: return acad;
    case DxfSymbol::kBlock:
    case DxfSymbol::kCount: break;
    }
    return none;
}

}  // namespace

void DxfOut::handle(int code, AcDbObjectId id) { writer_.handle(code, isWritten(id) ? id.handle().value() : 0); }

const std::wstring& DxfOut::nameOf(DxfSymbol table, AcDbObjectId id) {
    if (!isWritten(id)) return defaultName(table);
    auto [it, added] = names_.try_emplace(id.stub());
    if (added) {
        AcDbSymbolTableRecord* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForRead, true) == Acad::eOk) {
            it->second = record->name();
            record->close();
        }
    }
    return it->second;
}

}  // namespace cadhost
