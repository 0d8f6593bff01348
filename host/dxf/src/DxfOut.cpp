/*
 * Gives the save the file's view of the database: which objects it holds, the handles and
 * references that point at them, and the names of the symbol table records that entities name.
 * Held objects are marked by handle in a bitmap sized by expectObjects, with higher handles kept
 * in a stub set. Call expectObjects before markWritten, because its assign clears the bitmap. Each
 * record name is escaped once and cached, and name() falls back to the table's default record,
 * found once per table.
 */
#include "DxfOut.h"

#include "DxfGroupCodes.h"
#include "DxfTagReader.h"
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

bool DxfOut::isLive(AcDbObjectId id) const {
    const AcDbObject* object = id.isNull() ? nullptr : id.stub()->object;
    return object && id.database() == db_ && !object->isErased();
}

bool DxfOut::namesUnwritten(int code, std::string_view value) const {
    unsigned long long handle = 0;
    // Only a reference code with a parsable, non-zero handle can name anything.
    if (!isDxfReference(code) || !parseDxfHandle(value, handle) || handle == 0) return false;
    AcDbObjectId id;
    // A handle that no object of db_ has counts as unwritten too.
    return db_->getAcDbObjectId(id, false, AcDbHandle::fromValue(handle)) != Acad::eOk || !isWritten(id);
}

void DxfOut::handle(int code, AcDbObjectId id) { writer_.handle(code, isWritten(id) ? id.handle().value() : 0); }

void DxfOut::name(int code, DxfSymbol table, AcDbObjectId id) {
    if (!isWritten(id)) {
        // Spelt as the file's own default record is: names are read back
        // whatever their case, so another spelling would name that record
        // too, and the next save would write its spelling instead.
        id = defaultRecord(table);
        if (!isWritten(id)) {
            // Neither the record nor a default record is held, so the default's own spelling is
            // written.
            writer_.text(code, std::wstring_view(defaultName(table)));
            return;
        }
    }
    // Consecutive calls for one record skip the map lookup.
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
        // Safe to keep: references to unordered_map elements survive rehashing.
        lastName_ = &it->second;
    }
    writer_.raw(code, *lastName_);
}

void DxfOut::expectObjects(size_t count) {
    // Handles beyond a few times the number of objects go to the set.
    const unsigned long long seed = db_->handseed().value();
    // For example, a seed of 512 with 1000 objects gives 512 slots. A seed of a billion gives
    // 8000+65536 = 73536 slots, and higher handles go to written_.
    byHandle_.assign(static_cast<size_t>(std::min<unsigned long long>(seed, 8 * count + (1u << 16))), false);
}

AcDbObjectId DxfOut::defaultRecord(DxfSymbol table) {
    const auto index = static_cast<size_t>(table);
    if (!defaultRecordKnown_[index]) {
        // Marked before the lookup, so a table without that record is not searched again.
        defaultRecordKnown_[index] = true;
        AcDbSymbolTable* records = nullptr;
        if (acdbOpenObject(records, tableIdOf(table), AcDb::kForRead) == Acad::eOk) {
            records->getAt(defaultName(table).c_str(), defaultRecord_[index]);
            records->close();
        }
    }
    return defaultRecord_[index];
}

AcDbObjectId DxfOut::tableIdOf(DxfSymbol table) const {
    switch (table) {
    case DxfSymbol::kLayer: return db_->layerTableId();
    case DxfSymbol::kLinetype: return db_->linetypeTableId();
    case DxfSymbol::kStyle: return db_->textStyleTableId();
    case DxfSymbol::kDimStyle: return db_->dimStyleTableId();
    case DxfSymbol::kRegApp: return db_->regAppTableId();
    case DxfSymbol::kBlock:
    case DxfSymbol::kCount: break;
    }
    // Blocks have no default record here, so defaultRecord's open fails and its id stays null.
    return {};
}

AcDbObjectId DxfOut::byLayerLinetype() {
    if (!byLayerLinetypeKnown_) {
        byLayerLinetype_ = db_->byLayerLinetype();
        byLayerLinetypeKnown_ = true;
    }
    return byLayerLinetype_;
}

}  // namespace cadhost
