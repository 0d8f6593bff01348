#include "ArxDbgUtils.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"

namespace ArxDbgUtils {

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db) {
    if (!entity) return Acad::eNullEntityPointer;
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return Acad::eNoDatabase;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk) return space.openStatus();
    return space->appendAcDbEntity(entity);
}

}  // namespace ArxDbgUtils
