// The label records, in the labelled entity's extension dictionary:
//
//   "RIRavUzevIdover"        dictionary of the kinds
//     <kind>                 dictionary of one label kind
//       "Entities"           xrecord: the label's entities (330 groups)
//       "Values"             dictionary: one xrecord per key, one group each
//
// Ids in xrecords are written as handles, so the links survive the DXF file;
// every change goes through opened objects, so undo takes it back.

#include "DimManager.h"

#include "AcDbDictionary.h"
#include "AcDbEntity.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AdsResBuf.h"
#include "DimUpdateServ.h"

#include <vector>

// These names are dictionary keys under each labelled entity's records, so renaming one would
// orphan the labels already stored.
const ACHAR* const CDimManager::kXzDimName = L"XzDim";
const ACHAR* const CDimManager::kWellDimName = L"WellDim";

namespace {

// The kinds' dictionary sits under this key in the extension dictionary; each kind holds the two
// entries named below.
constexpr const ACHAR* kRecordsKey = L"RIRavUzevIdover";
constexpr const ACHAR* kEntitiesKey = L"Entities";
constexpr const ACHAR* kValuesKey = L"Values";

// The group each type of value is kept in.
constexpr short kTextGroup = 300;
constexpr short kRealGroup = 40;
// Integers of both C++ types share this group, which is why the int and long getters read each
// other's values.
constexpr short kIntegerGroup = 90;
constexpr short kPointGroup = 10;
constexpr short kIdGroup = 330;

// The entry of a dictionary; with create, a missing one is made (a
// dictionary, or what makeEntry gives).
template <typename Make>
Acad::ErrorStatus entryOf(AcDbObjectId dictId, const ACHAR* key, bool create, Make makeEntry, AcDbObjectId& id) {
    // The dictionary is opened for write only when it may have to grow. A missing key without
    // create comes back as eKeyNotFound through the id the callers leave null.
    AcDbObjectPointer<AcDbDictionary> dict(dictId, create ? AcDb::kForWrite : AcDb::kForRead);
    if (dict.openStatus() != Acad::eOk) return dict.openStatus();
    if (dict->getAt(key, id) == Acad::eOk || !create) return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
    AcDbObject* entry = makeEntry();
    const Acad::ErrorStatus es = dict->setAt(key, entry, id);
    // setAt failed, so the new object never joined the database and is deleted here; on success
    // the dictionary holds it and it is only closed.
    if (es != Acad::eOk) {
        delete entry;
        return es;
    }
    entry->close();
    return Acad::eOk;
}

Acad::ErrorStatus subDictionary(AcDbObjectId dictId, const ACHAR* key, bool create, AcDbObjectId& id) {
    return entryOf(dictId, key, create, [] { return new AcDbDictionary; }, id);
}

// The kinds' dictionary of an entity; with create, made (extension
// dictionary included) when missing, which needs the entity open for write.
Acad::ErrorStatus recordsOf(AcDbObjectId entity, bool create, AcDbObjectId& id) {
    // Reading may open an erased entity, so records of an erased entity can still be found. The
    // entity is upgraded to write only to create its extension dictionary, and it is closed at the
    // end of the block, before its dictionaries are opened.
    AcDbObjectId xdict;
    {
        AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead, /*openErased=*/!create);
        if (object.openStatus() != Acad::eOk) return object.openStatus();
        xdict = object->extensionDictionary();
        if (xdict.isNull()) {
            if (!create) return Acad::eKeyNotFound;
            if (Acad::ErrorStatus es = object->upgradeOpen(); es != Acad::eOk) return es;
            if (Acad::ErrorStatus es = object->createExtensionDictionary(); es != Acad::eOk) return es;
            xdict = object->extensionDictionary();
        }
    }
    return subDictionary(xdict, kRecordsKey, create, id);
}

Acad::ErrorStatus sectionOf(AcDbObjectId entity, const ACHAR* section, bool create, AcDbObjectId& id) {
    // A null or empty kind name is refused before anything is opened.
    if (!section || !*section) return Acad::eInvalidInput;
    AcDbObjectId records;
    if (Acad::ErrorStatus es = recordsOf(entity, create, records); es != Acad::eOk) return es;
    return subDictionary(records, section, create, id);
}

