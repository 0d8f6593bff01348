/*
 * Declares how objects move their fields in and out: an abstract binary filer, an in-memory binary
 * filer built on it, and an abstract DXF group filer. In AcDbDwgFiler every typed read or write is
 * a raw copy of the value's bytes through readBytes or writeBytes, so a concrete filer supplies
 * only those two primitives, the four reference pairs and its status. MemoryDwgFiler keeps all
 * bytes in one string with its own read position, so one pass writes and a later pass, after
 * rewind, reads the same bytes back in the same order. AcDbDxfFiler instead moves typed groups,
 * and its helpers narrow or widen values onto the pure functions.
 */
#pragma once
// Filers: how an object writes and reads its fields. Every object class
// implements dwgOutFields/dwgInFields once; copies (clone, insert) and undo
// snapshots go through the in-memory binary filer, so a custom class gets both
// for free. DXF goes through AcDbDxfFiler, which the DXF module implements.

#include <cstddef>
#include <functional>
#include <string>

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcGePoint2d.h"
#include "AcGePoint3d.h"
#include "AcGeScale3d.h"
#include "AcGeVector2d.h"
#include "AcGeVector3d.h"
#include "AcadErrorStatus.h"
#include "Adesk.h"
#include "AdsResBuf.h"

class AcDbDwgFiler {
public:
    virtual ~AcDbDwgFiler() = default;

    // The status is stored by the filer and set from outside; setFilerStatus records an error, and
    // resetFilerStatus puts it back to eOk.
    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
    virtual void resetFilerStatus() = 0;
    // Null unless a filer is given a database; MemoryDwgFiler returns the one passed to its
    // constructor.
    virtual AcDbDatabase* database() const { return nullptr; }

    // The primitives every value goes through.
    virtual Acad::ErrorStatus readBytes(void* buf, std::size_t length) = 0;
    virtual Acad::ErrorStatus writeBytes(const void* buf, std::size_t length) = 0;
    // References: a copying filer may translate them (deep clone into another database).
    virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) = 0;
    virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) = 0;
    virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) = 0;
    virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) = 0;
    virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) = 0;
    virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) = 0;
    virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) = 0;
    virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) = 0;

    // No tags or type markers are written: a reader must call the same typed reads in the same
    // order as the writes. If a double is written, then an Int16, reading the Int16 first takes
    // the double's leading bytes and shifts every later field.
    Acad::ErrorStatus readBool(bool* v) { return readValue(v); }
    Acad::ErrorStatus writeBool(bool v) { return writeValue(v); }
    Acad::ErrorStatus readBoolean(Adesk::Boolean* v) { return readValue(v); }
    Acad::ErrorStatus writeBoolean(Adesk::Boolean v) { return writeValue(v); }
    Acad::ErrorStatus readInt8(Adesk::Int8* v) { return readValue(v); }
    Acad::ErrorStatus writeInt8(Adesk::Int8 v) { return writeValue(v); }
    Acad::ErrorStatus readUInt8(Adesk::UInt8* v) { return readValue(v); }
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) { return writeValue(v); }
    Acad::ErrorStatus readInt16(Adesk::Int16* v) { return readValue(v); }
    Acad::ErrorStatus writeInt16(Adesk::Int16 v) { return writeValue(v); }
    Acad::ErrorStatus readUInt16(Adesk::UInt16* v) { return readValue(v); }
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) { return writeValue(v); }
    Acad::ErrorStatus readInt32(Adesk::Int32* v) { return readValue(v); }
    Acad::ErrorStatus writeInt32(Adesk::Int32 v) { return writeValue(v); }
    Acad::ErrorStatus readUInt32(Adesk::UInt32* v) { return readValue(v); }
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) { return writeValue(v); }
    Acad::ErrorStatus readInt64(Adesk::Int64* v) { return readValue(v); }
    Acad::ErrorStatus writeInt64(Adesk::Int64 v) { return writeValue(v); }
    Acad::ErrorStatus readDouble(double* v) { return readValue(v); }
    Acad::ErrorStatus writeDouble(double v) { return writeValue(v); }
    Acad::ErrorStatus readPoint2d(AcGePoint2d* v) { return readValue(v); }
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& v) { return writeValue(v); }
    Acad::ErrorStatus readPoint3d(AcGePoint3d* v) { return readValue(v); }
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& v) { return writeValue(v); }
    Acad::ErrorStatus readVector2d(AcGeVector2d* v) { return readValue(v); }
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) { return writeValue(v); }
    Acad::ErrorStatus readVector3d(AcGeVector3d* v) { return readValue(v); }
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) { return writeValue(v); }
    Acad::ErrorStatus readScale3d(AcGeScale3d* v) { return readValue(v); }
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& v) { return writeValue(v); }
    // A handle goes out as its raw bytes, like the other values; only the id calls below go
    // through a path of their own.
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* v) { return readValue(v); }
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& v) { return writeValue(v); }

    // Strings: readString(ACHAR**) allocates with new[] (free with acutDelString).
    Acad::ErrorStatus writeString(const ACHAR* text);
    Acad::ErrorStatus writeString(const std::wstring& text) { return writeString(text.c_str()); }
    Acad::ErrorStatus readString(ACHAR** text);
    Acad::ErrorStatus readString(std::wstring& text);
    // A binary chunk with its length.
    Acad::ErrorStatus writeBChunk(const ads_binary& chunk);
    Acad::ErrorStatus readBChunk(ads_binary* chunk);  // buf allocated with new[]

