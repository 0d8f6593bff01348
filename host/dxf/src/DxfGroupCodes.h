#pragma once
// What kind of value a group code carries, as the DXF format fixes it by range.

#include <array>
#include <cstddef>

namespace cadhost {

// Extended data starts at the first (1001 application) group; groups 1000 to
// 1071 before it are the object's own (an xrecord may hold any of them).
constexpr int kDxfXDataStart = 1001;

enum class DxfValueType { kString, kReal, kInt16, kInt32, kInt64, kBool, kHandle, kBinary };

// Whether a group refers to another object by handle (an owner, a
// reference, a dictionary entry), as against the object's own handle (5,
// 105) or a handle kept in extended data (1005).
constexpr bool isDxfReference(int code) {
    return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

// Whether a group is the x of a point of an object's own groups, whose y and
// z are the groups of code + 10 and + 20: 10-18, 110-112 and 210.
constexpr bool isDxfPointCode(int code) { return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210; }

constexpr DxfValueType dxfValueTypeByRange(int code) {
    using T = DxfValueType;
    if (code == 5 || code == 105 || code == 1005 || isDxfReference(code)) return T::kHandle;
    if ((code >= 310 && code <= 319) || code == 1004) return T::kBinary;
    if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
        (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
        return T::kReal;
    if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
        (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
        return T::kInt16;
    if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
        code == 1071)
        return T::kInt32;
    if (code >= 160 && code <= 169) return T::kInt64;
    if (code >= 290 && code <= 299) return T::kBool;
    return T::kString;
}

// Asked for every group of a file: the codes a drawing uses come from a table.
inline constexpr int kDxfTabledCodes = 1072;
inline constexpr auto kDxfValueTypes = [] {
    std::array<DxfValueType, kDxfTabledCodes> types{};
    for (int code = 0; code < kDxfTabledCodes; ++code) types[static_cast<std::size_t>(code)] = dxfValueTypeByRange(code);
    return types;
}();

constexpr DxfValueType dxfValueType(int code) {
    return code >= 0 && code < kDxfTabledCodes ? kDxfValueTypes[static_cast<std::size_t>(code)] : dxfValueTypeByRange(code);
}

}  // namespace cadhost
