// Every host class is registered when the library loads, so that lookups by
// name or DXF name (plug-ins naming a parent, the DXF reader) find them before
// any object of the class was made.

#include "AcDb.h"

namespace {
const bool registered = [] {
    for (AcRxClass* cls : {
             AcRxObject::desc(), AcDbObject::desc(), AcDbObjectReactor::desc(), AcDbDatabase::desc(),
             AcDbDatabaseReactor::desc(), AcDbEntity::desc(), AcDbPoint::desc(), AcDbDictionary::desc(),
             AcDbXrecord::desc(), AcDbLayout::desc(), AcDbSymbolTable::desc(), AcDbSymbolTableRecord::desc(),
             AcDbBlockTable::desc(), AcDbBlockTableRecord::desc(), AcDbLayerTable::desc(), AcDbLayerTableRecord::desc(),
             AcDbLinetypeTable::desc(), AcDbLinetypeTableRecord::desc(), AcDbTextStyleTable::desc(),
             AcDbTextStyleTableRecord::desc(), AcDbRegAppTable::desc(), AcDbRegAppTableRecord::desc(),
             AcDbDimStyleTable::desc(), AcDbDimStyleTableRecord::desc(), AcDbViewTable::desc(),
             AcDbViewTableRecord::desc(), AcDbUCSTable::desc(), AcDbUCSTableRecord::desc(),
             AcDbViewportTable::desc(), AcDbViewportTableRecord::desc(), AcDbAbstractViewTableRecord::desc(),
             AcDbText::desc(), AcDbMText::desc(), AcDbAttribute::desc(), AcDbAttributeDefinition::desc(),
             AcDbBlockReference::desc(),
         }) {
        (void)cls;
    }
    return true;
}();
}  // namespace
