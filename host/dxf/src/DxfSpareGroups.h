#pragma once
// Groups of a record that no field of its kind takes: what the host's model
// has no place for (a point's angle, a multi-line text's line spacing, the
// columns of a block reference, a dimension style's variables, an entity's
// transparency ...). They stay with the object, whatever is done to it, and
// are written back at the end of the subclass section they came in, in the
// order read. The entries of a database go with it, and when it is read again.

#include "DxfLoad.h"

#include "AcDbObjectId.h"

#include <string>
#include <unordered_map>
#include <vector>

class AcDbDatabase;

namespace cadhost {

// Called by the reader once the object read with load (a record of the
// type) is in the database: the groups join those the object has.
void keepDxfSpareGroups(DxfLoad& load, AcDbObjectId id, std::string_view type);

// The value of the first of id's spare groups that is group (in its table,
// section and code, with its value), now value: what the reader learns of a
// group once the whole file is read.
void setDxfSpareGroupValue(AcDbDatabase* db, AcDbObjectId id, const DxfSpareGroup& group, std::string value);

// What stands for the groups of a block's BLOCK record, which the writer
// writes itself (its spare groups are the block table record's). Section
// kDxfBlockBeginAfter holds what the record gives beyond the groups the
// writer writes (a description, its extended data), written after them in
// their order; section kDxfBlockBeginInPlace holds the file's value of a
// group the writer writes where it would write another (an external
// reference's flags and path, a layer other than 0), written in its place.
const void* dxfBlockBeginGroups();
enum DxfBlockBeginSection { kDxfBlockBeginAfter = 0, kDxfBlockBeginInPlace = 1 };
// The flags of a BLOCK record that the writer works out from the block (1
// anonymous, 2 with attribute definitions); the file's others are kept.
constexpr long long kDxfBlockFlagsWorkedOut = 1 | 2;

// The value of the first of spare's groups of the table, section and code;
// null when there is none.
const std::string* dxfSpareGroupValue(const std::vector<DxfSpareGroup>& spare, const void* table, int section, int code);

// The spare groups of each object of db that has any; null when none has.
using DxfSpareGroupMap = std::unordered_map<AcDbStub*, std::vector<DxfSpareGroup>>;
const DxfSpareGroupMap* dxfSpareGroups(AcDbDatabase* db);

}  // namespace cadhost
