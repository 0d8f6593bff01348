/*
 * Registers the two kept classes under the proxy class names and lists the classes the host
 * describes itself in the CLASSES section. It also copies a kept object's class details and raw
 * groups through a DWG filer. writeKept and readKept must stay in step: both take the dxf name,
 * the C++ name, the application, the flags and the entity flag, then the group count, then each
 * group's code and text.
 */
#include "DxfKept.h"

#include "AcDbFiler.h"

namespace cadhost {

// The maker lambda gives the class system a fresh, empty instance for dwgInFields to fill.
CADHOST_RX_DEFINE_NAMED(DxfKeptObject, AcDbObject, L"AcDbProxyObject", []() -> AcRxObject* { return new DxfKeptObject; },
                        nullptr, nullptr)
CADHOST_RX_DEFINE_NAMED(DxfKeptEntity, AcDbEntity, L"AcDbProxyEntity", []() -> AcRxObject* { return new DxfKeptEntity; },
                        nullptr, nullptr)

namespace {

// The application files give the format's own classes under: the name of a
// maker's programming kit and " Classes", as byte values.
constexpr char kFormatClassesAppBytes[] = {'\x4F', '\x62', '\x6A', '\x65', '\x63', '\x74', '\x44', '\x42', '\x58',
                                           ' ',    'C',    'l',    'a',    's',    's',    'e',    's'};

}  // namespace

const std::string& dxfFormatClassesApp() {
    // Built once from the array's exact size, so the table needs no terminating zero.
    static const std::string app(kFormatClassesAppBytes, sizeof kFormatClassesAppBytes);
    return app;
}

const DxfClassInfo* dxfHostClass(std::string_view dxfName) {
    // Built on the first call, through dxfFormatClassesApp, and WIPEOUT is the only entry marked
    // as an entity.
    static const DxfClassInfo kClasses[] = {
        {"DICTIONARYVAR", "AcDbDictionaryVar", dxfFormatClassesApp(), 0, false},
        {"LAYOUT", "AcDbLayout", dxfFormatClassesApp(), 0, false},
        {"SORTENTSTABLE", "AcDbSortentsTable", dxfFormatClassesApp(), 0, false},
        {"WIPEOUT", "AcDbWipeout", dxfFormatClassesApp(), 0, true},
        {"WIPEOUTVARIABLES", "AcDbWipeoutVariables", dxfFormatClassesApp(), 0, false},
    };
    for (const DxfClassInfo& info : kClasses)
        if (info.dxfName == dxfName) return &info;
    return nullptr;
}

namespace {

// Copies (clone, undo) carry the class and the groups as they are.
void writeKept(AcDbDwgFiler* filer, const DxfClassInfo& info, const DxfRawGroups& groups) {
    const auto text = [filer](const std::string& s) {
        // Each text is written as its byte count in 32 bits followed by its bytes, with no
        // terminator, so a text may hold zero bytes.
        filer->writeUInt32(static_cast<Adesk::UInt32>(s.size()));
        filer->writeBytes(s.data(), s.size());
    };
    text(info.dxfName);
    text(info.cppName);
    text(info.appName);
    filer->writeInt64(info.proxyFlags);
    filer->writeBool(info.isEntity);
    filer->writeUInt32(static_cast<Adesk::UInt32>(groups.groups().size()));
    for (const DxfRawGroups::Group& g : groups.groups()) {
        filer->writeInt32(g.code);
        text(g.value);
    }
}

void readKept(AcDbDwgFiler* filer, DxfClassInfo& info, DxfRawGroups& groups) {
    const auto text = [filer](std::string& s) {
        Adesk::UInt32 size = 0;
        filer->readUInt32(&size);
        // Sized first and then filled; an empty text reads no bytes.
        s.assign(size, '\0');
        if (size) filer->readBytes(s.data(), size);
    };
    text(info.dxfName);
    text(info.cppName);
    text(info.appName);
    Adesk::Int64 flags = 0;
    filer->readInt64(&flags);
    info.proxyFlags = flags;
    filer->readBool(&info.isEntity);
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    // Cleared first, so the groups read here replace any earlier ones rather than adding to them.
    groups = DxfRawGroups();
    // A failing filer ends the loop instead of reading up to count more groups, and the groups
    // read before the failure stay.
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int32 code = 0;
        filer->readInt32(&code);
        std::string value;
        text(value);
        groups.add(code, std::move(value));
    }
}

}  // namespace

Acad::ErrorStatus DxfKeptObject::dwgOutFields(AcDbDwgFiler* filer) const {
    // Base fields go first, matching the order in which dwgInFields reads them back.
    AcDbObject::dwgOutFields(filer);
    writeKept(filer, info, groups);
    return filer->filerStatus();
}

Acad::ErrorStatus DxfKeptObject::dwgInFields(AcDbDwgFiler* filer) {
    AcDbObject::dwgInFields(filer);
    readKept(filer, info, groups);
    return filer->filerStatus();
}

Acad::ErrorStatus DxfKeptEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbEntity::dwgOutFields(filer);
    writeKept(filer, info, groups);
    return filer->filerStatus();
}

Acad::ErrorStatus DxfKeptEntity::dwgInFields(AcDbDwgFiler* filer) {
    AcDbEntity::dwgInFields(filer);
    readKept(filer, info, groups);
    return filer->filerStatus();
}

}  // namespace cadhost
