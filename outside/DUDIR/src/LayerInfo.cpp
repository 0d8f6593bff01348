#include "layerInfo.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"

bool layerInfo::SetCurLayer(const CString& name) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || (m_db && m_db != db)) return false;
    AcDbObjectId layer;
    {
        AcDbLayerTable* table = nullptr;
        if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const Acad::ErrorStatus found = table->getAt(name.GetString(), layer);
        table->close();
        if (found != Acad::eOk) return false;
    }
    AcDbObjectPointer<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk || record->isFrozen()) return false;
    const AcDbObjectId before = db->clayer();
    if (db->setClayer(layer) != Acad::eOk) return false;
    if (!m_db) {
        m_db = db;
        m_previous = before;
    }
    return true;
}

layerInfo::~layerInfo() {
    if (!m_db || m_previous.isNull()) return;
    AcDbObjectPointer<AcDbLayerTableRecord> record(m_previous, AcDb::kForRead);
    if (record.openStatus() == Acad::eOk) m_db->setClayer(m_previous);
}
