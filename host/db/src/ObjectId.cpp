/*
 * Parses and prints object handles as hexadecimal text, and gives object ids an erased test and a
 * strict order, both of which look through each id's stub to its handle and object.
 */
#include "AcDbObject.h"
#include "AcDbObjectId.h"

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const ACHAR* hex) {
    // Null text keeps the default handle, while an empty string stores 0 because the loop never
    // runs.
    if (!hex) return;
    std::uint64_t value = 0;
    int digits = 0;
    for (const ACHAR* p = hex; *p; ++p) {
        int d;
        if (*p >= L'0' && *p <= L'9') d = *p - L'0';
        else if (*p >= L'a' && *p <= L'f') d = *p - L'a' + 10;
        else if (*p >= L'A' && *p <= L'F') d = *p - L'A' + 10;
        else return;  // not a handle: stays null
        // A seventeenth digit would shift bits out of 64, so longer text is rejected rather than
        // truncated.
        if (++digits > 16) return;
        value = (value << 4) | static_cast<std::uint64_t>(d);
    }
    mValue = value;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buf, std::size_t bufLength) const {
    ACHAR digits[17];
    int n = 0;
    std::uint64_t v = mValue;
    // Digits come out least significant first, and the do-while still yields "0" for a zero
    // handle; e.g. 0x2A gives A then 2, reversed to "2A".
    do {
        const int d = static_cast<int>(v & 0xF);
        digits[n++] = static_cast<ACHAR>(d < 10 ? L'0' + d : L'A' + d - 10);
        v >>= 4;
    } while (v);
    // The buffer needs room for the digits plus the terminator; on failure it is left untouched.
    if (!buf || bufLength < static_cast<std::size_t>(n) + 1) return false;
    for (int i = 0; i < n; ++i) buf[i] = digits[n - 1 - i];
    buf[n] = 0;
    return true;
}

bool AcDbObjectId::isErased() const { return mStub && mStub->object && mStub->object->isErased(); }

bool AcDbObjectId::operator<(const AcDbObjectId& id) const {
    // A null id sorts as handle 0; equal handles fall back to the stub address, so distinct stubs
    // never compare equal.
    const std::uint64_t a = mStub ? mStub->handle : 0;
    const std::uint64_t b = id.mStub ? id.mStub->handle : 0;
    if (a != b) return a < b;
    return mStub < id.mStub;
}
