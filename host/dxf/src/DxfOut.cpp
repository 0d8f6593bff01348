#include "DxfOut.h"

#include "DxfText.h"

#include "AcDbDatabase.h"
#include "AcDbObject.h"
#include "AcDbSymbolTable.h"

#include <algorithm>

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

void DxfOut::name(int code, DxfSymbol table, AcDbObjectId id) {
    if (!isWritten(id)) {
        writer_.text(code, std::wstring_view(defaultName(table)));
        return;
    }
    if (id.stub() != lastNamed_) {
        auto [it, added] = names_.try_emplace(id.stub());
        if (added) {
            AcDbSymbolTableRecord* record = nullptr;
            if (acdbOpenObject(record, id, AcDb::kForRead, true) == Acad::eOk) {
                appendDxfText(it->second, std::wstring_view(record->name()));
                record->close();
            }
        }
        lastNamed_ = id.stub();
        lastName_ = &it->second;
    }
    writer_.raw(code, *lastName_);
}

void DxfOut::expectObjects(size_t count) {
    // Handles beyond a few times the number of objects go to the set.
    const unsigned long long seed = db_->handseed().value();
    byHandle_.assign(static_cast<size_t>(std::min<unsigned long long>(seed, 8 * count + (1u << 16))), false);
}

AcDbObjectId DxfOut::byLayerLinetype() {
    if (!byLayerLinetypeKnown_) {
        byLayerLinetype_ = db_->byLayerLinetype();
        byLayerLinetypeKnown_ = true;
    }
    return byLayerLinetype_;
}

}  // namespace cadhost
