#pragma once
// One object's record as a save writes it. The saved file and the LISP view
// of an entity (entget, selection filters) both come from here, so that LISP
// sees what another program reads: a dimension as a DIMENSION with its block
// and style, an entity kept as read with its own groups.

#include "DxfOut.h"
#include "DxfRawGroups.h"

#include <functional>
#include <string>

class AcDbObject;

namespace cadhost {

class DxfKind;

// What follows a record's extended data when it was kept as read: the records
// it keeps after its own groups (a mesh's vertices, its SEQEND).
struct DxfRecordRest {
    const DxfRawGroups* kept = nullptr;
    bool laterForm = false;  // an old file's record, written in the later form
};

// What of the groups the object keeps as read a save writes: a reference to
// an object the file does not hold (it belongs to nothing saved, or the file
// gave none of its handle) is left out, said.
std::function<bool(const DxfRawGroups::Group&)> dxfKeptGroupFilter(const AcDbObject& object, DxfOut& out);

// The record from its (0 type) up to its extended data: the head (handle,
// reactors, extension dictionary, owner), an entity's common groups (67 when
// paperSpace), then the groups of its class: its kind's (kind, as dxfKindOf
// gives it), those kept as read, or its own filer's.
DxfRecordRest writeDxfRecord(const AcDbObject& object, const DxfKind* kind, bool paperSpace, DxfOut& out);
// The records a kept record holds after its extended data; nothing for others.
void writeDxfRecordRest(const AcDbObject& object, const DxfRecordRest& rest, DxfOut& out);

}  // namespace cadhost