// The names of the kinds recorded on the entity, as stored.
std::vector<CString> sectionsOf(AcDbObjectId records) {
    // The names are copied out and the dictionary is closed on return, so callers may open and
    // change the kinds while going through the list. An unreadable dictionary gives an empty list.
    std::vector<CString> names;
    AcDbObjectPointer<AcDbDictionary> dict(records, AcDb::kForRead);
    if (dict.openStatus() != Acad::eOk) return names;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next()) names.emplace_back(it->name());
    delete it;
    return names;
}

// Whether an id names nothing that can still be erased (gone already).
bool isGone(Acad::ErrorStatus openStatus) {
    return openStatus == Acad::eNullObjectId || openStatus == Acad::eWasErased ||
           openStatus == Acad::ePermanentlyErased;
}

// Whether a linked object is the label's own, to be erased with it: never
// the labelled entity, and otherwise as the kind's facade says (the
// default facade's rule when the kind has none). Anything else is said and
// left in the drawing.
bool isOwnLabelEntity(AcDbObjectId labelled, const ACHAR* section, const AcDbObject* object) {
    // A kind without a registered facade is judged by the default facade's rule.
    static const CDimFacade anyKind;
    const CDimFacade* facade = CDimUpdateServ::getInstance()->getDimRegServ()->getAt(section);
    if (object->objectId() != labelled && (facade ? facade : &anyKind)->IsLabelEntity(AcDbEntity::cast(object)))
        return true;
    // 17 characters hold a handle of up to 16 hex digits plus the terminator.
    ACHAR handle[17] = {};
    object->objectId().handle().getIntoAsciiBuffer(handle);
    acutPrintf(L"\n 标注记录所列实体(句柄%s)不是该标注的文字或引线，未删除", handle);
    return false;
}

// Erases the label of one kind: its entities, then its records. Entities
// that cannot be erased stay linked, with the records; linked objects that
// are not the label's own are unlinked and stay in the drawing.
Acad::ErrorStatus deleteSection(AcDbObjectId labelled, AcDbObjectId records, const ACHAR* section) {
    AcDbObjectId sectionId;
    // A kind with no records leaves nothing to delete, which counts as success.
    if (subDictionary(records, section, false, sectionId) != Acad::eOk) return Acad::eOk;
    AcDbObjectId entitiesId;
    resbuf* links = nullptr;
    if (subDictionary(sectionId, kEntitiesKey, false, entitiesId) == Acad::eOk) {
        AcDbObjectPointer<AcDbXrecord> entities(entitiesId, AcDb::kForRead);
        if (entities.openStatus() == Acad::eOk) entities->rbChain(&links);
    }
    Acad::ErrorStatus result = Acad::eOk;
    resbuf* kept = nullptr;
    resbuf* keptLast = nullptr;
    for (resbuf* link = links; link; link = link->rbnext) {
        AcDbObjectId id;
        // Each link's name is taken as an object id without checking its group.
        acdbGetObjectId(id, link->resval.rlname);
        AcDbObjectPointer<AcDbObject> label(id, AcDb::kForWrite);
        Acad::ErrorStatus es = label.openStatus();
        // A linked object that is not the label's own is dropped from the list but left in the
        // drawing.
        if (es == Acad::eOk && !isOwnLabelEntity(labelled, section, label.object())) continue;
        if (es == Acad::eOk) es = label->erase();
        // Failures other than an object already gone keep the link in the new list, and the first
        // one becomes the result.
        if (es == Acad::eOk || isGone(es)) continue;
        if (result == Acad::eOk) result = es;
        resbuf* keep = acutNewRb(kIdGroup);
        acdbNameSet(link->resval.rlname, keep->resval.rlname);
        (keptLast ? keptLast->rbnext : kept) = keep;
        keptLast = keep;
    }
    acutRelRb(links);
    // While any link is kept, the section stays with its values and the entity list shrinks to the
    // kept links; otherwise the whole kind is erased.
    if (kept) {
        AcDbObjectPointer<AcDbXrecord> entities(entitiesId, AcDb::kForWrite);
        if (entities.openStatus() == Acad::eOk) entities->setFromRbChain(kept);
        acutRelRb(kept);
        return result;
    }
    AcDbObjectPointer<AcDbDictionary> dict(sectionId, AcDb::kForWrite);
    return dict.openStatus() == Acad::eOk ? dict->erase() : dict.openStatus();
}

