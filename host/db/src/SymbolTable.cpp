/*
 * Implements symbol tables and their records. Each table keeps its records' stubs in mRecords, in
 * the order added, finds them by name without regard to case, and adds a record only when its name
 * is valid and not used by a live record. A macro builds each typed table: it forwards the typed
 * add to the shared add and names the record class that add checks. The iterator walks mRecords by
 * index, stepping over entries with no object and, on request, erased ones. The record types hold
 * plain fields behind setters that need write access; each files its fields after the record name,
 * in a fixed order that reading repeats.
 */
#include <cwchar>

#include "AcDbBlockTableRecord.h"
#include "AcDbFiler.h"
#include "AcDbLine.h"
#include "AdsResBuf.h"
#include "DbInternal.h"

using cadhost::DbAccess;

CADHOST_RX_DEFINE(AcDbSymbolTableRecord, AcDbObject)
CADHOST_RX_DEFINE(AcDbSymbolTable, AcDbObject)
CADHOST_RX_DEFINE_CREATABLE(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, L"STYLE", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbRegAppTableRecord, AcDbSymbolTableRecord, L"APPID", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, L"DIMSTYLE", nullptr)
CADHOST_RX_DEFINE(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)
CADHOST_RX_DEFINE_CREATABLE(AcDbViewTableRecord, AcDbAbstractViewTableRecord, L"VIEW", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, L"VPORT", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbUCSTableRecord, AcDbSymbolTableRecord, L"UCS", nullptr)

#define CADHOST_SYMBOL_TABLE_IMPL(TABLE, RECORD)                                                       \
    CADHOST_RX_DEFINE_CREATABLE(TABLE, AcDbSymbolTable, nullptr, nullptr)                              \
    Acad::ErrorStatus TABLE::add(RECORD* record) { return AcDbSymbolTable::add(record); }               \
    Acad::ErrorStatus TABLE::add(AcDbObjectId& recordId, RECORD* record) {                             \
        return AcDbSymbolTable::add(recordId, record);                                                  \
    }                                                                                                   \
    AcRxClass* TABLE::recordClass() const { return RECORD::desc(); }

CADHOST_SYMBOL_TABLE_IMPL(AcDbLayerTable, AcDbLayerTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbLinetypeTable, AcDbLinetypeTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbTextStyleTable, AcDbTextStyleTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbBlockTable, AcDbBlockTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbRegAppTable, AcDbRegAppTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbDimStyleTable, AcDbDimStyleTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbViewTable, AcDbViewTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbUCSTable, AcDbUCSTableRecord)
CADHOST_SYMBOL_TABLE_IMPL(AcDbViewportTable, AcDbViewportTableRecord)

// --- records ---

namespace {
// "*Model_Space", "*Active" and anonymous blocks start with *.
bool validSymbolChar(wchar_t c, bool first) {
    // A star is allowed only as the first character, so "*Model_Space" passes while "A*B" fails.
    if (c == L'*' && first) return true;
    // Control characters below space, and each listed punctuation mark, are refused in any
    // position.
    return c >= 0x20 && !std::wcschr(L"<>/\\\":;?*|,=`", c);
}

bool validSymbolName(const ACHAR* name) {
    // Null and empty names are refused.
    if (!name || !*name) return false;
    for (const ACHAR* p = name; *p; ++p)
        if (!validSymbolChar(*p, p == name)) return false;
    return true;
}
}  // namespace

