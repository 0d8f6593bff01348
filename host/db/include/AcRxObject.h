#pragma once
// The run-time class system: every host class and every custom class of a
// plug-in has an AcRxClass, registered by name (and DXF name) in one registry
// shared by the whole process.
//
// A class declares itself with CADHOST_RX_DECLARE(Class) in its body and
// defines its members with one of
//   CADHOST_RX_DEFINE(Class, Parent)                     abstract (create() gives null)
//   CADHOST_RX_DEFINE_CREATABLE(Class, Parent, DXF, APP) made by create() and the DXF reader
//   CADHOST_RX_DEFINE_NAMED(Class, Parent, L"Name", constructor, DXF, APP)  any of these, named
// rxInit() registers the class (desc() also does on first use); deleteAcRxClass
// takes it out of the registry when a plug-in unloads.

#include "WinTypes.h"

class AcRxClass;

class AcRxObject {
public:
    virtual ~AcRxObject() = default;

    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* obj) { return const_cast<AcRxObject*>(obj); }
    virtual AcRxClass* isA() const;
    bool isKindOf(const AcRxClass* cls) const;
};

class AcRxClass {
public:
    using Constructor = AcRxObject* (*)();

    AcRxClass(const ACHAR* name, AcRxClass* parent, Constructor constructor, const ACHAR* dxfName,
              const ACHAR* appName);
    ~AcRxClass();
    AcRxClass(const AcRxClass&) = delete;
    AcRxClass& operator=(const AcRxClass&) = delete;

    const ACHAR* name() const { return mName; }
    const ACHAR* dxfName() const { return mDxfName; }
    const ACHAR* appName() const { return mAppName; }
    AcRxClass* myParent() const { return mParent; }
    bool isDerivedFrom(const AcRxClass* other) const;
    // A new object of the class, or null for an abstract class.
    AcRxObject* create() const { return mConstructor ? mConstructor() : nullptr; }
    bool isRegistered() const { return mRegistered; }

private:
    friend struct RxRegistryAccess;
    ACHAR* mName;
    ACHAR* mDxfName;
    ACHAR* mAppName;
    AcRxClass* mParent;
    Constructor mConstructor;
    bool mRegistered = false;
};

// Builds the parent links of classes registered by parent name; with
// registration through the macros they are already linked, so it only checks.
void acrxBuildClassHierarchy();
// Takes the class out of the registry (its objects must be gone).
void deleteAcRxClass(AcRxClass* cls);
// Registered class by name, or null.
AcRxClass* acrxFindAcRxClass(const ACHAR* name);

namespace cadhost {
// Registers (again, after deleteAcRxClass) and returns cls.
AcRxClass* rxRegister(AcRxClass* cls);
// Makes and registers a class whose parent is a registered class named
// parentName (as plug-ins that only know the parent's name do). Null when the
// parent is not registered.
AcRxClass* rxRegisterByName(const ACHAR* name, const ACHAR* parentName, AcRxClass::Constructor constructor = nullptr,
                            const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr);
// Registered class by DXF name (without regard to case), or null.
AcRxClass* rxClassByDxfName(const ACHAR* dxfName);
// The entity type name selection filters and entity lists show: the DXF name,
// or the one given here for a class that DXF writes under another class's
// name (3-D polylines are POLYLINE, told apart by their flags), or the class
// name.
const ACHAR* rxTypeName(const AcRxClass* cls);
void rxSetTypeName(AcRxClass* cls, const ACHAR* typeName);
}  // namespace cadhost

#define CADHOST_RX_DECLARE(CLASS)                                                         \
public:                                                                                   \
    static AcRxClass* desc();                                                             \
    static void rxInit();                                                                 \
    AcRxClass* isA() const override;                                                      \
    static CLASS* cast(const AcRxObject* obj) {                                           \
        return obj && obj->isKindOf(CLASS::desc()) ? static_cast<CLASS*>(const_cast<AcRxObject*>(obj)) : nullptr; \
    }

#define CADHOST_RX_WIDE2(s) L##s
#define CADHOST_RX_WIDE(s) CADHOST_RX_WIDE2(s)

// The general form: NAME is the registered class name (a wide literal), for
// classes inside a namespace.
#define CADHOST_RX_DEFINE_NAMED(CLASS, PARENT, NAME, CONSTRUCTOR, DXFNAME, APPNAME)       \
    AcRxClass* CLASS::desc() {                                                            \
        static AcRxClass* const cls =                                                     \
            cadhost::rxRegister(new AcRxClass(NAME, PARENT::desc(), CONSTRUCTOR, DXFNAME, APPNAME)); \
        return cls;                                                                       \
    }                                                                                     \
    void CLASS::rxInit() { cadhost::rxRegister(desc()); }                                 \
    AcRxClass* CLASS::isA() const { return CLASS::desc(); }

#define CADHOST_RX_DEFINE(CLASS, PARENT) \
    CADHOST_RX_DEFINE_NAMED(CLASS, PARENT, CADHOST_RX_WIDE(#CLASS), nullptr, nullptr, nullptr)

#define CADHOST_RX_DEFINE_CREATABLE(CLASS, PARENT, DXFNAME, APPNAME)                      \
    CADHOST_RX_DEFINE_NAMED(CLASS, PARENT, CADHOST_RX_WIDE(#CLASS),                       \
                            []() -> AcRxObject* { return new CLASS; }, DXFNAME, APPNAME)
