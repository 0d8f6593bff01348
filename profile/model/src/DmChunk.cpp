/*
 * Packs and unpacks the fixed-size binary chunks of a stored profile and moves chains of them into
 * and out of a record on a carrier object. CDmChunkWriter fills a zeroed byte string at fixed
 * offsets and hands it over as a binary resbuf. CDmChunkChain links such buffers, writes them
 * under a key, and owns them until it is destroyed. CDmRecordChunks reads a record's chain, and
 * CDmChunkReader views one buffer without copying it, so the chain must outlive every reader made
 * from it. CDmCheckedChunk instead keeps its own copy, made after checking the chunk's numbers
 * against their ranges.
 */
#include "DmChunk.h"

#include "AcEdDisplay.h"
#include "AdsResBuf.h"
#include "ArxDbgUtils.h"
#include "DmSamples.h"
#include "DmXrecord.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// Handle texts get 8 bytes: up to 7 characters and a terminator.
constexpr std::size_t kHandleField = 8;

// The low size bytes of value, little-endian, as far as bytes reaches.
void PutBytes(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size && offset + i < bytes.size(); ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Copies the double's 8 bytes unchanged, so SetDouble and Double round-trip any value exactly, NaN
// included.
std::uint64_t DoubleBits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void CDmChunkWriter::Put(std::size_t offset, std::uint64_t value, std::size_t size) {
    PutBytes(m_bytes, offset, value, size);
}

// Example: -1 is stored as FF FF FF FF, and Int32 turns those bytes back into -1 through the
// unsigned cast.
void CDmChunkWriter::SetInt32(std::size_t offset, std::int32_t value) {
    Put(offset, static_cast<std::uint32_t>(value), 4);
}

void CDmChunkWriter::SetInt16(std::size_t offset, std::int16_t value) {
    Put(offset, static_cast<std::uint16_t>(value), 2);
}

void CDmChunkWriter::SetDouble(std::size_t offset, double value) { Put(offset, DoubleBits(value), 8); }

void CDmChunkWriter::SetPoint(std::size_t offset, const AcGePoint3d& point) {
    SetDouble(offset, point.x);
    SetDouble(offset + 8, point.y);
    SetDouble(offset + 16, point.z);
}

// Converts one character at a time so a multi-byte character is never split, and stops before the
// text would pass size - 1 bytes. Example: with size 8 and two-byte characters it stops after 3
// characters (6 bytes), because a fourth would make 8. Only the text bytes are written; the byte
// after them is the zero of a fresh writer.
void CDmChunkWriter::SetText(std::size_t offset, std::size_t size, const wchar_t* text) {
    if (size == 0) return;
    std::string bytes;
    for (const wchar_t* c = text; c && *c; ++c) {
        const std::string character = cadhost::wideToAnsi(std::wstring_view(c, 1));
        if (bytes.size() + character.size() > size - 1) break;
        bytes += character;
    }
    SetBytes(offset, bytes.data(), bytes.size());
}

void CDmChunkWriter::SetHandle(std::size_t offset, const AcDbObjectId& id) {
    CString handle;
    ArxDbgUtils::objIdToHandleStr(id, handle);
    // A handle of 8 or more characters writes nothing and leaves the field as it was.
    if (handle.GetLength() < static_cast<int>(kHandleField)) SetText(offset, kHandleField, handle);
}

// A write is cut off at the buffer's end, and an offset past the end writes nothing.
void CDmChunkWriter::SetBytes(std::size_t offset, const void* bytes, std::size_t size) {
    if (offset >= m_bytes.size()) return;
    std::memcpy(m_bytes.data() + offset, bytes, std::min(size, m_bytes.size() - offset));
}

resbuf* CDmChunkWriter::NewBuffer() const {
    return NewBinaryChunk(m_bytes.data(), static_cast<short>(m_bytes.size()));
}

// The temporary chain owns the new buffer and releases it when this returns.
bool CDmChunkWriter::WriteTo(const AcDbObjectId& carrier, const wchar_t* key) const {
    CDmChunkChain chain;
    chain.Add(*this);
    return chain.WriteTo(carrier, key);
}

// Anything other than a binary chunk with bytes and a positive length leaves the reader empty, so
// Holds fails and every read gives zero. The reader points into the buffer's bytes, so the buffer
// must outlive it.
CDmChunkReader::CDmChunkReader(const resbuf* buffer) {
    if (!buffer || buffer->restype != AcDb::kDxfBinaryChunk || !buffer->resval.rbinary.buf) return;
    if (buffer->resval.rbinary.clen <= 0) return;
    m_bytes = buffer->resval.rbinary.buf;
    m_length = static_cast<std::size_t>(buffer->resval.rbinary.clen);
}

// Assembles the value little-endian: bytes 34 12 read with size 2 give 0x1234. Bytes at or past
// m_length count as zero.
std::uint64_t CDmChunkReader::Get(std::size_t offset, std::size_t size) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size && offset + i < m_length; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[offset + i])) << (8 * i);
    }
    return value;
}