// Repairs rather than checks: each refused character becomes an underscore, so "A<B*" becomes
// "A_B_" while "*X" stays as it is. An empty input stays empty, and the name check still refuses
// it.
std::wstring cadhost::validSymbolName(std::wstring_view name) {
    std::wstring valid(name);
    for (size_t i = 0; i < valid.size(); ++i)
        if (!validSymbolChar(valid[i], i == 0)) valid[i] = L'_';
    return valid;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
    // Points into mName, so the pointer lasts only until the name changes or the record is
    // destroyed.
    name = mName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
    // acutNewString makes a copy that the caller owns.
    name = acutNewString(mName.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(std::wstring& name) const {
    name = mName;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
    if (!validSymbolName(name)) return Acad::eInvalidSymbolTableName;
    // A renamed record must stay unique in its table.
    if (auto* table = cadhost::peek<AcDbSymbolTable>(ownerId().stub())) {
        // Only runs when the owner is a symbol table that peek can reach; a record not yet in a
        // table is checked for duplicates later, by add.
        AcDbStub* other = DbAccess::findRecord(table, name, false);
        // Finding itself is no clash, so a record can be renamed to a different case of its own
        // name.
        if (other && other != objectId().stub()) return Acad::eDuplicateRecordName;
    }
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mName = name;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbObject::dwgOutFields(filer);
    // Returns the status of writing the name.
    return filer->writeString(mName);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    AcDbObject::dwgInFields(filer);
    return filer->readString(mName);
}

// --- tables ---

AcDbStub* AcDbSymbolTable::find(const ACHAR* name, bool includeErased) const {
    // A record without a name (a shape file a line type draws from) is found by no name.
    if (!name || !*name) return nullptr;
    for (AcDbStub* s : mRecords) {
        // A stub with no object is skipped by the test below.
        auto* rec = static_cast<AcDbSymbolTableRecord*>(s->object);
        // Erased records count only when includeErased is set.
        if (rec && (includeErased || !rec->isErased()) && cadhost::equalsNoCase(rec->name(), name)) return s;
    }
    return nullptr;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
    record = nullptr;
    // Erased records are found, and opened, only when openErasedRecord is set.
    AcDbStub* s = find(name, openErasedRecord);
    if (!s) return Acad::eKeyNotFound;
    return acdbOpenObject(record, AcDbObjectId(s), mode, openErasedRecord);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErasedRecord) const {
    AcDbStub* s = find(name, getErasedRecord);
    // On failure, recordId is built from a null stub.
    recordId = AcDbObjectId(s);
    return s ? Acad::eOk : Acad::eKeyNotFound;
}

bool AcDbSymbolTable::has(const ACHAR* name) const { return find(name, false) != nullptr; }

bool AcDbSymbolTable::has(AcDbObjectId id) const {
    // Membership is checked by stub; a record that is present but erased gives false.
    for (AcDbStub* s : mRecords)
        if (s == id.stub()) return !id.isErased();
    return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record) {
    // The checks run in this order, and the record is not touched until all of them pass.
    if (!record) return Acad::eNullObjectPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!database()) return Acad::eNoDatabase;
    if (record->database()) return Acad::eAlreadyInDb;
    // Each typed table names its record class, so, for example, a layer record cannot go into the
    // line type table.
    if (!record->isKindOf(recordClass())) return Acad::eWrongObjectType;
    // The name is checked again here, because a record may have been given its name before it was
    // added.
    if (!validSymbolName(record->name())) return Acad::eInvalidSymbolTableName;
    // Every paper layout has a block of its own: another "*Paper_Space"
    // takes the first free "*Paper_Space<n>".
    if (isKindOf(AcDbBlockTable::desc()) && cadhost::equalsNoCase(record->name(), ACDB_PAPER_SPACE) &&
        find(ACDB_PAPER_SPACE, false)) {
        // For a block table, a second "*Paper_Space" is renamed to the first free numbered name.
        std::wstring name;
        // Tries suffix 0, 1, 2, ...: if "*Paper_Space" and "*Paper_Space0" exist, the new block
        // becomes "*Paper_Space1".
        for (int n = 0; find((name = ACDB_PAPER_SPACE + std::to_wstring(n)).c_str(), false); ++n) {
        }
        // The rename goes through setName, so the new name is validated again.
        record->setName(name.c_str());
    }
    // Only live records count, so a name held only by an erased record can be used again.
    if (find(record->name(), false)) return Acad::eDuplicateRecordName;
    // The record joins the database first; the owner and the table's list are set only on success,
    // so a failed add leaves the table unchanged.
    Acad::ErrorStatus es = DbAccess::addObject(database(), record, 0, recordId);
    if (es != Acad::eOk) return es;
    // The owner is set before notifyAppended runs, so the record is already in the table when it
    // is announced.
    DbAccess::owner(record) = objectId().stub();
    mRecords.push_back(recordId.stub());
    DbAccess::notifyAppended(record);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    // The caller owns the new iterator; start puts it on the first or last record it accepts.
    iterator = new AcDbSymbolTableIterator(this);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

// The base table accepts any symbol table record.
AcRxClass* AcDbSymbolTable::recordClass() const { return AcDbSymbolTableRecord::desc(); }

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const { return AcDbObject::dwgOutFields(filer); }
Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer) { return AcDbObject::dwgInFields(filer); }

// --- iterator ---

void AcDbSymbolTableIterator::skip(bool forward, bool skipDeleted) {
    // Moves from mIndex in the given direction until it finds a record with an object (not erased,
    // when skipDeleted is set) or leaves the range, which done() then reports.
    const int n = static_cast<int>(mTable->mRecords.size());
    while (mIndex >= 0 && mIndex < n) {
        AcDbStub* s = mTable->mRecords[static_cast<size_t>(mIndex)];
        if (s->object && (!skipDeleted || !s->object->isErased())) return;
        mIndex += forward ? 1 : -1;
    }
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    // For an empty table the index is 0 or -1; both are out of range, so done() is true at once.
    mIndex = atBeginning ? 0 : static_cast<int>(mTable->mRecords.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const {
    return mIndex < 0 || mIndex >= static_cast<int>(mTable->mRecords.size());
}

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    // Once past either end, mIndex stays out of range and further steps do nothing.
    if (done()) return;
    mIndex += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
    if (done()) return Acad::eIteratorDone;
    id = AcDbObjectId(mTable->mRecords[static_cast<size_t>(mIndex)]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getRecordId(id); es != Acad::eOk) return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

// Goes to the record whatever its state, without skipping erased or empty entries; on failure the
// position does not change.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
    for (size_t i = 0; i < mTable->mRecords.size(); ++i) {
        if (mTable->mRecords[i] == id.stub()) {
            mIndex = static_cast<int>(i);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

// --- layer ---

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
    // Status-returning setters report eNotOpenForWrite, while the void ones below just leave the
    // field unchanged when the record is not open for write.
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mFrozen = frozen;
    return Acad::eOk;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
    if (assertWriteEnabled()) mOff = off;
}

void AcDbLayerTableRecord::setIsLocked(bool locked) {
    if (assertWriteEnabled()) mLocked = locked;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mPlottable = plottable;
    return Acad::eOk;
}

void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
    if (assertWriteEnabled()) mColor = color;
}

void AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
    if (assertWriteEnabled()) mLinetype = id.stub();
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mLineWeight = weight;
    return Acad::eOk;
}

namespace {
void writeColor(AcDbDwgFiler* f, const AcCmColor& c) {
    // Writes the method, red, green, blue and index every time; readColor picks which of them to
    // use from the method.
    f->writeUInt8(static_cast<Adesk::UInt8>(c.colorMethod()));
    f->writeUInt8(c.red());
    f->writeUInt8(c.green());
    f->writeUInt8(c.blue());
    f->writeUInt16(c.colorIndex());
}

void readColor(AcDbDwgFiler* f, AcCmColor& c) {
    Adesk::UInt8 method = 0, r = 0, g = 0, b = 0;
    Adesk::UInt16 index = 0;
    f->readUInt8(&method);
    f->readUInt8(&r);
    f->readUInt8(&g);
    f->readUInt8(&b);
    f->readUInt16(&index);
    // Only the by-color method restores RGB; any other method keeps just the index, and the filed
    // RGB bytes are ignored.
    if (method == AcDb::kByColor) c.setRGB(r, g, b);
    else c.setColorIndex(index);
}
}  // namespace

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    writeColor(f, mColor);
    // The line type is filed as a hard pointer id and read back into a stub.
    f->writeHardPointerId(AcDbObjectId(mLinetype));
    // The line weight is filed as a signed 16-bit value and cast back when read.
    f->writeInt16(static_cast<Adesk::Int16>(mLineWeight));
    f->writeBool(mFrozen);
    f->writeBool(mOff);
    f->writeBool(mLocked);
    f->writeBool(mPlottable);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    readColor(f, mColor);
    AcDbObjectId lt;
    f->readHardPointerId(&lt);
    mLinetype = lt.stub();
    Adesk::Int16 lw = 0;
    f->readInt16(&lw);
    mLineWeight = static_cast<AcDb::LineWeight>(lw);
    f->readBool(&mFrozen);
    f->readBool(&mOff);
    f->readBool(&mLocked);
    f->readBool(&mPlottable);
    return f->filerStatus();
}

// --- line type ---

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Null text is stored as an empty string.
    mComments = text ? text : L"";
    return Acad::eOk;
}