private:
    // No conversion or byte swapping happens here: sizeof(T) bytes are copied straight to or from
    // the value, so T must be plain data, and the stream is tied to the in-memory layout of each
    // type.
    template <typename T>
    Acad::ErrorStatus readValue(T* v) { return readBytes(v, sizeof(T)); }
    template <typename T>
    Acad::ErrorStatus writeValue(const T& v) { return writeBytes(&v, sizeof(T)); }
};

namespace cadhost {
// The in-memory binary filer behind clone, insert and undo snapshots.
class MemoryDwgFiler : public AcDbDwgFiler {
public:
    // Tells the mapper which kind of reference is being read, since the id alone in the buffer
    // carries no kind.
    enum class IdRole { HardOwnership, SoftOwnership, HardPointer, SoftPointer };
    // Translates a reference read back (deep clone into another database).
    using IdMapper = std::function<AcDbObjectId(AcDbObjectId, IdRole)>;

    // By default a copying filer with no database.
    explicit MemoryDwgFiler(AcDb::FilerType type = AcDb::kCopyFiler, AcDbDatabase* db = nullptr)
        : mType(type), mDatabase(db) {}

    Acad::ErrorStatus filerStatus() const override { return mStatus; }
    AcDb::FilerType filerType() const override { return mType; }
    void setFilerStatus(Acad::ErrorStatus es) override { mStatus = es; }
    void resetFilerStatus() override { mStatus = Acad::eOk; }
    AcDbDatabase* database() const override { return mDatabase; }

    Acad::ErrorStatus readBytes(void* buf, std::size_t length) override;
    Acad::ErrorStatus writeBytes(const void* buf, std::size_t length) override;
    // Only reads pass a role. The written id holds no role, so the role comes from which read call
    // is used, and each read must match the kind of its write.
    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override { return readId(id, IdRole::HardOwnership); }
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override { return writeId(id); }
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override { return readId(id, IdRole::SoftOwnership); }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override { return writeId(id); }
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return readId(id, IdRole::HardPointer); }
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override { return writeId(id); }
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return readId(id, IdRole::SoftPointer); }
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override { return writeId(id); }

    // Replaces any earlier mapper; the function is moved in, not copied.
    void setIdMapper(IdMapper mapper) { mMapper = std::move(mapper); }
    // Gives direct access to the bytes, so a caller can keep a snapshot and load it into another
    // filer to read it back.
    std::string& buffer() { return mBuffer; }
    const std::string& buffer() const { return mBuffer; }
    // Reads again from the start, or from a byte of the buffer.
    void rewind(std::size_t at = 0) { mReadPos = at; mStatus = Acad::eOk; }

private:
    // Takes the role so that a translated id can depend on the kind of reference as well as on the
    // id read.
    Acad::ErrorStatus readId(AcDbObjectId* id, IdRole role);
    Acad::ErrorStatus writeId(const AcDbObjectId& id);

    AcDb::FilerType mType;
    AcDbDatabase* mDatabase;
    Acad::ErrorStatus mStatus = Acad::eOk;
    // Holds everything written, in write order; reads take bytes from mReadPos, which only rewind
    // moves back.
    std::string mBuffer;
    // Kept apart from the buffer's size, so a filer can hold a finished write and be read from any
    // offset that rewind sets.
    std::size_t mReadPos = 0;
    IdMapper mMapper;
};
}  // namespace cadhost