std::int32_t CDmChunkReader::Int32(std::size_t offset) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(offset, 4)));
}

std::int16_t CDmChunkReader::Int16(std::size_t offset) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(offset, 2)));
}

double CDmChunkReader::Double(std::size_t offset) const {
    const std::uint64_t bits = Get(offset, 8);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

AcGePoint3d CDmChunkReader::Point(std::size_t offset) const {
    return AcGePoint3d(Double(offset), Double(offset + 8), Double(offset + 16));
}

// Reads up to the first zero byte or the field's end, whichever comes first, clipped to the
// chunk's length.
CString CDmChunkReader::Text(std::size_t offset, std::size_t size) const {
    if (offset >= m_length) return CString();
    const std::size_t limit = std::min(size, m_length - offset);
    const char* start = m_bytes + offset;
    const std::size_t length = static_cast<std::size_t>(std::find(start, start + limit, '\0') - start);
    return CString(cadhost::ansiToWide(std::string_view(start, length)).c_str());
}

AcDbObjectId CDmChunkReader::Handle(std::size_t offset) const {
    const CString text = Text(offset, kHandleField);
    AcDbObjectId id;
    if (!text.IsEmpty()) ArxDbgUtils::handleStrToObjId(nullptr, text, id, /*report=*/false);
    return id;
}

// acutRelRb releases the whole linked chain starting from its head.
CDmChunkChain::~CDmChunkChain() {
    if (m_head) acutRelRb(m_head);
}

// Appending at m_tail keeps each Add constant time, and the chain takes ownership of the new
// buffer.
void CDmChunkChain::Add(const CDmChunkWriter& chunk) {
    resbuf* buffer = chunk.NewBuffer();
    if (m_tail) m_tail->rbnext = buffer;
    else m_head = buffer;
    m_tail = buffer;
}

bool CDmChunkChain::WriteTo(const AcDbObjectId& carrier, const wchar_t* key) const {
    return m_head && WriteXrecordById(m_head, carrier, key) != 0;
}

// The chain read from the record is owned here and released in the destructor.
CDmRecordChunks::CDmRecordChunks(const AcDbObjectId& carrier, const wchar_t* key)
    : m_head(ReadXrecordById(carrier, key)) {}

CDmRecordChunks::~CDmRecordChunks() {
    if (m_head) acutRelRb(m_head);
}

// Looks only at the head buffer, so a chain whose first buffer is not a chunk reports false even
// if later buffers are chunks.
bool CDmRecordChunks::First(std::size_t size, CDmChunkReader& chunk) const {
    chunk = CDmChunkReader(m_head);
    return chunk.Holds(size);
}

std::size_t CDmRecordChunks::Size() const {
    std::size_t size = 0;
    for (const resbuf* buffer = m_head; buffer; buffer = Next(buffer)) ++size;
    return size;
}

const resbuf* CDmRecordChunks::Next(const resbuf* buffer) { return buffer->rbnext; }

bool IsStoredNumberUsable(double value, const vemk::stuRange& range, bool mayBeNone) {
    return range.Holds(value) || (mayBeNone && vemk::IsNoValueMark(value));
}

bool SayStoredValueRefused(const AcDbObjectId& carrier, const CString& what) {
    CString handle;
    ArxDbgUtils::objIdToHandleStr(carrier, handle);
    acutPrintf(L"\n Quorvel提示: 纵断面#%s保存的%s, 不能使用!", handle.GetString(), what.GetString());
    return false;
}

// The size check runs first, so a short buffer or a non-chunk is never copied. Numbers are read
// from the original buffer, while an out-of-range no-value mark is rewritten as kDmNoValue in the
// copy; numbers in range are left alone. After a false return from the number loop, the copy
// already holds this chunk.
bool CDmCheckedChunk::Take(const resbuf* buffer, std::size_t size, std::span<const stuDmChunkNumber> numbers,
                           CString& why) {
    const CDmChunkReader chunk(buffer);
    if (!chunk.Holds(size)) {
        why = L"不能读取";
        return false;
    }
    m_bytes.assign(buffer->resval.rbinary.buf, static_cast<std::size_t>(buffer->resval.rbinary.clen));
    for (const stuDmChunkNumber& number : numbers) {
        const double value = chunk.Double(number.offset);
        if (!IsStoredNumberUsable(value, number.range, number.mayBeNone)) {
            why = CString(L"的") + number.name + vemk::StoredNumberFault(value, number.range);
            return false;
        }
        if (!number.range.Holds(value)) PutBytes(m_bytes, number.offset, DoubleBits(kDmNoValue), 8);
    }
    return true;
}