void AcDbLinetypeTableRecord::setPatternLength(double length) {
    if (assertWriteEnabled()) mPatternLength = length;
}

void AcDbLinetypeTableRecord::setNumDashes(int count) {
    // Negative counts are ignored; growing appends default dashes, and shrinking drops them from
    // the end.
    if (count >= 0 && assertWriteEnabled()) mDashes.resize(static_cast<size_t>(count));
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
    const Dash* dash = dashAt(index);
    // An index that dashAt cannot resolve reads as 0.0.
    return dash ? dash->length : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
    if (index < 0 || index >= numDashes()) return Acad::eInvalidIndex;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mDashes[static_cast<size_t>(index)].length = length;
    return Acad::eOk;
}

AcDbLinetypeTableRecord::Dash* AcDbLinetypeTableRecord::dashToSet(int index) {
    // Returns null both for a bad index and when the record is not open for write.
    if (index < 0 || index >= numDashes() || !assertWriteEnabled()) return nullptr;
    return &mDashes[static_cast<size_t>(index)];
}

// Each getter returns NONE when the dash is missing, so shapeScaleAt on a missing dash gives 1.0;
// each setter does nothing for a bad index or without write access.
#define CADHOST_DASH_FIELD(GET, SET, TYPE, PARAM, MEMBER, NONE)   \
    TYPE AcDbLinetypeTableRecord::GET(int index) const {          \
        const Dash* dash = dashAt(index);                         \
        return dash ? dash->MEMBER : NONE;                        \
    }                                                             \
    void AcDbLinetypeTableRecord::SET(int index, PARAM value) {   \
        if (Dash* dash = dashToSet(index)) dash->MEMBER = value;  \
    }

