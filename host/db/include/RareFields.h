#pragma once
// Fields that nearly every object of a class leaves at their defaults (a
// text's alignment point, normal and oblique angle; a line's thickness) kept
// off the object: one pointer, null while every field is its default, instead
// of the fields themselves. A drawing holds hundreds of thousands of such
// objects, so their size is most of what it takes in memory.
//
// T is a plain struct whose default-initialised value is the defaults. Reading
// gives the defaults while nothing is set; setting a field to exactly its
// current value (bit for bit: -0.0 is no 0.0) keeps the object as it is.

#include <cstring>
#include <memory>

#include "AcGeVector3d.h"

namespace cadhost {

template <class T>
class RareFields {
public:
    RareFields() = default;
    RareFields(const RareFields& other) : mData(other.mData ? std::make_unique<T>(*other.mData) : nullptr) {}
    RareFields& operator=(const RareFields& other) {
        if (this != &other) mData = other.mData ? std::make_unique<T>(*other.mData) : nullptr;
        return *this;
    }
    RareFields(RareFields&&) noexcept = default;
    RareFields& operator=(RareFields&&) noexcept = default;

    const T& operator*() const { return mData ? *mData : defaults(); }
    const T* operator->() const { return &**this; }

    template <class V>
    void set(V T::*field, const V& value) {
        if (sameBits((**this).*field, value)) return;
        edit().*field = value;
    }
    // All the fields at once (as a filer reads them).
    void assign(const T& value) {
        if (!mData && sameBits(value, defaults())) return;
        edit() = value;
    }
    // The fields to change in place (made when there were none).
    T& edit() {
        if (!mData) mData = std::make_unique<T>();
        return *mData;
    }

private:
    static const T& defaults() {
        static const T kDefaults{};
        return kDefaults;
    }
    template <class V>
    static bool sameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    std::unique_ptr<T> mData;
};

// The plane an entity lies in and its extrusion, for entities that nearly
// always lie flat in the world's XY plane.
struct Extrusion {
    AcGeVector3d normal = AcGeVector3d(0, 0, 1);
    double thickness = 0.0;
};

}  // namespace cadhost
