#pragma once
// Scoped opening: the object is closed when the pointer goes (or on close()).
//   AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
//   if (line.openStatus() != Acad::eOk) return;

#include "AcDbEntity.h"
#include "AcDbObject.h"

#include <exception>

namespace cadhost {
// A close run as a scope is left (from a destructor, noexcept(false)): what it
// throws (a reactor's failure) goes on to the caller, unless something thrown
// before is already unwinding the scope. The close is made either way.
template <typename Close>
void closeOnLeaving(Close close) {
    if (std::uncaught_exceptions() == 0) {
        close();
        return;
    }
    try {
        close();
    } catch (...) {
    }
}
}  // namespace cadhost

template <typename T>
class AcDbObjectPointer {
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
    ~AcDbObjectPointer() noexcept(false) {
        cadhost::closeOnLeaving([this] { close(); });
    }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
        close();
        mStatus = acdbOpenObject(mObject, id, mode, openErased);
        return mStatus;
    }
    Acad::ErrorStatus openStatus() const { return mStatus; }
    T* object() const { return mObject; }
    T* operator->() const { return mObject; }
    operator T*() const { return mObject; }

    // Takes a new object (not yet open through an id); any open one is closed.
    Acad::ErrorStatus create() {
        close();
        mObject = new T;
        mStatus = Acad::eOk;
        return mStatus;
    }
    Acad::ErrorStatus acquire(T*& object) {
        if (!object) return Acad::eNullObjectPointer;
        close();
        mObject = object;
        object = nullptr;
        mStatus = Acad::eOk;
        return mStatus;
    }
    // Gives the object up without closing it.
    Acad::ErrorStatus release(T*& object) {
        if (!mObject) return Acad::eNullObjectPointer;
        object = mObject;
        mObject = nullptr;
        mStatus = Acad::eNullObjectPointer;
        return Acad::eOk;
    }
    // Let go first: a close that throws is never tried again.
    Acad::ErrorStatus close() {
        if (!mObject) return Acad::eNullObjectPointer;
        T* object = mObject;
        mObject = nullptr;
        mStatus = Acad::eNullObjectPointer;
        return object->close();
    }

private:
    T* mObject = nullptr;
    Acad::ErrorStatus mStatus = Acad::eNullObjectPointer;
};

using AcDbEntityPointer = AcDbObjectPointer<AcDbEntity>;
using AcDbObjectPointerBase = AcDbObjectPointer<AcDbObject>;
