/*
 * Stores strings in the drawing along the path named-object dictionary, then sub-dictionary, then
 * xrecord by key, with the value in a single group-1000 item. Writing creates any missing
 * sub-dictionary or xrecord. Reading creates nothing and gives an empty string when any level is
 * missing. The three public names are references to strings defined in this file.
 */
#include "Vemk.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AdsResBuf.h"

namespace {

const CString kZhBgFile(L"QvZhBgFile");
const CString kSjBgFile(L"QvSjBgFile");
const CString kZrBgFile(L"QvZrBgFile");

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The sub-dictionary of the named-object dictionary, made when missing.
AcDbObjectId subDictionary(AcDbDatabase* db, const CString& name) {
    AcDbObjectId id;
    AcDbDictionary* named = nullptr;
    // The named dictionary is opened for read and upgraded only when the entry is missing. Any
    // failure gives a null id, which then fails the open in WriteNamedDictionary.
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return id;
    if (named->getAt(name, id) != Acad::eOk) {
        id.setNull();
        if (named->upgradeOpen() == Acad::eOk) {
            auto* dict = new AcDbDictionary;
            if (named->setAt(name, dict, id) == Acad::eOk) {
                dict->close();
            } else {
                delete dict;
                id.setNull();
            }
        }
    }
    named->close();
    return id;
}

}  // namespace

const CString& Vemk::kQvZhBgFile = kZhBgFile;
const CString& Vemk::kQvSjBgFile = kSjBgFile;
const CString& Vemk::kQvZrBgFile = kZrBgFile;

bool Vemk::WriteNamedDictionary(const CString& dict, const CString& key, const CString& value) {
    AcDbDatabase* db = workingDb();
    if (!db || dict.IsEmpty() || key.IsEmpty()) return false;
    const AcDbObjectId dictId = subDictionary(db, dict);
    AcDbObjectId recordId;
    {
        // The sub-dictionary closes at the end of this block, before the record is opened for
        // write.
        AcDbObjectPointer<AcDbDictionary> sub(dictId, AcDb::kForWrite);
        if (sub.openStatus() != Acad::eOk) return false;
        if (sub->getAt(key, recordId) != Acad::eOk) {
            auto* record = new AcDbXrecord;
            if (sub->setAt(key, record, recordId) != Acad::eOk) {
                delete record;
                return false;
            }
            record->close();
        }
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    if (record.openStatus() != Acad::eOk) return false;
    // setFromRbChain replaces the whole chain, so earlier contents of the record are dropped.
    resbuf* data = acutBuildList(1000, static_cast<LPCTSTR>(value), 0);
    const bool ok = data && record->setFromRbChain(data) == Acad::eOk;
    acutRelRb(data);
    return ok;
}

CString Vemk::ReadNamedDictionary(const CString& dict, const CString& key) {
    AcDbDatabase* db = workingDb();
    if (!db) return CString();
    AcDbObjectId dictId;
    {
        AcDbObjectPointer<AcDbDictionary> named(db->namedObjectsDictionaryId(), AcDb::kForRead);
        if (named.openStatus() != Acad::eOk || named->getAt(dict, dictId) != Acad::eOk) return CString();
    }
    AcDbObjectId recordId;
    {
        AcDbObjectPointer<AcDbDictionary> sub(dictId, AcDb::kForRead);
        if (sub.openStatus() != Acad::eOk || sub->getAt(key, recordId) != Acad::eOk) return CString();
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForRead);
    resbuf* data = nullptr;
    if (record.openStatus() != Acad::eOk || record->rbChain(&data) != Acad::eOk) return CString();
    CString value;
    // Only the first item is read; a record whose first item is not a group-1000 string gives an
    // empty result.
    if (data && data->restype == 1000) value = data->resval.rstring;
    acutRelRb(data);
    return value;
}
