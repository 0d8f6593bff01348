#include <cwchar>

#include "AcDbEntityList.h"
#include "AcDbFiler.h"
#include "AcDbLayout.h"
#include "AcutWildcard.h"
#include "DbInternal.h"

namespace {
// Collects what an object writes into a resbuf chain.
class ChainDxfFiler : public AcDbDxfFiler {
public:
    explicit ChainDxfFiler(AcDbDatabase* db) : mDb(db) {}
    ~ChainDxfFiler() override { acutRelRb(mHead); }

    Acad::ErrorStatus filerStatus() const override { return mStatus; }
    void setError(Acad::ErrorStatus es, const ACHAR*) override { mStatus = es; }
    void resetFilerStatus() override { mStatus = Acad::eOk; }
    AcDbDatabase* database() const override { return mDb; }
    Acad::ErrorStatus readResBuf(resbuf*) override { return Acad::eEndOfFile; }
    Acad::ErrorStatus rewindFiler() override { return Acad::eOk; }
    Acad::ErrorStatus pushBackItem() override { return Acad::eOk; }
    bool atEOF() override { return true; }

    Acad::ErrorStatus writeResBuf(const resbuf& rb) override {
        resbuf single = rb;
        single.rbnext = nullptr;
        append(acutDupRb(&single));
        return mStatus;
    }

    void append(resbuf* rb) {
        if (!rb) return;
        (mTail ? mTail->rbnext : mHead) = rb;
        mTail = cadhost::lastRb(rb);
    }
    void name(int code, AcDbObjectId id) { writeObjectId(code, id); }
    resbuf* release() {
        resbuf* head = mHead;
        mHead = mTail = nullptr;
        return head;
    }

private:
    AcDbDatabase* mDb;
    Acad::ErrorStatus mStatus = Acad::eOk;
    resbuf* mHead = nullptr;
    resbuf* mTail = nullptr;
};

void entityGroups(ChainDxfFiler& f, const AcDbEntity* e) {
    AcDbDatabase* db = e->database();
    f.writeString(AcDb::kDxfSubclass, L"AcDbEntity");
    const bool paper = db && e->ownerId() == db->paperSpaceId();
    if (paper) f.writeInt16(67, 1);
    if (auto* btr = AcDbBlockTableRecord::cast(cadhost::peek<AcDbObject>(e->ownerId().stub()))) {
        auto* layout = AcDbLayout::cast(cadhost::peek<AcDbObject>(btr->getLayoutId().stub()));
        if (layout) f.writeString(410, layout->layoutName());
    }
    f.writeString(8, e->layer());
    if (db && e->linetypeId() != db->byLayerLinetype()) f.writeString(6, e->linetype());
    if (!e->color().isByLayer()) f.writeInt16(62, static_cast<Adesk::Int16>(e->colorIndex()));
    if (e->lineWeight() != AcDb::kLnWtByLayer) f.writeInt16(370, static_cast<Adesk::Int16>(e->lineWeight()));
    if (e->linetypeScale() != 1.0) f.writeDouble(48, e->linetypeScale());
    if (e->visibility() == AcDb::kInvisible) f.writeInt16(60, 1);
}

cadhost::ClassGroupsWriter gClassGroups = nullptr;

AcDbObject* liveObject(const ads_name entity) {
    AcDbObjectId id;
    acdbGetObjectId(id, entity);
    AcDbObject* o = id.isNull() ? nullptr : id.stub()->object;
    return o && !o->isErased() ? o : nullptr;
}
}  // namespace

void cadhost::setClassGroupsWriter(ClassGroupsWriter writer) { gClassGroups = writer; }

int acdbRegApp(const ACHAR* appName) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || !appName || !*appName) return RTERROR;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    int result = RTERROR;
    if (!table->has(appName)) {
        auto* rec = new AcDbRegAppTableRecord;
        if (rec->setName(appName) == Acad::eOk && table->add(rec) == Acad::eOk) result = RTNORM;
        rec->close();
    }
    table->close();
    return result;
}

resbuf* acdbEntGet(const ads_name entity) {
    AcDbObject* o = liveObject(entity);
    if (!o) return nullptr;
    ChainDxfFiler f(o->database());
    f.name(-1, o->objectId());
    f.writeString(0, cadhost::rxTypeName(o->isA()));
    ACHAR handle[17];
    o->handle().getIntoAsciiBuffer(handle);
    f.writeString(5, handle);
    const AcDbObjectIdArray reactors = o->persistentReactorIds();
    if (!reactors.isEmpty()) {
        f.writeString(102, L"{ACAD_REACTORS");
        for (const AcDbObjectId& r : reactors) f.name(330, r);
        f.writeString(102, L"}");
    }
    if (!o->extensionDictionary().isNull()) {
        f.writeString(102, L"{ACAD_XDICTIONARY");
        f.name(360, o->extensionDictionary());
        f.writeString(102, L"}");
    }
    f.name(330, o->ownerId());
    if (auto* e = AcDbEntity::cast(o)) entityGroups(f, e);
    if (gClassGroups) gClassGroups(*o, f);
    else o->dxfOutFields(&f);
    return f.release();
}

resbuf* acdbEntGetX(const ads_name entity, const resbuf* apps) {
    resbuf* list = acdbEntGet(entity);
    AcDbObject* o = list ? liveObject(entity) : nullptr;
    if (!o) return list;
    resbuf* xdata = o->xData();
    resbuf* kept = nullptr;
    resbuf** tail = &kept;
    bool keep = false;
    for (resbuf* rb = xdata; rb;) {
        resbuf* next = rb->rbnext;
        rb->rbnext = nullptr;
        if (rb->restype == AcDb::kDxfRegAppName) {
            keep = false;
            for (const resbuf* a = apps; a && !keep; a = a->rbnext)
                keep = a->restype == RTSTR && cadhost::wcMatchNoCase(rb->resval.rstring, a->resval.rstring);
        }
        if (keep) {
            *tail = rb;
            tail = &rb->rbnext;
        } else {
            acutRelRb(rb);
        }
        rb = next;
    }
    if (kept) {
        resbuf* marker = acutNewRb(-3);
        marker->rbnext = kept;
        cadhost::lastRb(list)->rbnext = marker;
    }
    return list;
}