// The one group of a value's xrecord (release it), or null.
resbuf* readValue(AcDbObjectId entity, const ACHAR* section, const ACHAR* key, Acad::ErrorStatus& es) {
    AcDbObjectId sectionId, valuesId, valueId;
    es = sectionOf(entity, section, false, sectionId);
    if (es == Acad::eOk) es = subDictionary(sectionId, kValuesKey, false, valuesId);
    if (es == Acad::eOk) es = entryOf(valuesId, key, false, [] { return nullptr; }, valueId);
    if (es != Acad::eOk) {
        es = Acad::eKeyNotFound;
        return nullptr;
    }
    AcDbObjectPointer<AcDbXrecord> record(valueId, AcDb::kForRead);
    resbuf* value = nullptr;
    if ((es = record.openStatus()) == Acad::eOk) es = record->rbChain(&value);
    if (es == Acad::eOk && !value) es = Acad::eKeyNotFound;
    return value;
}

}  // namespace

// The entity is opened only to test writing and is closed at once. The status is cached, so it
// does not track later changes to the entity.
CDimManager::CDimManager(AcDbObjectId entity) : m_entity(entity) {
    AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForWrite);
    m_status = object.openStatus();
}

namespace {

// Writes the one-group value of a key, replacing what the key held.
Acad::ErrorStatus writeValue(AcDbObjectId entity, const ACHAR* section, const ACHAR* key, resbuf* value) {
    // Missing section and Values dictionaries are created on the way. The key's xrecord is
    // replaced wholesale, so a value of another type is overwritten. The chain is always released
    // here: callers hand it over.
    AcDbObjectId sectionId, valuesId, valueId;
    Acad::ErrorStatus es = sectionOf(entity, section, true, sectionId);
    if (es == Acad::eOk) es = subDictionary(sectionId, kValuesKey, true, valuesId);
    if (es == Acad::eOk && (!key || !*key)) es = Acad::eInvalidKey;
    if (es == Acad::eOk) es = entryOf(valuesId, key, true, [] { return new AcDbXrecord; }, valueId);
    if (es == Acad::eOk) {
        AcDbObjectPointer<AcDbXrecord> record(valueId, AcDb::kForWrite);
        es = record.openStatus();
        if (es == Acad::eOk) es = record->setFromRbChain(value);
    }
    acutRelRb(value);
    return es;
}

}  // namespace

Acad::ErrorStatus CDimManager::dimDrawRec(const ACHAR* section, const ACHAR* key, const ACHAR* value) {
    if (m_status != Acad::eOk) return m_status;
    // A null text is stored as an empty string.
    return writeValue(m_entity, section, key, acutBuildList(kTextGroup, value ? value : L"", 0));
}

Acad::ErrorStatus CDimManager::dimDrawRec(const ACHAR* section, const ACHAR* key, double value) {
    if (m_status != Acad::eOk) return m_status;
    return writeValue(m_entity, section, key, acutBuildList(kRealGroup, value, 0));
}

Acad::ErrorStatus CDimManager::dimDrawRec(const ACHAR* section, const ACHAR* key, long value) {
    if (m_status != Acad::eOk) return m_status;
    return writeValue(m_entity, section, key, acutBuildList(kIntegerGroup, static_cast<int>(value), 0));
}

Acad::ErrorStatus CDimManager::dimDrawRec(const ACHAR* section, const ACHAR* key, int value) {
    // Stored exactly as a long would be.
    return dimDrawRec(section, key, static_cast<long>(value));
}

Acad::ErrorStatus CDimManager::dimDrawRec(const ACHAR* section, const ACHAR* key, const AcGePoint3d& value) {
    if (m_status != Acad::eOk) return m_status;
    const double point[3] = {value.x, value.y, value.z};
    return writeValue(m_entity, section, key, acutBuildList(kPointGroup, point, 0));
}

