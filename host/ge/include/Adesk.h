/*
 * Gives the host API's fixed-width integer names as aliases of the <cstdint> types, with
 * pointer-sized ones for ids, markers and long pointers, and a Boolean that is plain bool.
 */
#pragma once

#include <cstdint>

// Fixed-size integer types of the host's API.
struct Adesk {
    using Int8 = std::int8_t;
    using UInt8 = std::uint8_t;
    using Int16 = std::int16_t;
    using UInt16 = std::uint16_t;
    using Int32 = std::int32_t;
    using UInt32 = std::uint32_t;
    using Int64 = std::int64_t;
    using UInt64 = std::uint64_t;
    using IntPtr = std::intptr_t;
    using UIntPtr = std::uintptr_t;
    using LongPtr = std::intptr_t;
    using ULongPtr = std::uintptr_t;
    using IntDbId = std::intptr_t;
    using GsMarker = std::intptr_t;
    using Boolean = bool;
    static constexpr Boolean kFalse = false;
    static constexpr Boolean kTrue = true;
};
