/*
 * Gives ADS-style entity access: registering an application name, building an entity's list headed
 * by a -1 entity-name node, and adding its xdata filtered by application patterns behind a -3
 * marker. The list body comes from a writer installed through setEntityListWriter.
 */
#include <cwchar>

#include "AcDbEntityList.h"
#include "AcutWildcard.h"
#include "DbInternal.h"

namespace {
cadhost::EntityListWriter gEntityList = nullptr;

// Null for a null id, an object not loaded, or an erased object.
AcDbObject* liveObject(const ads_name entity) {
    AcDbObjectId id;
    acdbGetObjectId(id, entity);
    AcDbObject* o = id.isNull() ? nullptr : id.stub()->object;
    return o && !o->isErased() ? o : nullptr;
}
}  // namespace

void cadhost::setEntityListWriter(EntityListWriter writer) { gEntityList = writer; }

int acdbRegApp(const ACHAR* appName) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // RTERROR is returned when there is no working database or the name is empty. It is also
    // returned when the table cannot be opened for write or the name is already registered.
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
    resbuf* list = acutNewRb(-1);
    acdbGetAdsName(list->resval.rlname, o->objectId());
    // Without an installed writer, the list holds only the -1 node.
    if (gEntityList) list->rbnext = gEntityList(*o);
    return list;
}

resbuf* acdbEntGetX(const ads_name entity, const resbuf* apps) {
    resbuf* list = acdbEntGet(entity);
    AcDbObject* o = list ? liveObject(entity) : nullptr;
    if (!o) return list;
    resbuf* xdata = o->xData();
    resbuf* kept = nullptr;
    resbuf** tail = &kept;
    bool keep = false;
    // Each node is detached before it is either kept or released. The keep flag is decided afresh
    // at every application-name node, by matching it case-insensitively against the RTSTR patterns
    // in apps. Data nodes share their application's fate, and a null apps list keeps nothing.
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
    // The -3 marker and the kept xdata are appended only when something matched.
    if (kept) {
        resbuf* marker = acutNewRb(-3);
        marker->rbnext = kept;
        cadhost::lastRb(list)->rbnext = marker;
    }
    return list;
}
