#pragma once
// Groups every object has: the head (type, handle, persistent reactors,
// extension dictionary, owner), extended data at the end, and chains of
// arbitrary groups (xrecords, extended data) as result buffers.

#include "DxfLoad.h"
#include "DxfOut.h"

#include "AcDbObjectId.h"
#include "XDataGroups.h"

#include <functional>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class AcRxClass;
struct resbuf;

namespace cadhost {

struct DxfObjectHead {
    unsigned long long handle = 0;
    AcDbObjectId owner;
    std::vector<AcDbObjectId> reactors;
    AcDbObjectId extensionDictionary;
};

// (0 type) (5 handle) reactors, extension dictionary, (330 owner).
void writeDxfObjectHead(const AcDbObject& object, const char* type, DxfOut& out, int handleCode = 5);
// The part of the head between handle and owner: reactors and extension dictionary.
void writeDxfObjectLinks(const AcDbObject& object, DxfOut& out);
// Reads the head groups from in's position on and stops at the first other
// group (a table's name, among them, is left to its reader).
DxfObjectHead readDxfObjectHead(DxfIn& in);
// Gives the new object the reactors of the head (the loader links the
// extension dictionary once the object is in the database).
void applyDxfObjectHead(AcDbObject& object, const DxfObjectHead& head);

// The objects of db of the class (or one derived from it), in handle order,
// erased ones left out.
std::vector<AcDbObjectId> dxfObjectsOfClass(AcDbDatabase* db, const AcRxClass* cls);

// The extended data groups of the object, from (1001 app) on.
void writeDxfXData(const AcDbObject& object, DxfOut& out);
// From the first group 1001 of the record to its end; null when there is none.
resbuf* readDxfXData(DxfIn& in);
// The same into xdata (emptied first), without a chain; onApplication is
// told each application's name as the file spells it and gives the name the
// data keeps, in UTF-8 (valid, without a null character).
using DxfApplicationNamer = std::function<std::string_view(std::string_view application)>;
void readDxfXData(DxfIn& in, XDataBuilder& xdata, const DxfApplicationNamer& onApplication);

// One group (a point with its y and z) as a new result buffer; null for a
// code no result buffer holds.
resbuf* readDxfGroup(DxfIn& in);

// A chain of groups: points write their three groups, references their handles.
void writeDxfChain(const resbuf* chain, DxfOut& out);
// The groups from in's position up to the end of the record, or up to the
// first group of stopCode.
resbuf* readDxfChain(DxfIn& in, int stopCode = -1);
// The same into groups (packed as the chain would be), without a chain.
void readDxfGroups(DxfIn& in, GroupPacker& groups, int stopCode = -1);
// One packed group: a point writes its three groups, a reference its handle.
void writeDxfGroup(const XDataGroup& group, DxfOut& out);
// The object a packed reference names.
AcDbObjectId dxfGroupId(const XDataGroup& group);

}  // namespace cadhost