CADHOST_DASH_FIELD(shapeStyleAt, setShapeStyleAt, AcDbObjectId, AcDbObjectId, style, AcDbObjectId())
CADHOST_DASH_FIELD(shapeNumberAt, setShapeNumberAt, int, int, shapeNumber, 0)
CADHOST_DASH_FIELD(shapeOffsetAt, setShapeOffsetAt, AcGeVector2d, const AcGeVector2d&, offset, AcGeVector2d())
CADHOST_DASH_FIELD(shapeScaleAt, setShapeScaleAt, double, double, scale, 1.0)
CADHOST_DASH_FIELD(shapeRotationAt, setShapeRotationAt, double, double, rotation, 0.0)
CADHOST_DASH_FIELD(shapeIsUcsOrientedAt, setShapeIsUcsOrientedAt, bool, bool, ucsOriented, false)
CADHOST_DASH_FIELD(shapeIsUprightAt, setShapeIsUprightAt, bool, bool, upright, false)
#undef CADHOST_DASH_FIELD

Acad::ErrorStatus AcDbLinetypeTableRecord::textAt(int index, const ACHAR*& text) const {
    const Dash* dash = dashAt(index);
    if (!dash) return Acad::eInvalidIndex;
    text = dash->text.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setTextAt(int index, const ACHAR* text) {
    // The index is checked first, so a null from dashToSet below can only mean the record is not
    // open for write.
    if (index < 0 || index >= numDashes()) return Acad::eInvalidIndex;
    Dash* dash = dashToSet(index);
    if (!dash) return Acad::eNotOpenForWrite;
    dash->text = text ? text : L"";
    return Acad::eOk;
}

void AcDbLinetypeTableRecord::setIsScaledToFit(bool scaled) {
    if (assertWriteEnabled()) mScaledToFit = scaled;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writeString(mComments);
    f->writeDouble(mPatternLength);
    f->writeBool(mScaledToFit);
    // The dash count comes first, then each dash's fields in a fixed order that dwgInFields
    // repeats.
    f->writeUInt32(static_cast<Adesk::UInt32>(mDashes.size()));
    for (const Dash& d : mDashes) {
        f->writeDouble(d.length);
        f->writeHardPointerId(d.style);
        f->writeInt32(d.shapeNumber);
        f->writeDouble(d.offset.x);
        f->writeDouble(d.offset.y);
        f->writeDouble(d.scale);
        f->writeDouble(d.rotation);
        f->writeBool(d.ucsOriented);
        f->writeBool(d.upright);
        f->writeString(d.text);
    }
    return f->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readString(mComments);
    f->readDouble(&mPatternLength);
    f->readBool(&mScaledToFit);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    mDashes.clear();
    // Reading stops at the first filer error; dashes read so far are kept, and that status is
    // returned.
    for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        Dash& d = mDashes.emplace_back();
        f->readDouble(&d.length);
        f->readHardPointerId(&d.style);
        Adesk::Int32 shape = 0;
        f->readInt32(&shape);
        // Read through an Int32 local to match the writeInt32 above, then assigned.
        d.shapeNumber = shape;
        f->readDouble(&d.offset.x);
        f->readDouble(&d.offset.y);
        f->readDouble(&d.scale);
        f->readDouble(&d.rotation);
        f->readBool(&d.ucsOriented);
        f->readBool(&d.upright);
        f->readString(d.text);
    }
    return f->filerStatus();
}

