#pragma once
// Handles and object ids. An id points at the database's stub of the object,
// which lives as long as the database: ids stay valid (and comparable) after
// the object is erased.

#include <cstddef>
#include <cstdint>

#include "AcArray.h"
#include "AcDbDefs.h"
#include "WinTypes.h"

class AcDbDatabase;
class AcDbObject;

// A 64-bit handle, written as upper-case hexadecimal without leading zeros.
class AcDbHandle {
public:
    AcDbHandle() = default;
    AcDbHandle(int value) : mValue(static_cast<std::uint64_t>(static_cast<unsigned int>(value))) {}
    AcDbHandle(std::uint32_t low, std::uint32_t high) : mValue((std::uint64_t(high) << 32) | low) {}
    // Hexadecimal text; text that is not a handle gives the null handle.
    explicit AcDbHandle(const ACHAR* hex);
    static AcDbHandle fromValue(std::uint64_t value) { AcDbHandle h; h.mValue = value; return h; }

    bool isNull() const { return mValue == 0; }
    void setNull() { mValue = 0; }
    std::uint32_t low() const { return static_cast<std::uint32_t>(mValue); }
    std::uint32_t high() const { return static_cast<std::uint32_t>(mValue >> 32); }
    std::uint64_t value() const { return mValue; }

    // Writes the hexadecimal text into buf (17 characters are always enough);
    // false when the buffer is too small.
    bool getIntoAsciiBuffer(ACHAR* buf, std::size_t bufLength = 17) const;

    AcDbHandle& operator++() { ++mValue; return *this; }
    AcDbHandle operator++(int) { AcDbHandle old = *this; ++mValue; return old; }
    AcDbHandle operator+(const AcDbHandle& h) const { return fromValue(mValue + h.mValue); }
    bool operator==(const AcDbHandle& h) const { return mValue == h.mValue; }
    bool operator!=(const AcDbHandle& h) const { return mValue != h.mValue; }
    bool operator<(const AcDbHandle& h) const { return mValue < h.mValue; }
    bool operator>(const AcDbHandle& h) const { return mValue > h.mValue; }

private:
    std::uint64_t mValue = 0;
};

// The database's record of one object (internal layout; use AcDbObjectId).
struct AcDbStub {
    AcDbObject* object = nullptr;
    std::uint64_t handle = 0;
};

namespace cadhost {
// A database keeps its stubs in blocks of kStubBlockBytes, aligned to that
// size, each starting with this header: the stubs of a drawing (one per
// object) need not each hold their database.
constexpr std::size_t kStubBlockBytes = 64 * 1024;
struct StubBlockHeader {
    AcDbDatabase* database;  // null once the stubs are abandoned
    std::size_t ordinal;     // the block's place among the database's blocks
};
inline StubBlockHeader* stubBlockOf(const AcDbStub* stub) {
    return reinterpret_cast<StubBlockHeader*>(reinterpret_cast<std::uintptr_t>(stub) & ~(kStubBlockBytes - 1));
}
inline AcDbDatabase* databaseOf(const AcDbStub* stub) { return stub ? stubBlockOf(stub)->database : nullptr; }
}  // namespace cadhost

class AcDbObjectId {
public:
    static const AcDbObjectId kNull;

    AcDbObjectId() = default;
    AcDbObjectId(AcDbStub* stub) : mStub(stub) {}

    bool isNull() const { return mStub == nullptr; }
    void setNull() { mStub = nullptr; }
    // Not null, and the object exists (it may be erased).
    bool isValid() const { return mStub && mStub->object; }
    bool isErased() const;
    bool isEffectivelyErased() const { return isErased(); }
    AcDbHandle handle() const { return mStub ? AcDbHandle::fromValue(mStub->handle) : AcDbHandle(); }
    AcDbDatabase* database() const { return cadhost::databaseOf(mStub); }
    AcDbDatabase* originalDatabase() const { return database(); }

    // The integer form used by entity names and by old-style ids.
    std::intptr_t asOldId() const { return reinterpret_cast<std::intptr_t>(mStub); }
    AcDbObjectId& setFromOldId(std::intptr_t oldId) { mStub = reinterpret_cast<AcDbStub*>(oldId); return *this; }

    AcDbStub* stub() const { return mStub; }
    operator AcDbStub*() const { return mStub; }

    bool operator==(const AcDbObjectId& id) const { return mStub == id.mStub; }
    bool operator!=(const AcDbObjectId& id) const { return mStub != id.mStub; }
    bool operator==(std::nullptr_t) const { return mStub == nullptr; }
    bool operator!=(std::nullptr_t) const { return mStub != nullptr; }
    // Ordered by handle (creation order), so ordered containers come out in a
    // stable order; ids of different databases with the same handle by address.
    bool operator<(const AcDbObjectId& id) const;
    bool operator>(const AcDbObjectId& id) const { return id < *this; }
    bool operator<=(const AcDbObjectId& id) const { return !(id < *this); }
    bool operator>=(const AcDbObjectId& id) const { return !(*this < id); }

private:
    AcDbStub* mStub = nullptr;
};

// Typed aliases the host declares for the kinds of reference.
using AcDbHardOwnershipId = AcDbObjectId;
using AcDbSoftOwnershipId = AcDbObjectId;
using AcDbHardPointerId = AcDbObjectId;
using AcDbSoftPointerId = AcDbObjectId;

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
