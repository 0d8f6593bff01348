#pragma once
// The anonymous block that shows a dimension in other programs. The database
// keeps a dimension as its definition points; a file gives it a block of
// lines and a text ("*D1"). The block made for a dimension, or read with it,
// is remembered with the dimension's state, so that saving again reuses it
// while the dimension is in that state (again, after U) and makes a new one
// when it changed.

#include "AcDbObjectId.h"

#include <vector>

class AcDbDatabase;

namespace cadhost {

// Remembers the block read with a dimension (both in db).
void rememberDxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension, AcDbObjectId block);
// Makes sure every dimension of db (all of them in dimensions) has a block
// that shows it as it is now (adding blocks to db where needed).
void updateDxfDimensionBlocks(AcDbDatabase* db, const std::vector<AcDbObjectId>& dimensions);
// The block of a dimension (null when it has none).
AcDbObjectId dxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension);

}  // namespace cadhost