Acad::ErrorStatus CDimManager::dimDrawRec(const ACHAR* section, const ACHAR* key, AcDbObjectId value) {
    if (m_status != Acad::eOk) return m_status;
    // The id goes into the 330 group as an ads name.
    ads_name name = {0, 0};
    acdbGetAdsName(name, value);
    return writeValue(m_entity, section, key, acutBuildList(kIdGroup, name, 0));
}

namespace {

// Reads a value of one group into out; eWrongObjectType for another group.
template <typename T, typename Take>
Acad::ErrorStatus getValue(Acad::ErrorStatus status, AcDbObjectId entity, const ACHAR* section, const ACHAR* key,
                           short group, T& out, Take take) {
    // The constructor's failure is returned before anything is read. A value in another group
    // gives eWrongObjectType and leaves out unchanged.
    if (status != Acad::eOk) return status;
    Acad::ErrorStatus es = Acad::eOk;
    resbuf* value = readValue(entity, section, key, es);
    if (es == Acad::eOk) {
        if (value->restype == group) take(*value, out);
        else es = Acad::eWrongObjectType;
    }
    acutRelRb(value);
    return es;
}

}  // namespace

Acad::ErrorStatus CDimManager::getDimDrawRec(const ACHAR* section, const ACHAR* key, CString& value) const {
    return getValue(m_status, m_entity, section, key, kTextGroup, value,
                    [](const resbuf& rb, CString& out) { out = rb.resval.rstring; });
}

Acad::ErrorStatus CDimManager::getDimDrawRec(const ACHAR* section, const ACHAR* key, double& value) const {
    return getValue(m_status, m_entity, section, key, kRealGroup, value,
                    [](const resbuf& rb, double& out) { out = rb.resval.rreal; });
}

Acad::ErrorStatus CDimManager::getDimDrawRec(const ACHAR* section, const ACHAR* key, long& value) const {
    return getValue(m_status, m_entity, section, key, kIntegerGroup, value,
                    [](const resbuf& rb, long& out) { out = rb.resval.rlong; });
}

Acad::ErrorStatus CDimManager::getDimDrawRec(const ACHAR* section, const ACHAR* key, int& value) const {
    return getValue(m_status, m_entity, section, key, kIntegerGroup, value,
                    [](const resbuf& rb, int& out) { out = rb.resval.rlong; });
}

Acad::ErrorStatus CDimManager::getDimDrawRec(const ACHAR* section, const ACHAR* key, AcGePoint3d& value) const {
    return getValue(m_status, m_entity, section, key, kPointGroup, value, [](const resbuf& rb, AcGePoint3d& out) {
        out.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    });
}

Acad::ErrorStatus CDimManager::getDimDrawRec(const ACHAR* section, const ACHAR* key, AcDbObjectId& value) const {
    return getValue(m_status, m_entity, section, key, kIdGroup, value,
                    [](const resbuf& rb, AcDbObjectId& out) { acdbGetObjectId(out, rb.resval.rlname); });
}

Acad::ErrorStatus CDimManager::dimEntRec(const ACHAR* section, AcDbObjectId labelEntity) {
    if (m_status != Acad::eOk) return m_status;
    // A null id is refused before any dictionary is created.
    if (labelEntity.isNull()) return Acad::eNullObjectId;
    AcDbObjectId sectionId, entitiesId;
    Acad::ErrorStatus es = sectionOf(m_entity, section, true, sectionId);
    if (es == Acad::eOk) es = entryOf(sectionId, kEntitiesKey, true, [] { return new AcDbXrecord; }, entitiesId);
    if (es != Acad::eOk) return es;
    AcDbObjectPointer<AcDbXrecord> entities(entitiesId, AcDb::kForWrite);
    if (entities.openStatus() != Acad::eOk) return entities.openStatus();
    resbuf* links = nullptr;
    entities->rbChain(&links);
    ads_name name = {0, 0};
    acdbGetAdsName(name, labelEntity);
    // An entity already linked is not added a second time, and the call still returns eOk.
    for (const resbuf* link = links; link; link = link->rbnext) {
        if (acdbNameEqual(link->resval.rlname, name)) {
            acutRelRb(links);
            return Acad::eOk;
        }
    }
    // The xrecord is rewritten with the old chain plus the new link at its tail.
    resbuf* added = acutBuildList(kIdGroup, name, 0);
    if (links) cadhost::lastRb(links)->rbnext = added;
    else links = added;
    es = entities->setFromRbChain(links);
    acutRelRb(links);
    return es;
}

