/*
 * Serializes strings, binary chunks and object ids for DWG-style filers, and wraps typed values
 * into resbuf groups for DXF filers. The DWG helpers write each string or chunk as a length
 * followed by the raw bytes, both passed through the virtual writeBytes/readBytes. A reader must
 * therefore call them in the same order as the writer. MemoryDwgFiler keeps everything in one
 * in-memory byte buffer with a read cursor and a sticky status. Object ids travel as raw stub
 * pointers and can be rewritten on the way in by an optional mapper.
 */
#include <cstring>
#include <cwchar>

#include "AcDbFiler.h"

Acad::ErrorStatus AcDbDwgFiler::writeString(const ACHAR* text) {
    // A null text is written as length 0 with no bytes. The count is in characters, and the byte
    // count is n * sizeof(ACHAR).
    const std::uint32_t n = text ? static_cast<std::uint32_t>(std::wcslen(text)) : 0;
    writeUInt32(n);
    return writeBytes(text, n * sizeof(ACHAR));
}

Acad::ErrorStatus AcDbDwgFiler::readString(std::wstring& text) {
    std::uint32_t n = 0;
    text.clear();
    // If the length can't be read, the string stays empty and the filer's status is returned.
    if (readUInt32(&n) != Acad::eOk) return filerStatus();
    text.resize(n);
    return readBytes(text.data(), n * sizeof(ACHAR));
}

Acad::ErrorStatus AcDbDwgFiler::readString(ACHAR** text) {
    std::wstring s;
    Acad::ErrorStatus es = readString(s);
    *text = new ACHAR[s.size() + 1];
    std::wmemcpy(*text, s.c_str(), s.size() + 1);
    return es;
}

Acad::ErrorStatus AcDbDwgFiler::writeBChunk(const ads_binary& chunk) {
    // A null buffer or a non-positive clen is written as an empty chunk.
    const std::int32_t n = chunk.buf && chunk.clen > 0 ? chunk.clen : 0;
    writeInt32(n);
    return writeBytes(chunk.buf, static_cast<std::size_t>(n));
}

Acad::ErrorStatus AcDbDwgFiler::readBChunk(ads_binary* chunk) {
    std::int32_t n = 0;
    chunk->clen = 0;
    chunk->buf = nullptr;
    // Negative lengths and lengths beyond the 16-bit clen range are refused. If the filer still
    // reports eOk, eFilerError is returned instead, so the caller always sees a failure.
    if (readInt32(&n) != Acad::eOk || n < 0 || n > 0x7FFF) return filerStatus() != Acad::eOk ? filerStatus() : Acad::eFilerError;
    chunk->buf = new char[static_cast<std::size_t>(n) + 1];
    chunk->clen = static_cast<short>(n);
    return readBytes(chunk->buf, static_cast<std::size_t>(n));
}

namespace cadhost {

Acad::ErrorStatus MemoryDwgFiler::writeBytes(const void* buf, std::size_t length) {
    if (length) mBuffer.append(static_cast<const char*>(buf), length);
    return mStatus;
}

Acad::ErrorStatus MemoryDwgFiler::readBytes(void* buf, std::size_t length) {
    if (mStatus != Acad::eOk) {
        std::memset(buf, 0, length);
        return mStatus;
    }
    // mReadPos never passes the buffer size, so this subtraction can't wrap. For example, with 10
    // bytes stored and the cursor at 8, a request for 4 bytes fails. The cursor then stays put and
    // eEndOfFile sticks for every later read.
    if (length > mBuffer.size() - mReadPos) {
        std::memset(buf, 0, length);
        mStatus = Acad::eEndOfFile;
        return mStatus;
    }
    if (length) std::memcpy(buf, mBuffer.data() + mReadPos, length);
    mReadPos += length;
    return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::writeId(const AcDbObjectId& id) {
    AcDbStub* stub = id.stub();
    // The id is filed as the bytes of the stub pointer itself, so the data only means something
    // inside this process.
    return writeBytes(&stub, sizeof stub);
}

Acad::ErrorStatus MemoryDwgFiler::readId(AcDbObjectId* id, IdRole role) {
    AcDbStub* stub = nullptr;
    readBytes(&stub, sizeof stub);
    *id = AcDbObjectId(stub);
    // Null ids skip the mapper. The sticky status is returned, so a short read is reported here
    // too.
    if (mMapper && stub) *id = mMapper(*id, role);
    return mStatus;
}

}  // namespace cadhost

bool AcDbDxfFiler::atSubclassData(const ACHAR* subClassName) {
    resbuf rb{};
    if (readResBuf(&rb) != Acad::eOk) return false;
    if (rb.restype == AcDb::kDxfSubclass && rb.resval.rstring && subClassName &&
        std::wcscmp(rb.resval.rstring, subClassName) == 0) {
        return true;
    }
    // Any other group is pushed back so the next read sees it again. A failed read pushes nothing
    // back.
    pushBackItem();
    return false;
}

namespace {
resbuf groupOf(int code) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    return rb;
}
}  // namespace

Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const ACHAR* text) {
    resbuf rb = groupOf(code);
    // A null text becomes an empty string, so the group always carries a valid pointer.
    rb.resval.rstring = const_cast<ACHAR*>(text ? text : L"");
    return writeResBuf(rb);
}

// The precision argument is ignored, and the value goes out as it is.
Acad::ErrorStatus AcDbDxfFiler::writeDouble(int code, double value, int) {
    resbuf rb = groupOf(code);
    rb.resval.rreal = value;
    return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, Adesk::Int16 value) {
    resbuf rb = groupOf(code);
    rb.resval.rint = value;
    return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, Adesk::Int32 value) {
    resbuf rb = groupOf(code);
    rb.resval.rlong = value;
    return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& value, int) {
    resbuf rb = groupOf(code);
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    rb.resval.rpoint[2] = value.z;
    return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writePoint2d(int code, const AcGePoint2d& value, int precision) {
    // 2D points go out as 3D points with z = 0.
    return writePoint3d(code, AcGePoint3d(value.x, value.y, 0.0), precision);
}

Acad::ErrorStatus AcDbDxfFiler::writeVector3d(int code, const AcGeVector3d& value, int precision) {
    return writePoint3d(code, AcGePoint3d(value.x, value.y, value.z), precision);
}

Acad::ErrorStatus AcDbDxfFiler::writeScale3d(int code, const AcGeScale3d& value, int precision) {
    return writePoint3d(code, AcGePoint3d(value.sx, value.sy, value.sz), precision);
}

Acad::ErrorStatus AcDbDxfFiler::writeObjectId(int code, const AcDbObjectId& id) {
    resbuf rb = groupOf(code);
    // The id goes out as its old-style number in the first name slot, and the second slot is
    // cleared.
    rb.resval.rlname[0] = static_cast<long>(id.asOldId());
    rb.resval.rlname[1] = 0;
    return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeBytes(int code, const void* data, std::size_t length) {
    if (length > 0x7FFF) return Acad::eInvalidInput;  // a chunk length is 16 bits
    resbuf rb = groupOf(code);
    rb.resval.rbinary.clen = static_cast<short>(length);
    rb.resval.rbinary.buf = static_cast<char*>(const_cast<void*>(data));
    return writeResBuf(rb);
}
