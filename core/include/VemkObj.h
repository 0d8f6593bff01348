#pragma once
// The core's own small run-time class system for the cable-object model:
// one static class record per class, linked at load time into a global list
// and a base-to-derived tree, so that plug-ins can test kinds and create
// wrappers by record without the host's class system.

#include "CString.h"

class CVemkObj;

// Plain record of eight words; the records of the core are constant data, and
// the three link fields are filled in while the library loads.
struct CVemkDynCreate {
    const char* m_lpszClassName;
    int m_nObjectSize;
    CVemkObj* (*m_pfnCreateObject)();
    CVemkDynCreate* m_pBaseClass;
    CVemkDynCreate* m_pNextClass;
    const wchar_t* m_lpszExClassName;
    CVemkDynCreate* m_pFirstDerivedClass;
    CVemkDynCreate* m_pNextDerivedClass;

    // Head of the global list (the record linked last).
    static CVemkDynCreate* pFirstClass;

    // A new object the caller owns; null without a create function. What
    // creating it throws (memory running out) goes on to the caller.
    CVemkObj* CreateObject();
    // This class is the given one or derives from it.
    bool IsDerivedFrom(const CVemkDynCreate* record) const;
};

// Links one record into the global list and into its base's derived list.
struct CVemkClassInit {
    explicit CVemkClassInit(CVemkDynCreate* record);
};

// In a class body: the record, its accessor for templates, and the override.
#define VEMK_DECLARE_RUNTIME(CLASS)                                   \
public:                                                               \
    static CVemkDynCreate class##CLASS;                               \
    static CVemkDynCreate* GetThisClass() { return &class##CLASS; }   \
    CVemkDynCreate* GetRuntimeClass() const override;

// In the class's source: the record (linked by CVemkClassInit elsewhere).
#define VEMK_IMPLEMENT_RUNTIME(CLASS, BASE_RECORD, CREATE)                                          \
    CVemkDynCreate CLASS::class##CLASS = {#CLASS,  static_cast<int>(sizeof(CLASS)), CREATE,         \
                                          BASE_RECORD, nullptr, nullptr, nullptr, nullptr};        \
    CVemkDynCreate* CLASS::GetRuntimeClass() const { return &class##CLASS; }

class CVemkObj {
public:
    static CVemkDynCreate classCVemkObj;
    static CVemkDynCreate* GetThisClass() { return &classCVemkObj; }

    CVemkObj() = default;
    CVemkObj(const CVemkObj&) = default;
    CVemkObj& operator=(const CVemkObj&) = default;
    virtual ~CVemkObj() = default;
    virtual CVemkDynCreate* GetRuntimeClass() const;

    bool IsKindOf(const CVemkDynCreate* record) const;
    CString GetClassNameW() const;
    // Empty for every class of the core.
    CString GetExClassName() const;
};