Acad::ErrorStatus CDimManager::deleteDim(const ACHAR* section) {
    if (m_status != Acad::eOk) return m_status;
    AcDbObjectId records;
    // An entity without records has no label to delete.
    if (recordsOf(m_entity, false, records) != Acad::eOk) return Acad::eOk;
    return deleteSection(m_entity, records, section);
}

Acad::ErrorStatus CDimManager::UpdateDim(AcDbObjectId entity) {
    {
        // The entity is opened only so that an unreadable one reports its failure; it is closed
        // again before the records are read.
        AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
        if (object.openStatus() != Acad::eOk) return object.openStatus();
    }
    AcDbObjectId records;
    if (recordsOf(entity, false, records) != Acad::eOk) return Acad::eOk;
    CDimupateRegisiter* registry = CDimUpdateServ::getInstance()->getDimRegServ();
    // The kinds are listed first: a facade's Redraw rewrites its own records.
    for (const CString& kind : sectionsOf(records)) {
        CDimFacade* facade = registry->getAt(kind);
        if (!facade) continue;
        StuUDMessage message;
        message.strDimName = kind;
        message.ids.append(entity);
        // Each facade is given only this entity, with nForce at its default 0. Its return value is
        // not used, and the call answers eOk whatever the facades did.
        facade->Redraw(&message);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CDimManager::GetDimEnts(AcDbObjectId entity, AcDbObjectIdArray& labelEntities) {
    // Cleared first, so a failure leaves the array empty.
    labelEntities.removeAll();
    {
        AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
        if (object.openStatus() != Acad::eOk) return object.openStatus();
    }
    AcDbObjectId records;
    if (recordsOf(entity, false, records) != Acad::eOk) return Acad::eOk;
    for (const CString& kind : sectionsOf(records)) {
        AcDbObjectId sectionId, entitiesId;
        if (subDictionary(records, kind, false, sectionId) != Acad::eOk ||
            subDictionary(sectionId, kEntitiesKey, false, entitiesId) != Acad::eOk)
            continue;
        AcDbObjectPointer<AcDbXrecord> entities(entitiesId, AcDb::kForRead);
        resbuf* links = nullptr;
        // A kind without an Entities xrecord, or whose xrecord cannot be read, adds nothing.
        if (entities.openStatus() != Acad::eOk || entities->rbChain(&links) != Acad::eOk) continue;
        for (const resbuf* link = links; link; link = link->rbnext) {
            AcDbObjectId id;
            // Only 330 groups that convert to a non-null id are listed, including ids of entities
            // already erased.
            if (link->restype == kIdGroup && acdbGetObjectId(id, link->resval.rlname) == Acad::eOk && !id.isNull())
                labelEntities.append(id);
        }
        acutRelRb(links);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CDimManager::ForgetDim(AcDbObjectId entity) {
    AcDbObjectId records;
    if (recordsOf(entity, false, records) != Acad::eOk) return Acad::eOk;
    // Only the records dictionary is erased; no linked entity is opened.
    AcDbObjectPointer<AcDbDictionary> dict(records, AcDb::kForWrite);
    return dict.openStatus() == Acad::eOk ? dict->erase() : dict.openStatus();
}

Acad::ErrorStatus CDimManager::DeleteDim(AcDbObjectId entity) {
    AcDbObjectId records;
    if (recordsOf(entity, false, records) != Acad::eOk) return Acad::eOk;
    Acad::ErrorStatus result = Acad::eOk;
    for (const CString& kind : sectionsOf(records)) {
        // Every kind is tried even after a failure, and the first failure is kept.
        const Acad::ErrorStatus es = deleteSection(entity, records, kind);
        if (result == Acad::eOk) result = es;
    }
    // On any failure the records dictionary stays, so the kinds that failed still list their
    // entities; the kinds deleted in full are already gone.
    if (result != Acad::eOk) return result;
    AcDbObjectPointer<AcDbDictionary> dict(records, AcDb::kForWrite);
    return dict.openStatus() == Acad::eOk ? dict->erase() : dict.openStatus();
}
