/*
 * Implements a group object: an ordered list of member entity stubs, a description, and selectable
 * and anonymous flags. Each member is linked when it is added, which makes the group a persistent
 * reactor on it. Removing, clearing or erasing the group undoes that link. The group's name isn't
 * stored; it is the key under which the owning dictionary holds the group. Filing writes the
 * description, both flags, the member count and one hard pointer per member, and reading expects
 * exactly that order.
 */
#include <algorithm>

#include "AcDbFiler.h"
#include "AcDbGroup.h"
#include "AdsResBuf.h"
#include "DbInternal.h"

CADHOST_RX_DEFINE_CREATABLE(AcDbGroup, AcDbObject, nullptr, nullptr)

AcDbGroup::AcDbGroup() = default;
// A null description is stored as an empty string.
AcDbGroup::AcDbGroup(const ACHAR* description, bool selectable)
    : mDescription(description ? description : L""), mSelectable(selectable) {}
AcDbGroup::~AcDbGroup() = default;

Acad::ErrorStatus AcDbGroup::setDescription(const ACHAR* description) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mDescription = description ? description : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mSelectable = selectable;
    return Acad::eOk;
}

const ACHAR* AcDbGroup::name() const {
    // The name is the owning dictionary's key for this object. If the group isn't owned by a
    // dictionary, or isn't found in it, the name is empty. The pointer returned points into the
    // dictionary's entry.
    auto* dict = AcDbDictionary::cast(cadhost::peek<AcDbObject>(ownerId().stub()));
    if (!dict) return L"";
    const auto& entries = cadhost::DbAccess::entries(dict);
    const int i = entries.find(objectId().stub());
    return i < 0 ? L"" : entries[static_cast<std::size_t>(i)].key.c_str();
}

Acad::ErrorStatus AcDbGroup::getName(ACHAR*& name) const {
    // acutNewString allocates the copy, and the caller owns it.
    name = acutNewString(this->name());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::setAnonymous() {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mAnonymous = true;
    return Acad::eOk;
}

// Adds or removes this group as a persistent reactor of the entity.
Acad::ErrorStatus AcDbGroup::link(AcDbObjectId id, bool add) {
    AcDbObject* o = nullptr;
    // The member is opened for write even if it is erased (last argument true), so erased members
    // can still be linked and unlinked. An open error is returned as is.
    Acad::ErrorStatus es = acdbOpenAcDbObject(o, id, AcDb::kForWrite, true);
    if (es != Acad::eOk) return es;
    if (add) o->addPersistentReactor(objectId());
    else o->removePersistentReactor(objectId());
    return o->close();
}

Acad::ErrorStatus AcDbGroup::insertAt(Adesk::UInt32 index, AcDbObjectId id) {
    // Checks run in this order, each with its own error: no database, not open, null id, other
    // database, not an entity, already a member.
    if (!database()) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (id.isNull()) return Acad::eNullObjectId;
    if (id.database() != database()) return Acad::eWrongDatabase;
    if (!AcDbEntity::cast(id.stub()->object)) return Acad::eNotAnEntity;
    if (std::find(mMembers.begin(), mMembers.end(), id.stub()) != mMembers.end()) return Acad::eAlreadyInGroup;
    // Linking happens before the list changes, so a member that can't be opened leaves the group
    // unchanged.
    if (Acad::ErrorStatus es = link(id, true); es != Acad::eOk) return es;
    // isWriteEnabled above only tests the open state. The write assertion is made only after every
    // check and the link have passed.
    assertWriteEnabled();
    // An index past the end appends. With 3 members, index 7 inserts at position 3.
    mMembers.insert(mMembers.begin() + std::min<std::size_t>(index, mMembers.size()), id.stub());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) { return insertAt(static_cast<Adesk::UInt32>(mMembers.size()), id); }
Acad::ErrorStatus AcDbGroup::prepend(AcDbObjectId id) { return insertAt(0, id); }

Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
    // Stops at the first failing id, and the ids before it stay added.
    for (const AcDbObjectId& id : ids)
        if (Acad::ErrorStatus es = append(id); es != Acad::eOk) return es;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
    auto it = std::find(mMembers.begin(), mMembers.end(), id.stub());
    // A non-member is reported before the open state is checked.
    if (it == mMembers.end()) return Acad::eNotInGroup;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mMembers.erase(it);
    // The unlink's result is ignored, since the member is already out of the list.
    link(id, false);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::clear() {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // The list is moved into a local first, so the group is empty before any member is unlinked.
    // Unlink failures are ignored.
    const std::vector<AcDbStub*> members = std::move(mMembers);
    mMembers.clear();
    for (AcDbStub* s : members) link(AcDbObjectId(s), false);
    return Acad::eOk;
}

bool AcDbGroup::has(const AcDbEntity* entity) const {
    // Erased members still count here, unlike in allEntityIds.
    return entity && std::find(mMembers.begin(), mMembers.end(), entity->objectId().stub()) != mMembers.end();
}

Adesk::UInt32 AcDbGroup::numEntities() const {
    AcDbObjectIdArray ids;
    // Counts only members whose object is loaded and not erased, so the result can be smaller than
    // the stored list.
    return allEntityIds(ids);
}

Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
    ids.removeAll();
    for (AcDbStub* s : mMembers)
        if (s->object && !s->object->isErased()) ids.append(AcDbObjectId(s));
    return static_cast<Adesk::UInt32>(ids.length());
}

// An erased group lets go of its members (undo brings the links back with the members' own state).
Acad::ErrorStatus AcDbGroup::subErase(Adesk::Boolean erasing) {
    for (AcDbStub* s : mMembers) link(AcDbObjectId(s), !erasing);
    return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus AcDbGroup::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeString(mDescription);
    f->writeBool(mSelectable);
    f->writeBool(mAnonymous);
    f->writeUInt32(static_cast<Adesk::UInt32>(mMembers.size()));
    for (AcDbStub* s : mMembers) f->writeHardPointerId(AcDbObjectId(s));
    return f->filerStatus();
}

Acad::ErrorStatus AcDbGroup::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readString(mDescription);
    f->readBool(&mSelectable);
    f->readBool(&mAnonymous);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    mMembers.clear();
    // Id reading stops once the filer fails, and null ids are dropped, so fewer than n members may
    // be kept.
    for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        f->readHardPointerId(&id);
        if (!id.isNull()) mMembers.push_back(id.stub());
    }
    return f->filerStatus();
}
