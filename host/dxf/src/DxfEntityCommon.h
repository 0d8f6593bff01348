#pragma once
// The groups every entity has (subclass AcDbEntity): layer, line type, colour,
// line weight, line-type scale and visibility.

#include "DxfFields.h"

class AcDbEntity;

namespace cadhost {

const DxfGroupTable<AcDbEntity>& dxfEntityGroups();

}  // namespace cadhost
