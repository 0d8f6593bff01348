/*
 * Writes one object's record in one of three ways: through its kind's writer when there is a kind,
 * from the groups kept as read when the object was kept, or through the object's own filer.
 * writeDxfRecord stops before the extended data and returns a DxfRecordRest. Once the extended
 * data is written, that rest goes to writeDxfRecordRest, which writes the kept followers in the
 * same form the head used. Both steps build the same filter, so a kept reference to an unsaved
 * object is left out, with a warning.
 */
#include "DxfRecordOut.h"

#include "DxfCommon.h"
#include "DxfEntityCommon.h"
#include "DxfFiler.h"
#include "DxfKept.h"
#include "DxfKinds.h"
#include "DxfLaterForms.h"
#include "DxfRecordType.h"

#include "AcDbEntity.h"
#include "AcDbSymbolTable.h"
#include "TextEncoding.h"

namespace cadhost {

namespace {

// Kept objects and kept entities are separate classes, so both casts are tried; null means the
// object was not kept as read.
const DxfRawGroups* keptGroupsOf(const AcDbObject& o) {
    if (const auto* kept = DxfKeptObject::cast(&o)) return &kept->groups;
    if (const auto* kept = DxfKeptEntity::cast(&o)) return &kept->groups;
    return nullptr;
}

const std::string* keptTypeOf(const AcDbObject& o) {
    if (const auto* kept = DxfKeptObject::cast(&o)) return &kept->info.dxfName;
    if (const auto* kept = DxfKeptEntity::cast(&o)) return &kept->info.dxfName;
    return nullptr;
}

// An entity's common groups; in paper space after its flag (67), which
// the group table leaves to the block the entity is in.
void writeEntityGroups(const AcDbEntity& entity, bool paperSpace, DxfOut& out) {
    if (!paperSpace) {
        writeDxfGroups(dxfEntityGroups(), entity, out);
        return;
    }
    out.writer().text(100, "AcDbEntity");
    out.writer().integer(67, 1);
    // Built once: the first entry's fields under no name, because the 100 marker and 67 are
    // written by hand above.
    static const DxfGroupTable<AcDbEntity> rest = {{nullptr, dxfEntityGroups()[0].fields}};
    writeDxfGroups(rest, entity, out);
    // The spare groups of the entity's common table (section 0) follow its fields here.
    if (const std::vector<DxfSpareGroup>* spare = out.spareGroupsOf(entity.objectId()))
        writeDxfSpareGroups(*spare, &dxfEntityGroups(), 0, out);
}

}  // namespace

std::function<bool(const DxfRawGroups::Group&)> dxfKeptGroupFilter(const AcDbObject& object, DxfOut& out) {
    return [&object, &out](const DxfRawGroups::Group& g) {
        // A group is written unless it names an object this save leaves out.
        if (!out.namesUnwritten(g.code, g.value)) return true;
        out.warn("the " + dxfRecordType(object) + " " + dxfHandleText(object.handle().value()) + " refers to object " +
                 g.value + ", which is not saved: the reference is left out");
        return false;
    };
}

std::string dxfRecordType(const AcDbObject& object) {
    // The kind's name comes first, then the kept name, then the class's own name; empty when the
    // class has none.
    if (const DxfKind* kind = dxfKindOf(object.isA())) return kind->dxfName();
    if (const std::string* kept = keptTypeOf(object)) return *kept;
    return object.isA()->dxfName() ? wideToUtf8(object.isA()->dxfName()) : std::string();
}

bool dxfRecordTypeIsByClass(const AcRxClass* cls) {
    return !cls->isDerivedFrom(DxfKeptObject::desc()) && !cls->isDerivedFrom(DxfKeptEntity::desc());
}

DxfRecordRest writeDxfRecord(const AcDbObject& object, const DxfKind* kind, bool paperSpace, DxfOut& out) {
    DxfRecordRest rest;
    rest.kept = kind ? nullptr : keptGroupsOf(object);
    const std::string otherType = kind ? std::string() : dxfRecordType(object);
    // A dimension style record gives its handle under 105, as the reader's check also expects;
    // every other record uses 5.
    const int handleCode = AcDbDimStyleTableRecord::cast(&object) ? 105 : 5;
    writeDxfObjectHead(object, kind ? kind->dxfName() : otherType.c_str(), out, handleCode);
    const auto* entity = AcDbEntity::cast(&object);
    if (entity) writeEntityGroups(*entity, paperSpace, out);
    if (kind) {
        kind->write(object, out);
    } else if (const DxfRawGroups* kept = rest.kept) {
        const auto keep = dxfKeptGroupFilter(object, out);
        // Only an entity kept in the old form is tried in the later form; when that fails, the
        // groups up to its followers are written as read.
        rest.laterForm = entity && isDxfOldForm(*kept) && writeDxfLaterForm(otherType, *kept, keep, out.writer());
        if (!rest.laterForm) kept->writeTo(out.writer(), 0, kept->followersAt(), keep);
    } else {
        DxfOutFiler filer(out);
        object.dxfOutFields(&filer);
    }
    return rest;
}

void writeDxfRecordRest(const AcDbObject& object, const DxfRecordRest& rest, DxfOut& out) {
    if (!rest.kept) return;
    const auto keep = dxfKeptGroupFilter(object, out);
    // The followers are written in the form the head used, from followersAt to the last kept
    // group.
    if (rest.laterForm) writeDxfLaterFollowers(*rest.kept, object.handle().value(), keep, out.writer());
    else rest.kept->writeTo(out.writer(), rest.kept->followersAt(), rest.kept->groups().size(), keep);
}

}  // namespace cadhost