// --- text style ---

#define CADHOST_SETTER(CLASS, NAME, TYPE, MEMBER)               \
    Acad::ErrorStatus CLASS::NAME(TYPE v) {                     \
        if (!assertWriteEnabled()) return Acad::eNotOpenForWrite; \
        MEMBER = v;                                             \
        return Acad::eOk;                                       \
    }

// Setters made by this macro store the value unchecked, and fail with eNotOpenForWrite when the
// record is not open for write.
CADHOST_SETTER(AcDbTextStyleTableRecord, setTextSize, double, mTextSize)
CADHOST_SETTER(AcDbTextStyleTableRecord, setPriorSize, double, mPriorSize)
CADHOST_SETTER(AcDbTextStyleTableRecord, setObliquingAngle, double, mOblique)

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double factor) {
    // A zero or negative width factor is refused before the write check.
    if (factor <= 0.0) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mXScale = factor;
    return Acad::eOk;
}

void AcDbTextStyleTableRecord::setFlagBits(Adesk::UInt8 bits) {
    if (assertWriteEnabled()) mFlagBits = bits;
}
void AcDbTextStyleTableRecord::setIsShapeFile(bool shape) {
    if (assertWriteEnabled()) mShapeFile = shape;
}
void AcDbTextStyleTableRecord::setIsVertical(bool vertical) {
    if (assertWriteEnabled()) mVertical = vertical;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // A null name is stored as empty, and the big font name below is treated the same way.
    mFileName = name ? name : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mBigFontFileName = name ? name : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writeString(mFileName);
    f->writeString(mBigFontFileName);
    f->writeDouble(mTextSize);
    f->writeDouble(mPriorSize);
    f->writeDouble(mXScale);
    f->writeDouble(mOblique);
    f->writeUInt8(mFlagBits);
    f->writeBool(mShapeFile);
    f->writeBool(mVertical);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readString(mFileName);
    f->readString(mBigFontFileName);
    f->readDouble(&mTextSize);
    f->readDouble(&mPriorSize);
    f->readDouble(&mXScale);
    f->readDouble(&mOblique);
    f->readUInt8(&mFlagBits);
    f->readBool(&mShapeFile);
    f->readBool(&mVertical);
    return f->filerStatus();
}

