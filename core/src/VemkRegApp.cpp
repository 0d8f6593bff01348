/*
 * Makes sure an xdata application name is in the RegApp table of an object's drawing, using the
 * working drawing for an object that belongs to none.
 */
#include "VemkRegApp.h"

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"

namespace vemk {

bool RegisterApp(AcDbObject* object, const wchar_t* app) {
    if (!object || !app || !*app) return false;
    AcDbDatabase* db = object->database();
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
    bool registered = table->has(app);
    // The table is opened for read and upgraded to write only when the name is missing.
    if (!registered && table->upgradeOpen() == Acad::eOk) {
        auto* record = new AcDbRegAppTableRecord;
        if (record->setName(app) == Acad::eOk && table->add(record) == Acad::eOk) {
            // Once added, the record belongs to the table and is only closed. A record that failed
            // to be named or added was never handed over, so it is deleted.
            record->close();
            registered = true;
        } else {
            delete record;
        }
    }
    table->close();
    return registered;
}

}  // namespace vemk
