#pragma once
// The well block library: one drawing per well block in the installation's
// "dwg" folder, named after the block (Vemk::GetWellBlackName gives the name
// of a well kind).

#include "AcDbObjectId.h"
#include "CString.h"

// "<installation>dwg\<name>.dwg", the library drawing of the block.
CString WellBlockFile(const CString& blockName);

// The block definition named blockName in the working drawing. When the
// drawing has none it is loaded from the library drawing: a reference is
// inserted at the origin (rotation 0, scale 1) and erased again, which leaves
// the definition behind. A null id when the block is neither defined nor
// loadable (no library drawing, or the loading reference cannot be erased).
AcDbObjectId FindOrLoadWellBlock(const CString& blockName);
