#pragma once
// The groups every entity has (subclass AcDbEntity): layer, line type, colour,
// line weight, line-type scale and visibility.

#include "DxfFields.h"

#include <string_view>

class AcDbEntity;

namespace cadhost {

const DxfGroupTable<AcDbEntity>& dxfEntityGroups();

// Whether a group is of the AcDbEntity subclass, which the entity itself
// reads (and writes again), whatever the kind.
bool isDxfEntityGroup(int code, std::string_view value);

}  // namespace cadhost
