#pragma once
// The fixed-size binary chunks (group 310) of a stored profile: values at
// fixed offsets, little-endian whatever the machine, 8-bit (GBK) texts cut
// to their field less one byte, entities as handle texts.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "VemkBounds.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct resbuf;

// Every chunk but the drawn-entity list's carries this version.
inline constexpr std::int32_t kDmChunkVersion = 1;

// Packs one chunk; bytes not set stay zero, so a record saved twice is the
// same bytes.
class CDmChunkWriter {
public:
    explicit CDmChunkWriter(std::size_t size) : m_bytes(size, '\0') {}

    void SetInt32(std::size_t offset, std::int32_t value);
    void SetInt16(std::size_t offset, std::int16_t value);
    void SetDouble(std::size_t offset, double value);
    void SetPoint(std::size_t offset, const AcGePoint3d& point);
    void SetVersion(std::size_t offset) { SetInt32(offset, kDmChunkVersion); }
    // The text's GBK bytes, whole characters only, at most size - 1 of them,
    // then the terminator.
    void SetText(std::size_t offset, std::size_t size, const wchar_t* text);
    // The entity's handle text in an 8-byte field; a handle of more than 7
    // digits is left empty, since cutting it would name another entity.
    void SetHandle(std::size_t offset, const AcDbObjectId& id);
    // A new 310 buffer holding the chunk; the caller owns it.
    resbuf* NewBuffer() const;
    // Replaces the carrier's record key by this one chunk; false when
    // nothing was written.
    bool WriteTo(const AcDbObjectId& carrier, const wchar_t* key) const;

private:
    void Put(std::size_t offset, std::uint64_t value, std::size_t size);
    void SetBytes(std::size_t offset, const void* bytes, std::size_t size);

    std::string m_bytes;
};

// Unpacks one chunk read from a drawing, i.e. from outside: whatever lies
// beyond the chunk's own length reads as zero (an empty text, a null id).
class CDmChunkReader {
public:
    explicit CDmChunkReader(const resbuf* buffer);
    // Over bytes the caller keeps while the reader is used.
    CDmChunkReader(const char* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}

    // Whether the buffer is a chunk of at least size bytes.
    bool Holds(std::size_t size) const { return m_bytes && m_length >= size; }

    std::int32_t Int32(std::size_t offset) const;
    std::int16_t Int16(std::size_t offset) const;
    double Double(std::size_t offset) const;
    AcGePoint3d Point(std::size_t offset) const;
    // A stored boolean is true exactly when its int32 is 1.
    bool Flag(std::size_t offset) const { return Int32(offset) == 1; }
    // Up to the terminator or the field's end.
    CString Text(std::size_t offset, std::size_t size) const;
    // The entity of the handle text in the working drawing; null when the
    // text is empty or names nothing there.
    AcDbObjectId Handle(std::size_t offset) const;

private:
    std::uint64_t Get(std::size_t offset, std::size_t size) const;

    const char* m_bytes = nullptr;
    std::size_t m_length = 0;
};

// Builds the chain of one record, one chunk after another; owns it until
// handed over.
class CDmChunkChain {
public:
    CDmChunkChain() = default;
    CDmChunkChain(const CDmChunkChain&) = delete;
    CDmChunkChain& operator=(const CDmChunkChain&) = delete;
    ~CDmChunkChain();

    void Add(const CDmChunkWriter& chunk);
    bool IsEmpty() const { return m_head == nullptr; }
    // Replaces the carrier's record key by the chain; false when nothing
    // was written (an empty chain included).
    bool WriteTo(const AcDbObjectId& carrier, const wchar_t* key) const;

private:
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;  // appending at the tail keeps long lists linear
};

// The chain of one record as read from the carrier; empty when the record
// is missing.
class CDmRecordChunks {
public:
    CDmRecordChunks(const AcDbObjectId& carrier, const wchar_t* key);
    CDmRecordChunks(const CDmRecordChunks&) = delete;
    CDmRecordChunks& operator=(const CDmRecordChunks&) = delete;
    ~CDmRecordChunks();

    bool IsMissing() const { return m_head == nullptr; }
    // The number of buffers of the record, chunks or not.
    std::size_t Size() const;
    // The record's first chunk; false when missing or shorter than size.
    bool First(std::size_t size, CDmChunkReader& chunk) const;
    // Every chunk of at least size bytes with its position in the chain;
    // shorter ones are passed over. False when the record is missing.
    template <class Visit>
    bool ForEach(std::size_t size, Visit visit) const {
        EachBuffer([&](const resbuf* buffer, int position) {
            const CDmChunkReader chunk(buffer);
            if (chunk.Holds(size)) visit(chunk, position);
            return true;
        });
        return !IsMissing();
    }
    // Every buffer of the chain, chunk or not, with its position, until
    // visit answers false; false when it did.
    template <class Visit>
    bool EachBuffer(Visit visit) const {
        int position = 0;
        for (const resbuf* buffer = m_head; buffer; buffer = Next(buffer), ++position)
            if (!visit(buffer, position)) return false;
        return true;
    }

private:
    static const resbuf* Next(const resbuf* buffer);

    resbuf* m_head = nullptr;
};

// A number of a chunk and the range of its quantity (VemkBounds.h): where it
// lies, its name in messages, and whether its field may have no value.
struct stuDmChunkNumber {
    std::size_t offset;
    const wchar_t* name;
    vemk::stuRange range;
    bool mayBeNone = false;
};

// Whether a number stored with a profile may be used: it lies in the range
// of its quantity, or its field may have no value and it is a no-value mark
// (vemk::IsNoValueMark). A profile is never drawn again, edited or returned
// to the plan from any other (a scale of 0 draws nothing finite, an
// elevation of 1e308 lies beyond any drawing).
bool IsStoredNumberUsable(double value, const vemk::stuRange& range, bool mayBeNone);

// Says that a record of the profile of the carrier holds what no profile is
// drawn with, naming the profile by its carrier's handle: "\n Quorvel提示:
// 纵断面#2A保存的" what ", 不能使用!". False, for the reader.
bool SayStoredValueRefused(const AcDbObjectId& carrier, const CString& what);

// One chunk of a list of the model, taken whole: a copy of its bytes in which
// every no-value mark of a number that may have none is the profile's own
// (kDmNoValue), so that a gap or a missing elevation of a profile stored by
// another program is one here too, wherever it is looked at.
class CDmCheckedChunk {
public:
    // Takes the buffer when it is a chunk of at least size bytes whose
    // numbers may all be used (IsStoredNumberUsable); otherwise false, with
    // why after the element's name: "不能读取" for a buffer that is no such
    // chunk, "的设计地面标高nan超出数值范围[-10000000, 10000000]".
    bool Take(const resbuf* buffer, std::size_t size, std::span<const stuDmChunkNumber> numbers, CString& why);
    // The chunk taken last.
    CDmChunkReader Reader() const { return CDmChunkReader(m_bytes.data(), m_bytes.size()); }

private:
    std::string m_bytes;
};
