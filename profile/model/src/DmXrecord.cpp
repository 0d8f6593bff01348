/*
 * Stores resbuf chains as xrecords under named keys in an object's extension dictionary, and reads
 * them back. The ById wrappers open the owner first. It also builds binary-chunk resbufs for such
 * chains, and links an entity to a ruler by writing the ruler's handle text into the entity's
 * xdata under one application name.
 */
#include "DmXrecord.h"

#include "AcDbDictionary.h"
#include "AcDbObjectPointer.h"
#include "AdsResBuf.h"
#include "ArxDbgUtils.h"
#include "VemkEntXdata.h"

#include <cstring>
#include <memory>

namespace {
const wchar_t kBiaoChiApp[] = L"VemkDm_BiaoChi";
}  // namespace

int WriteXrecord(const resbuf* chain, AcDbObject* owner, const wchar_t* key) {
    // A null chain, owner or key, or an empty key, writes nothing. The owner must already be open
    // for write, since creating its extension dictionary needs that.
    if (!chain || !owner || !key || !*key) return 0;
    if (owner->extensionDictionary().isNull()) owner->createExtensionDictionary();
    const AcDbObjectId dictionaryId = owner->extensionDictionary();
    if (dictionaryId.isNull()) return 0;

    AcDbObjectId recordId;
    {
        AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
        if (dictionary.openStatus() != Acad::eOk) return 0;
        // A record already under key is reused, and its chain is replaced by setFromRbChain.
        if (dictionary->getAt(key, recordId) != Acad::eOk) {
            auto record = std::make_unique<AcDbXrecord>();
            if (dictionary->upgradeOpen() != Acad::eOk) return 0;
            if (dictionary->setAt(key, record.get(), recordId) != Acad::eOk) return 0;  // never added: freed here
            record.release()->close();  // the dictionary owns it now
        }
    }
    // The dictionary was closed at the end of the scope above, before the record is opened for
    // write.
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    if (record.openStatus() != Acad::eOk) return 0;
    return record->setFromRbChain(chain) == Acad::eOk ? 1 : 0;
}

// Returns a copy of the stored chain, which the caller must free. Returns null when the owner has
// no dictionary, the key is absent, or the record cannot be read.
resbuf* ReadXrecord(AcDbObject* owner, const wchar_t* key) {
    if (!owner || !key) return nullptr;
    AcDbObjectId recordId;
    {
        AcDbObjectPointer<AcDbDictionary> dictionary(owner->extensionDictionary(), AcDb::kForRead);
        if (dictionary.openStatus() != Acad::eOk || dictionary->getAt(key, recordId) != Acad::eOk) return nullptr;
    }
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForRead);
    resbuf* chain = nullptr;
    if (record.openStatus() != Acad::eOk || record->rbChain(&chain) != Acad::eOk) return nullptr;
    return chain;
}

int WriteXrecordById(const resbuf* chain, const AcDbObjectId& owner, const wchar_t* key) {
    AcDbObjectPointer<AcDbObject> object(owner, AcDb::kForWrite);
    if (object.openStatus() != Acad::eOk) return 0;
    return WriteXrecord(chain, object.object(), key);
}

resbuf* ReadXrecordById(const AcDbObjectId& owner, const wchar_t* key) {
    AcDbObjectPointer<AcDbObject> object(owner, AcDb::kForWrite);
    if (object.openStatus() != Acad::eOk) return nullptr;
    return ReadXrecord(object.object(), key);
}

// A length of zero or less gives a chunk with no buffer. Otherwise length bytes are copied into a
// new[] buffer. The short parameter caps a chunk at 32767 bytes.
resbuf* NewBinaryChunk(const char* bytes, short length) {
    resbuf* chunk = acutNewRb(AcDb::kDxfBinaryChunk);
    if (!chunk || length <= 0) return chunk;
    chunk->resval.rbinary.clen = length;
    chunk->resval.rbinary.buf = new char[static_cast<std::size_t>(length)];
    std::memcpy(chunk->resval.rbinary.buf, bytes, static_cast<std::size_t>(length));
    return chunk;
}

bool WriteBiaoChiXdata(const AcDbObjectId& ruler, const AcDbObjectId& entity) {
    if (ruler.isNull()) return false;
    CString handle;
    // The ruler is kept as its handle text; a null id, or one that yields no handle, writes
    // nothing.
    ArxDbgUtils::objIdToHandleStr(ruler, handle);
    if (handle.IsEmpty()) return false;
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForWrite);
    if (object.openStatus() != Acad::eOk) return false;
    return CVemkEntXdata::Set(object.object(), kBiaoChiApp, handle, 0) != 0;
}

AcDbObjectId ReadBiaoChiXdata(const AcDbObjectId& entity) {
    CString handle;
    {
        AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
        if (object.openStatus() != Acad::eOk) return AcDbObjectId();
        if (!CVemkEntXdata::Get(object.object(), kBiaoChiApp, handle, 0) || handle.IsEmpty()) return AcDbObjectId();
    }
    AcDbObjectId ruler;
    // A handle that names no object leaves ruler null, and no error is reported.
    ArxDbgUtils::handleStrToObjId(entity.database(), handle, ruler, /*report=*/false);
    return ruler;
}
