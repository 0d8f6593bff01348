#include "DmSymbols.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"

#include <memory>

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

template <typename Table>
AcDbObjectId findRecord(const wchar_t* name) {
    AcDbObjectId id;
    AcDbDatabase* db = workingDb();
    Table* table = nullptr;
    if (!db || !name || !*name || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return id;
    if (table->getAt(name, id) != Acad::eOk) id.setNull();
    table->close();
    return id;
}

// Adds the record to the working drawing's table of its kind; null, the
// record deleted, when the table refuses it.
template <typename Table, typename Record>
AcDbObjectId addRecord(std::unique_ptr<Record> record) {
    AcDbObjectId id;
    AcDbDatabase* db = workingDb();
    Table* table = nullptr;
    if (!db || db->getSymbolTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    if (table->add(id, record.get()) == Acad::eOk)
        record.release()->close();
    else
        id.setNull();
    table->close();
    return id;
}

void setColorIndex(AcDbLayerTableRecord& layer, int index) {
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(index));
    layer.setColor(color);
}

}  // namespace

AcDb::LineWeight DmLineWeight(double mm) {
    static constexpr AcDb::LineWeight kWeights[] = {
        AcDb::kLnWt005, AcDb::kLnWt009, AcDb::kLnWt013, AcDb::kLnWt015, AcDb::kLnWt018, AcDb::kLnWt020,
        AcDb::kLnWt025, AcDb::kLnWt030, AcDb::kLnWt035, AcDb::kLnWt040, AcDb::kLnWt050, AcDb::kLnWt053,
        AcDb::kLnWt060, AcDb::kLnWt070, AcDb::kLnWt080, AcDb::kLnWt090, AcDb::kLnWt100, AcDb::kLnWt106,
        AcDb::kLnWt120, AcDb::kLnWt140, AcDb::kLnWt158, AcDb::kLnWt200, AcDb::kLnWt211};
    if (mm <= -1) return AcDb::kLnWtByLwDefault;
    if (mm <= 0) return AcDb::kLnWt000;
    // Settings files hold decimals such as 0.3, which must give 30, not 35.
    const double hundredths = mm * 100 - 1e-9;
    for (AcDb::LineWeight weight : kWeights)
        if (static_cast<int>(weight) >= hundredths) return weight;
    return AcDb::kLnWt211;
}

AcDbObjectId PrepareDmLayer(const stuDmLayer& record) {
    const AcDbObjectId present = FindDmLayer(record.strName);
    if (!present.isNull()) {
        // The user's colour and lineweight give way to the settings; frozen,
        // off and locked stay the user's choice.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(present, AcDb::kForWrite);
        if (layer.openStatus() == Acad::eOk) {
            setColorIndex(*layer, record.nColor);
            layer->setLineWeight(DmLineWeight(record.dLineWeight));
        }
        return present;
    }
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    if (layer->setName(record.strName) != Acad::eOk) return AcDbObjectId();
    layer->setIsFrozen(false);
    setColorIndex(*layer, record.nColor);
    layer->setIsOff(false);
    layer->setIsLocked(false);
    layer->setLineWeight(DmLineWeight(record.dLineWeight));
    return addRecord<AcDbLayerTable>(std::move(layer));
}

AcDbObjectId FindDmLayer(const wchar_t* name) { return findRecord<AcDbLayerTable>(name); }

AcDbObjectId PrepareDmLineType(const wchar_t* name, const wchar_t* linFile, std::initializer_list<double> dashes) {
    AcDbObjectId id = findRecord<AcDbLinetypeTable>(name);
    if (!id.isNull()) return id;
    AcDbDatabase* db = workingDb();
    if (!db) return id;
    if (db->loadLineTypeFile(name, linFile) == Acad::eOk) id = findRecord<AcDbLinetypeTable>(name);
    if (!id.isNull()) return id;
    auto linetype = std::make_unique<AcDbLinetypeTableRecord>();
    CString comments;
    comments.Format(L"%s.....", name);
    if (linetype->setName(name) != Acad::eOk) return id;
    linetype->setComments(comments);
    linetype->setPatternLength(1);
    linetype->setNumDashes(static_cast<int>(dashes.size()));
    int index = 0;
    for (double dash : dashes) linetype->setDashLengthAt(index++, dash);
    return addRecord<AcDbLinetypeTable>(std::move(linetype));
}

double DmLtScale() {
    AcDbDatabase* db = workingDb();
    const double scale = db ? db->ltscale() : 0;
    return scale > 0 ? scale : 1.0;
}
