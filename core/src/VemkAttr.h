#pragma once
// One-value attributes of the cable objects (index 0 of their application),
// read from and written to the entity a wrapper holds open.

#include "CString.h"
#include "VemkBounds.h"
#include "VemkEntXdata.h"

namespace vemk {

// The xdata application that marks a temporary duct bank: its presence is
// the mark, whatever value it holds.
constexpr const wchar_t* kTempPgApp = L"VemkTempPg";

// What the readers give for an attribute the drawing does not hold.
constexpr double kMissingReal = -999999999.0;
constexpr int kMissingInt = -999999999;

// The attribute's value, or the missing value when nothing is open or the
// value is absent.
template <typename V>
V ReadAttr(AcDbObject* object, const wchar_t* app, V missing) {
    V value = missing;
    if (object) CVemkEntXdata::Get(object, app, value, 0);
    return value;
}

// An elevation attribute: the missing value also when the drawing holds one
// that is not finite or beyond kLargestElevation (a drawing from another
// program), which no command can work with.
inline double ReadElevationAttr(AcDbObject* object, const wchar_t* app) {
    const double value = ReadAttr(object, app, kMissingReal);
    return IsElevationInRange(value) ? value : kMissingReal;
}

// 0 when nothing is open.
template <typename V>
int WriteAttr(AcDbObject* object, const wchar_t* app, const V& value) {
    return object ? CVemkEntXdata::Set(object, app, value, 0) : 0;
}

// Caches a value read from the drawing unless it is the missing value.
template <typename V>
int CacheUnlessMissing(const V& value, const V& missing, V& cache) {
    if (value == missing) return 0;
    cache = value;
    return 1;
}

}  // namespace vemk
