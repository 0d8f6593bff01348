/*
 * A runtime type registry: each class has a static CVemkDynCreate record with its name, size,
 * create function and base record. CVemkClassInit links each record into one global list and into
 * its base's list of derived classes. Objects answer IsKindOf by walking base links up from their
 * own record. CVemkObj's record sets only a name and a size; all its other fields are null.
 */
#include "VemkObj.h"

CVemkDynCreate* CVemkDynCreate::pFirstClass = nullptr;

CVemkDynCreate CVemkObj::classCVemkObj = {"CVemkObj", static_cast<int>(sizeof(CVemkObj)), nullptr, nullptr,
                                          nullptr,    nullptr,                            nullptr, nullptr};

// What the create function throws (memory running out) goes on to the
// command: taken for "no object", it would read as "not a cable object".
CVemkObj* CVemkDynCreate::CreateObject() { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CVemkDynCreate::IsDerivedFrom(const CVemkDynCreate* record) const {
    // The walk starts at this record, so a class counts as derived from itself. It stops at a
    // record whose base is null.
    for (const CVemkDynCreate* p = this; p; p = p->m_pBaseClass) {
        if (p == record) return true;
    }
    return false;
}

CVemkClassInit::CVemkClassInit(CVemkDynCreate* record) {
    // New records are put at the front, so the global list runs newest first.
    record->m_pNextClass = CVemkDynCreate::pFirstClass;
    CVemkDynCreate::pFirstClass = record;
    // Only a record with a base is added to that base's derived list; it goes at the front.
    if (CVemkDynCreate* base = record->m_pBaseClass) {
        record->m_pNextDerivedClass = base->m_pFirstDerivedClass;
        base->m_pFirstDerivedClass = record;
    }
}

CVemkDynCreate* CVemkObj::GetRuntimeClass() const { return &classCVemkObj; }

bool CVemkObj::IsKindOf(const CVemkDynCreate* record) const { return GetRuntimeClass()->IsDerivedFrom(record); }

CString CVemkObj::GetClassNameW() const { return CString(GetRuntimeClass()->m_lpszClassName); }

CString CVemkObj::GetExClassName() const { return CString(GetRuntimeClass()->m_lpszExClassName); }
