/*
 * Keeps one process-wide registry of runtime class descriptors, guarded by a single mutex. It
 * finds classes by exact name, or by DXF name without regard to case. Registering a class under a
 * name already taken moves the old descriptor to a retired list instead of freeing it, and
 * deleteAcRxClass does the same, so pointers held elsewhere stay usable. A class may also carry a
 * stored type name; rxTypeName returns the DXF name first, then that stored name, then the class
 * name. AcRxObject's own descriptor is built and registered on the first call to its desc.
 */
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "AcRxObject.h"
#include "DbInternal.h"

namespace {
// Registered classes; looked up by name (exact) and DXF name (without regard to case).
struct Registry {
    // This one lock guards all three lists below; each function here holds it for the whole lookup
    // or change.
    std::mutex mutex;
    std::vector<AcRxClass*> classes;
    // Classes taken out of the registry; kept (their objects may still be
    // around, and the class statics of unloaded plug-ins are gone).
    std::vector<AcRxClass*> retired;
    // Type names of classes without a DXF name of their own.
    // The names stay valid for the process: callers keep the pointers.
    std::vector<std::pair<const AcRxClass*, const ACHAR*>> typeNames;
};

Registry& registry() {
    // Allocated and never freed, so descriptors registered from static initialisers, or retired
    // during exit, still find a live registry whatever the destruction order.
    static Registry* r = new Registry;  // outlives every static class object
    return *r;
}

// The caller must hold r.mutex. The comparison is wcscmp, so "Line" and "LINE" are different names
// here, unlike in the DXF-name lookup.
AcRxClass* findLocked(Registry& r, const ACHAR* name) {
    for (AcRxClass* c : r.classes)
        if (std::wcscmp(c->name(), name) == 0) return c;
    return nullptr;
}
}  // namespace

// Lets the registry functions set the flag that isRegistered() reports.
struct RxRegistryAccess {
    static void setRegistered(AcRxClass* c, bool on) { c->mRegistered = on; }
};

// Null arguments become empty copies, so the three stored strings are never null; the class owns
// the copies and frees them in the destructor.
AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, Constructor constructor, const ACHAR* dxfName,
                     const ACHAR* appName)
    : mName(cadhost::newString(name ? name : L"")),
      mDxfName(cadhost::newString(dxfName ? dxfName : L"")),
      mAppName(cadhost::newString(appName ? appName : L"")),
      mParent(parent),
      mConstructor(constructor) {}

AcRxClass::~AcRxClass() {
    delete[] mName;
    delete[] mDxfName;
    delete[] mAppName;
}

// Walks the parent chain starting at this class, so every class counts as derived from itself; a
// null other is never matched, because the loop only compares non-null classes.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    for (const AcRxClass* c = this; c; c = c->mParent)
        if (c == other) return true;
    return false;
}

AcRxClass* AcRxObject::desc() {
    // Function-local static, so it is built and registered once, on the first call. With no
    // parent, it is where every isDerivedFrom chain ends.
    static AcRxClass* const cls = cadhost::rxRegister(new AcRxClass(L"AcRxObject", nullptr, nullptr, nullptr, nullptr));
    return cls;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

// A null cls gives false without walking the chain.
bool AcRxObject::isKindOf(const AcRxClass* cls) const { return cls && isA()->isDerivedFrom(cls); }

// Does nothing: each class gets its parent link in its constructor, so there is no separate
// hierarchy to build.
void acrxBuildClassHierarchy() {}

void deleteAcRxClass(AcRxClass* cls) {
    if (!cls) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The descriptor leaves the live list but is not deleted; it goes to retired once, so objects
    // still pointing at it keep a valid class.
    r.classes.erase(std::remove(r.classes.begin(), r.classes.end(), cls), r.classes.end());
    if (std::find(r.retired.begin(), r.retired.end(), cls) == r.retired.end()) r.retired.push_back(cls);
    RxRegistryAccess::setRegistered(cls, false);
}

AcRxClass* acrxFindAcRxClass(const ACHAR* name) {
    if (!name) return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return findLocked(r, name);
}

namespace cadhost {

AcRxClass* rxRegister(AcRxClass* cls) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // An already registered descriptor is returned unchanged, so a second rxRegister on the same
    // pointer does nothing.
    if (!cls->isRegistered()) {
        // A class registered again under a name already taken replaces the old one.
        AcRxClass* old = findLocked(r, cls->name());
        if (old) {
            r.classes.erase(std::remove(r.classes.begin(), r.classes.end(), old), r.classes.end());
            r.retired.push_back(old);
            RxRegistryAccess::setRegistered(old, false);
        }
        // A descriptor that was retired and is now registered again leaves the retired list, so it
        // is never in both lists.
        r.retired.erase(std::remove(r.retired.begin(), r.retired.end(), cls), r.retired.end());
        r.classes.push_back(cls);
        RxRegistryAccess::setRegistered(cls, true);
    }
    return cls;
}

AcRxClass* rxRegisterByName(const ACHAR* name, const ACHAR* parentName, AcRxClass::Constructor constructor,
                            const ACHAR* dxfName, const ACHAR* appName) {
    // The parent must already be registered. A null parentName also yields null here, and then
    // nothing is allocated.
    AcRxClass* parent = acrxFindAcRxClass(parentName);
    if (!parent || !name) return nullptr;
    return rxRegister(new AcRxClass(name, parent, constructor, dxfName, appName));
}

AcRxClass* rxClassByDxfName(const ACHAR* dxfName) {
    // Empty names are refused up front, because classes without a DXF name store an empty string
    // and would all match.
    if (!dxfName || !*dxfName) return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (AcRxClass* c : r.classes)
        if (equalsNoCase(c->dxfName(), dxfName)) return c;
    return nullptr;
}

const ACHAR* rxTypeName(const AcRxClass* cls) {
    // cls must not be null; a class with its own DXF name never reaches the stored type names.
    if (*cls->dxfName()) return cls->dxfName();
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const auto& [c, name] : r.typeNames)
        if (c == cls) return name;
    return cls->name();
}

void rxSetTypeName(AcRxClass* cls, const ACHAR* typeName) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto& [c, name] : r.typeNames)
        if (c == cls) {
            // The old pointer is replaced but not freed, since earlier callers of rxTypeName may
            // still hold it.
            name = cadhost::newString(typeName);
            return;
        }
    r.typeNames.emplace_back(cls, cadhost::newString(typeName));
}

}  // namespace cadhost
