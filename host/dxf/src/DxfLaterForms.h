#pragma once
// Records of R12 and older files that the host keeps as read (faces, traces,
// shapes, meshes with their vertices, dimensions of kinds it has no class
// for, and the splines, ellipses, hatches ... some writers put in such files
// or give without markers in any version) carry no subclass markers, and a
// mesh's vertices no owner. Readers of
// the later form the host saves in find a record's groups by its markers:
// without them they drop the record. Saving writes such a record in the later
// form; a kind the later versions do not have is not saved.

#include "DxfRawGroups.h"

#include <string_view>

class AcDbObject;

namespace cadhost {

class DxfTagWriter;

// Whether kept groups were read in the form before subclass markers.
bool isDxfOldForm(const DxfRawGroups& groups);

// A kind of the old files that later versions do not have (REPEAT, ENDREP).
bool hasNoDxfLaterForm(std::string_view type);
// Whether the object is an entity kept as read of such a kind, in the old
// form: a save leaves it out.
bool isDxfEntityWithoutLaterForm(const AcDbObject& object);

// Writes the entity's own kept groups of an old-form entity of the type
// (after its head and common groups) in the later form: each subclass marker
// before the groups of its section (a dimension's sections by its kind).
// False, writing nothing, for a type it does not know.
// Only the groups keep takes are written.
bool writeDxfLaterForm(std::string_view type, const DxfRawGroups& groups, const DxfRawGroups::Filter& keep,
                       DxfTagWriter& out);

// Writes each record kept after the entity's own groups (vertices, SEQEND;
// after the entity's extended data) in the later form, with its owner
// (owner), common groups and markers.
void writeDxfLaterFollowers(const DxfRawGroups& groups, unsigned long long owner, const DxfRawGroups::Filter& keep,
                            DxfTagWriter& out);

}  // namespace cadhost