// DXF group stream of one object. The DXF module implements the pure
// functions; the typed helpers go through them. Values read into a resbuf
// belong to the filer and stay valid until the next read.
class AcDbDxfFiler {
public:
    virtual ~AcDbDxfFiler() = default;

    virtual Acad::ErrorStatus filerStatus() const = 0;
    // Overridable; the default reports a file filer.
    virtual AcDb::FilerType filerType() const { return AcDb::kFileFiler; }
    virtual void setError(Acad::ErrorStatus es, const ACHAR* message = nullptr) = 0;
    virtual void resetFilerStatus() = 0;
    virtual AcDbDatabase* database() const = 0;

    virtual Acad::ErrorStatus readResBuf(resbuf* rb) = 0;
    virtual Acad::ErrorStatus writeResBuf(const resbuf& rb) = 0;
    // Back to the object's first group.
    virtual Acad::ErrorStatus rewindFiler() = 0;
    // The next read gives the last group read again.
    virtual Acad::ErrorStatus pushBackItem() = 0;
    virtual bool atEOF() = 0;
    // True (and the group consumed) when the next group is (100 subClassName).
    virtual bool atSubclassData(const ACHAR* subClassName);
    // A default of 16 significant digits for real values; a filer may give fewer.
    virtual int precision() const { return 16; }
    virtual bool includesDefaultValues() const { return true; }

    // writeItem is chosen by argument type: a string, a double, a point or an id each goes to its
    // typed writer with the given group code.
    Acad::ErrorStatus readItem(resbuf* rb) { return readResBuf(rb); }
    Acad::ErrorStatus writeItem(const resbuf& rb) { return writeResBuf(rb); }
    Acad::ErrorStatus writeItem(int code, const ACHAR* text) { return writeString(code, text); }
    Acad::ErrorStatus writeItem(int code, double value) { return writeDouble(code, value); }
    Acad::ErrorStatus writeItem(int code, const AcGePoint3d& value) { return writePoint3d(code, value); }
    Acad::ErrorStatus writeItem(int code, const AcDbObjectId& id) { return writeObjectId(code, id); }

    Acad::ErrorStatus writeString(int code, const ACHAR* text);
    Acad::ErrorStatus writeString(int code, const std::wstring& text) { return writeString(code, text.c_str()); }
    // A precision of -1 is what callers pass when they give no precision of their own.
    Acad::ErrorStatus writeDouble(int code, double value, int precision = -1);
    Acad::ErrorStatus writeReal(int code, double value, int precision = -1) { return writeDouble(code, value, precision); }
    // The value is written as given, with no change of angle units.
    Acad::ErrorStatus writeAngle(int code, double value, int precision = -1) { return writeDouble(code, value, precision); }
    // An 8-bit value widens into a 16-bit group; a bool is written as 1 or 0 in the same way.
    Acad::ErrorStatus writeInt8(int code, Adesk::Int8 value) { return writeInt16(code, value); }
    Acad::ErrorStatus writeBool(int code, bool value) { return writeInt16(code, value ? 1 : 0); }
    Acad::ErrorStatus writeInt16(int code, Adesk::Int16 value);
    // The unsigned value goes out as the same 16 bits read as signed: 40000, for example, is
    // written as -25536.
    Acad::ErrorStatus writeUInt16(int code, Adesk::UInt16 value) { return writeInt16(code, static_cast<Adesk::Int16>(value)); }
    Acad::ErrorStatus writeInt32(int code, Adesk::Int32 value);
    // The same narrowing to the signed type happens for 32-bit values, so values above the signed
    // maximum come out negative.
    Acad::ErrorStatus writeUInt32(int code, Adesk::UInt32 value) { return writeInt32(code, static_cast<Adesk::Int32>(value)); }
    Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& value, int precision = -1);
    Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& value, int precision = -1);
    Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& value, int precision = -1);
    Acad::ErrorStatus writeScale3d(int code, const AcGeScale3d& value, int precision = -1);
    Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& id);
    // Binary data with its exact length under one group code.
    Acad::ErrorStatus writeBytes(int code, const void* data, std::size_t length);
};
