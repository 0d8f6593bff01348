/*
 * Keeps the ids of dimension entities and stores them on a carrier object as an xrecord of handle
 * strings, then reads them back and erases them later. Write packs each id that still opens into a
 * fixed 32-byte, zero-padded binary chunk. Read turns each binary chunk back into an id in the
 * working database. EraseAll erases what it can open for write and then empties the list.
 */
#include "DmCtDimEntManager.h"

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AdsResBuf.h"
#include "ArxDbgRbList.h"
#include "ArxDbgUtils.h"
#include "DmXrecord.h"

#include <string>

namespace {

const wchar_t kDimEntKey[] = L"VemkDm_DimEnt";
constexpr short kChunkSize = 32;

// The chunk's text up to its zero byte, never beyond the chunk.
CString ChunkText(const ads_binary& chunk) {
    std::wstring text;
    // Each byte widens as unsigned, so bytes above 127 don't turn negative; a null buffer gives
    // empty text.
    for (short i = 0; chunk.buf && i < chunk.clen && chunk.buf[i]; ++i) {
        text += static_cast<wchar_t>(static_cast<unsigned char>(chunk.buf[i]));
    }
    return CString(text.c_str());
}

}  // namespace

void CDmCtDimEntManager::Add(const AcDbObjectId& id) {
    if (!id.isNull()) m_ids.push_back(id);
}

int CDmCtDimEntManager::Write(const AcDbObjectId& carrier) const {
    if (carrier.isNull() || m_ids.empty()) return 0;
    ArxDbgRbList chain;
    resbuf* last = nullptr;  // appending at the tail keeps long lists linear
    for (const AcDbObjectId& id : m_ids) {
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) continue;
        }
        CString handle;
        ArxDbgUtils::objIdToHandleStr(id, handle);
        char bytes[kChunkSize] = {};
        // At most 31 characters are copied, each narrowed to a char, so the chunk always ends in a
        // zero byte: handle "2A3" fills three bytes and leaves 29 zeros.
        for (int i = 0; i < handle.GetLength() && i < kChunkSize - 1; ++i) bytes[i] = static_cast<char>(handle[i]);
        resbuf* chunk = NewBinaryChunk(bytes, kChunkSize);
        if (last) last->rbnext = chunk;
        else chain = ArxDbgRbList(chunk);
        last = chunk;
    }
    if (chain.isEmpty()) return 0;
    return WriteXrecordById(chain.data(), carrier, kDimEntKey);
}

int CDmCtDimEntManager::Read(const AcDbObjectId& carrier) {
    m_ids.clear();
    if (carrier.isNull()) return 0;
    const ArxDbgRbList chain(ReadXrecordById(carrier, kDimEntKey));
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (const resbuf* node = chain.data(); node; node = node->rbnext) {
        if (node->restype != AcDb::kDxfBinaryChunk) continue;
        AcDbObjectId id;
        // The id is pushed whatever the lookup gives, so the list keeps one entry per chunk.
        ArxDbgUtils::handleStrToObjId(db, ChunkText(node->resval.rbinary), id, /*report=*/true);
        m_ids.push_back(id);
    }
    return m_ids.empty() ? 0 : 1;
}

int CDmCtDimEntManager::EraseAll() {
    for (const AcDbObjectId& id : m_ids) {
        if (!id.isValid()) continue;
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        if (object.openStatus() == Acad::eOk) object->erase();
    }
    m_ids.clear();
    return 1;
}
