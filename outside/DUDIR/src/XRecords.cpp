#include "DUDIR.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AdsResBuf.h"

namespace QV {

resbuf* GetXRecord(const CString& dict, const CString& key) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return nullptr;
    AcDbObjectId dictId;
    {
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        if (named.openStatus() != Acad::eOk || named->getAt(dict, dictId) != Acad::eOk) return nullptr;
    }
    AcDbObjectId recordId;
    {
        AcDbObjectPointer<AcDbDictionary> sub(dictId, AcDb::kForRead);
        if (sub.openStatus() != Acad::eOk || sub->getAt(key, recordId) != Acad::eOk) return nullptr;
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForRead);
    resbuf* chain = nullptr;
    if (record.openStatus() != Acad::eOk || record->rbChain(&chain) != Acad::eOk) return nullptr;
    return chain;
}

}  // namespace QV
