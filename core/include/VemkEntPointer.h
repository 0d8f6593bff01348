#pragma once
// Scoped, typed access to a cable object: given an entity id, finds the most
// derived registered class under T whose type test accepts the entity,
// creates that wrapper, opens the entity through it and closes and deletes
// it when the pointer goes. Asking for a route (T = CVemkXL) thus gives a
// CVemkPg for a duct bank and a CVemkQg for a shallow trench.
//
// The wrapper may exist without being open (a write open of an entity on a
// locked layer fails after the wrapper was found): test object() and then
// isOpen().
//
//   CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
//   if (route.object() && route->isOpen() && route->IsKindOf(&CVemkPg::classCVemkPg)) ...

#include "AcDbObjectPointer.h"
#include "VemkEnt.h"

#include <memory>

template <class T>
class CVemkEntPointerBase {
public:
    CVemkEntPointerBase() = default;
    CVemkEntPointerBase(const CVemkEntPointerBase&) = delete;
    CVemkEntPointerBase& operator=(const CVemkEntPointerBase&) = delete;
    // The wrapper goes whatever its close throws.
    virtual ~CVemkEntPointerBase() noexcept(false) {
        const std::unique_ptr<T> wrapper(m_pEnt);
        m_pEnt = nullptr;
        if (wrapper && wrapper->isOpen()) cadhost::closeOnLeaving([&] { wrapper->close(); });
    }

    T* object() const { return m_pEnt; }
    T* operator->() const { return m_pEnt; }

    // Opens the id for read (erased entities never) for the search only.
    static bool AcquireEnt(T*& out, AcDbObjectId id) {
        out = nullptr;
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead, false);
        return object.openStatus() == Acad::eOk && AcquireEnt(out, object.object());
    }

    static bool AcquireEnt(T*& out, const AcDbObject* object) {
        out = nullptr;
        return AcquireDerivedEnt(out, object, T::GetThisClass());
    }

    // Depth first, derived classes before their base, in the order of the
    // records' derived lists; the wrapper gets the entity's id.
    static bool AcquireDerivedEnt(T*& out, const AcDbObject* object, CVemkDynCreate* record) {
        for (CVemkDynCreate* derived = record->m_pFirstDerivedClass; derived; derived = derived->m_pNextDerivedClass) {
            if (AcquireDerivedEnt(out, object, derived)) return true;
        }
        CVemkObj* created = record->CreateObject();
        if (created && created->IsKindOf(T::GetThisClass())) {
            T* candidate = static_cast<T*>(created);
            if (candidate->IsObj(object)) {
                candidate->SetId(object->objectId());
                out = candidate;
                return true;
            }
        }
        delete created;
        return false;
    }

protected:
    T* m_pEnt = nullptr;
};

template <class T>
class CVemkEntPointer : public CVemkEntPointerBase<T> {
public:
    CVemkEntPointer(AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
        if (this->AcquireEnt(this->m_pEnt, id)) this->m_pEnt->Open(mode, openErased ? 1 : 0);
    }
    ~CVemkEntPointer() override = default;
};
