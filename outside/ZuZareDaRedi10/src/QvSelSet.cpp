#include "QvSelSet.h"

#include <string>
#include <vector>

#include "AcDb.h"
#include "AcutWildcard.h"
#include "AdsResBuf.h"

namespace {

using Patterns = std::vector<cadhost::Wildcard>;

// The conditions of a filter: each list holds the patterns of one group,
// any of which may match; every non-empty list must be met.
struct Conditions {
    Patterns types, layers, apps;
};

Conditions readFilter(const resbuf* filter) {
    Conditions c;
    for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
        Patterns* group = rb->restype == 0      ? &c.types
                          : rb->restype == 8    ? &c.layers
                          : rb->restype == 1001 ? &c.apps
                                                : nullptr;
        if (group) group->emplace_back(rb->resval.rstring ? rb->resval.rstring : L"", cadhost::Wildcard::kNoCase);
    }
    return c;
}

bool anyMatch(const ACHAR* name, const Patterns& patterns) {
    for (const auto& p : patterns)
        if (p.matches(name ? name : L"")) return true;
    return false;
}

bool hasApp(const AcDbEntity* entity, const Patterns& patterns) {
    resbuf* xdata = entity->xData();
    bool found = false;
    for (resbuf* rb = xdata; rb && !found; rb = rb->rbnext)
        if (rb->restype == 1001) found = anyMatch(rb->resval.rstring, patterns);
    acutRelRb(xdata);
    return found;
}

bool accepts(const AcDbEntity* entity, const Conditions& c) {
    if (!c.types.empty() && !anyMatch(entity->isA()->dxfName(), c.types)) return false;
    if (!c.layers.empty() && !anyMatch(entity->layer(), c.layers)) return false;
    return c.apps.empty() || hasApp(entity, c.apps);
}

}  // namespace

int CQvSelSet::allSelect(const resbuf* filter) {
    mIds.removeAll();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return 1;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 1;
    const Conditions conditions = readFilter(filter);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (accepts(entity, conditions)) mIds.append(entity->objectId());
            entity->close();
        }
        delete it;
    }
    space->close();
    return mIds.length() > 0 ? 0 : 1;
}

void CQvSelSet::asArray(AcDbObjectIdArray& ids) const { ids.append(mIds); }
