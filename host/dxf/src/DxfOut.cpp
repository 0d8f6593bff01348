#include "DxfOut.h"

#include "AcDbObject.h"
#include "AcDbSymbolTable.h"

namespace cadhost {

void DxfOut::handle(int code, AcDbObjectId id) { writer_.handle(code, id.isNull() ? 0 : id.handle().value()); }

const std::wstring& DxfOut::nameOf(AcDbObjectId id) {
    auto [it, added] = names_.try_emplace(id.stub());
    if (added && !id.isNull()) {
        AcDbSymbolTableRecord* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForRead, true) == Acad::eOk) {
            it->second = record->name();
            record->close();
        }
    }
    return it->second;
}

}  // namespace cadhost
