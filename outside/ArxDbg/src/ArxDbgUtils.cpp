#include "ArxDbgUtils.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"

namespace ArxDbgUtils {

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db) {
    if (!entity) return Acad::eNullEntityPointer;
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return Acad::eNoDatabase;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk) return space.openStatus();
    return space->appendAcDbEntity(entity);
}

void objIdToHandleStr(const AcDbObjectId& id, CString& text) {
    text.Empty();
    if (id.isNull()) return;
    ACHAR buffer[17];
    if (id.handle().getIntoAsciiBuffer(buffer, 17)) text = buffer;
}

Acad::ErrorStatus handleStrToObjId(AcDbDatabase* db, const ACHAR* text, AcDbObjectId& id, bool report) {
    id.setNull();
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    const AcDbHandle handle(text ? text : L"");
    Acad::ErrorStatus es = Acad::eInvalidInput;
    if (db && !handle.isNull()) es = db->getAcDbObjectId(id, false, handle);
    if (es != Acad::eOk) {
        id.setNull();
        if (report) acutPrintf(L"\nCould not convert the handle \"%s\" to an object.", text ? text : L"");
    }
    return es;
}

}  // namespace ArxDbgUtils
