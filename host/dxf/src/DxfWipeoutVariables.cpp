/*
 * Keeps the ACAD_WIPEOUT_VARS entry of the named objects dictionary, whose group 70 tells whether
 * wipeout frames show. Before a save, dxfWipeoutVariablesLacking tells whether wipeouts exist
 * without the entry, and updateDxfWipeoutVariables writes or refreshes it from the wipeouts. After
 * a load, applyDxfWipeoutVariables hides every wipeout's frame when the entry's 70 is 0.
 */
#include "DxfWipeoutVariables.h"

#include "DxfCommon.h"
#include "DxfKept.h"
#include "DxfTagReader.h"

#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbWipeout.h"

#include <string>
#include <vector>

namespace cadhost {

namespace {

constexpr const ACHAR* kKey = L"ACAD_WIPEOUT_VARS";

// The object is kept as the host keeps objects of classes it does not know.
void fill(DxfKeptObject& vars, bool frames) {
    vars.info = *dxfHostClass("WIPEOUTVARIABLES");
    // Emptied first, so refreshing an entry replaces its 100 and 70 groups rather than adding a
    // second pair.
    vars.groups = DxfRawGroups();
    vars.groups.add(100, "AcDbWipeoutVariables");
    vars.groups.add(70, frames ? "1" : "0");
}

}  // namespace

bool dxfWipeoutVariablesLacking(AcDbDatabase* db, const std::vector<AcDbObjectId>& wipeouts) {
    if (wipeouts.empty()) return false;
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return false;
    const bool lacking = !nod->has(kKey);
    nod->close();
    return lacking;
}

bool updateDxfWipeoutVariables(AcDbDatabase* db, const std::vector<AcDbObjectId>& wipeouts) {
    if (wipeouts.empty()) return true;
    // True once any wipeout that opens shows its frame. With three wipeouts and one frame shown,
    // 70 is written "1". Wipeouts that fail to open are not counted.
    bool frames = false;
    for (const AcDbObjectId& id : wipeouts) {
        AcDbWipeout* wipeout = nullptr;
        if (acdbOpenObject(wipeout, id, AcDb::kForRead) != Acad::eOk) continue;
        frames = frames || wipeout->isFrameVisible();
        wipeout->close();
    }
    AcDbDictionary* nod = nullptr;
    // No dictionary to hold it: the file holds none either.
    if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) return true;
    AcDbObject* entry = nullptr;
    bool made = true;
    if (nod->getAt(kKey, entry, AcDb::kForWrite) == Acad::eOk) {
        // An entry of another class under the key is left unchanged, and the call still returns
        // true.
        if (auto* vars = DxfKeptObject::cast(entry)) fill(*vars, frames);
        entry->close();
    } else {
        auto* vars = new DxfKeptObject;
        fill(*vars, frames);
        AcDbObjectId id;
        made = nod->setAt(kKey, vars, id) == Acad::eOk;
        // Once setAt succeeds, the dictionary owns the object and it is only closed; on failure it
        // was never added and is deleted.
        if (made) vars->close();
        else delete vars;
    }
    nod->close();
    return made;
}

void applyDxfWipeoutVariables(AcDbDatabase* db) {
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return;
    AcDbObject* entry = nullptr;
    const bool found = nod->getAt(kKey, entry, AcDb::kForRead) == Acad::eOk;
    nod->close();
    if (!found) return;
    bool hidden = false;
    if (const auto* vars = DxfKeptObject::cast(entry)) {
        for (const DxfRawGroups::Group& group : vars->groups.groups()) {
            long long frames = 1;
            // The last 70 that parses decides. "0" hides frames, any other number shows them, and
            // a value that fails to parse changes nothing.
            if (group.code == 70 && parseDxfInt(group.value, frames)) hidden = frames == 0;
        }
    }
    entry->close();
    // Frames are only ever hidden here. With no entry, or a 70 other than 0, the wipeouts stay as
    // they were read.
    if (!hidden) return;
    for (const AcDbObjectId& id : dxfObjectsOfClass(db, AcDbWipeout::desc())) {
        AcDbWipeout* wipeout = nullptr;
        if (acdbOpenObject(wipeout, id, AcDb::kForWrite) != Acad::eOk) continue;
        wipeout->setFrameVisible(false);
        wipeout->close();
    }
}

}  // namespace cadhost