// --- dimension style ---

CADHOST_SETTER(AcDbDimStyleTableRecord, setDimscale, double, mDimscale)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtxt, double, mDimtxt)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimasz, double, mDimasz)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimexo, double, mDimexo)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimexe, double, mDimexe)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimgap, double, mDimgap)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimdec, int, mDimdec)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtad, int, mDimtad)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimdli, double, mDimdli)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtih, bool, mDimtih)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtoh, bool, mDimtoh)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtdec, int, mDimtdec)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtix, bool, mDimtix)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimtofl, bool, mDimtofl)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimclrd, const AcCmColor&, mDimclrd)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimclre, const AcCmColor&, mDimclre)
CADHOST_SETTER(AcDbDimStyleTableRecord, setDimclrt, const AcCmColor&, mDimclrt)

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimtxsty(AcDbObjectId styleId) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mDimtxsty = styleId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimblk(AcDbObjectId blockId) {
    // Passes when the id is null, or when its stub has no object; only an existing object that is
    // not a block record is refused.
    if (AcDbObject* o = blockId.isNull() ? nullptr : blockId.stub()->object; o && !AcDbBlockTableRecord::cast(o))
        return Acad::eWrongObjectType;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mDimblk = blockId.stub();
    return Acad::eOk;
}

namespace {
// Name of the arrow block that setDimblk(const ACHAR*) creates when it is missing.
constexpr const ACHAR* kObliqueArrow = L"_OBLIQUE";

// The oblique tick as the host draws it: one line across the arrow's point,
// at 45 degrees, one arrow size long in each axis.
AcDbObjectId addObliqueArrow(AcDbBlockTable* blocks) {
    auto* block = new AcDbBlockTableRecord;
    // The leading underscore is a valid first character for validSymbolName.
    block->setName(kObliqueArrow);
    AcDbObjectId id;
    // If the table refuses the block, it was never added, so it is deleted and a null id is
    // returned.
    if (blocks->add(id, block) != Acad::eOk) {
        delete block;
        return AcDbObjectId();
    }
    auto* tick = new AcDbLine(AcGePoint3d(-0.5, -0.5, 0), AcGePoint3d(0.5, 0.5, 0));
    tick->setDatabaseDefaults(blocks->database());
    tick->setLayer(blocks->database()->layerZero());
    // Color index 0 is ByBlock, so the tick takes its color from whatever inserts the block.
    tick->setColorIndex(0);
    // If appending fails, the block does not own the line, so it is deleted here.
    if (block->appendAcDbEntity(tick) == Acad::eOk) tick->close();
    else delete tick;
    // The block is closed in both cases, and its id was already assigned by add.
    block->close();
    return id;
}
}  // namespace

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimblk(const ACHAR* name) {
    // Null, empty or "." clears the arrow block by storing a null id.
    if (!name || !*name || std::wcscmp(name, L".") == 0) return setDimblk(AcDbObjectId());
    AcDbDatabase* db = database();
    if (!db) return Acad::eNoDatabase;
    // Write access is checked before the block table is opened.
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbBlockTable* blocks = nullptr;
    if (const Acad::ErrorStatus es = db->getBlockTable(blocks, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbObjectId block;
    // An unknown name fails, except "_OBLIQUE" in any case, which is created when the block table
    // can be upgraded to write.
    if (blocks->getAt(name, block) != Acad::eOk && cadhost::equalsNoCase(name, kObliqueArrow) &&
        blocks->upgradeOpen() == Acad::eOk)
        block = addObliqueArrow(blocks);
    // The table is closed before setDimblk(id), which then checks the block's type.
    blocks->close();
    // A failed creation also gives a null id, so it too ends as eKeyNotFound.
    if (block.isNull()) return Acad::eKeyNotFound;
    return setDimblk(block);
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    // Seven doubles in a fixed order; dwgInFields reads them back through pointers in the same
    // order.
    for (double v : {mDimscale, mDimtxt, mDimasz, mDimexo, mDimexe, mDimgap, mDimdli}) f->writeDouble(v);
    f->writeInt32(mDimdec);
    f->writeInt32(mDimtad);
    f->writeInt32(mDimtdec);
    // The four flags follow the three integers, in the order dwgInFields reads them.
    for (bool v : {mDimtih, mDimtoh, mDimtix, mDimtofl}) f->writeBool(v);
    f->writeHardPointerId(AcDbObjectId(mDimblk));
    f->writeHardPointerId(AcDbObjectId(mDimtxsty));
    writeColor(f, mDimclrd);
    writeColor(f, mDimclre);
    writeColor(f, mDimclrt);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    for (double* v : {&mDimscale, &mDimtxt, &mDimasz, &mDimexo, &mDimexe, &mDimgap, &mDimdli}) f->readDouble(v);
    Adesk::Int32 dec = 0, tad = 0, tdec = 0;
    f->readInt32(&dec);
    f->readInt32(&tad);
    f->readInt32(&tdec);
    // The integers are read through Int32 locals to match the writes, then assigned.
    mDimdec = dec;
    mDimtad = tad;
    mDimtdec = tdec;
    for (bool* v : {&mDimtih, &mDimtoh, &mDimtix, &mDimtofl}) f->readBool(v);
    AcDbObjectId block, style;
    f->readHardPointerId(&block);
    mDimblk = block.stub();
    f->readHardPointerId(&style);
    mDimtxsty = style.stub();
    readColor(f, mDimclrd);
    readColor(f, mDimclre);
    readColor(f, mDimclrt);
    return f->filerStatus();
}

// --- views, viewports, UCSs ---

#define CADHOST_VOID_SETTER(CLASS, NAME, TYPE, MEMBER) \
    void CLASS::NAME(TYPE v) {                         \
        if (assertWriteEnabled()) MEMBER = v;          \
    }

// These setters return nothing and ignore the value when the record is not open for write.
CADHOST_VOID_SETTER(AcDbAbstractViewTableRecord, setCenterPoint, const AcGePoint2d&, mCenter)
CADHOST_VOID_SETTER(AcDbAbstractViewTableRecord, setHeight, double, mHeight)
CADHOST_VOID_SETTER(AcDbAbstractViewTableRecord, setWidth, double, mWidth)
CADHOST_VOID_SETTER(AcDbAbstractViewTableRecord, setTarget, const AcGePoint3d&, mTarget)
CADHOST_VOID_SETTER(AcDbAbstractViewTableRecord, setViewDirection, const AcGeVector3d&, mDirection)
CADHOST_VOID_SETTER(AcDbAbstractViewTableRecord, setViewTwist, double, mTwist)
CADHOST_VOID_SETTER(AcDbUCSTableRecord, setOrigin, const AcGePoint3d&, mOrigin)
CADHOST_VOID_SETTER(AcDbUCSTableRecord, setXAxis, const AcGeVector3d&, mXAxis)
CADHOST_VOID_SETTER(AcDbUCSTableRecord, setYAxis, const AcGeVector3d&, mYAxis)

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    // The center is a 2D point; the target and direction that follow are 3D.
    f->writePoint2d(mCenter);
    f->writeDouble(mHeight);
    f->writeDouble(mWidth);
    f->writePoint3d(mTarget);
    f->writeVector3d(mDirection);
    f->writeDouble(mTwist);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readPoint2d(&mCenter);
    f->readDouble(&mHeight);
    f->readDouble(&mWidth);
    f->readPoint3d(&mTarget);
    f->readVector3d(&mDirection);
    f->readDouble(&mTwist);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    // Origin, then X axis, then Y axis; dwgInFields reads them in the same order.
    f->writePoint3d(mOrigin);
    f->writeVector3d(mXAxis);
    f->writeVector3d(mYAxis);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbUCSTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readPoint3d(&mOrigin);
    f->readVector3d(&mXAxis);
    f->readVector3d(&mYAxis);
    return f->filerStatus();
}
