#pragma once
// The anonymous block that shows a dimension in other programs. The database
// keeps a dimension as its definition points; a file gives it a block of
// lines and a text ("*D1"). The block made for a dimension, or read with it,
// is remembered with the dimension's state, so that saving again reuses it
// while the dimension is in that state (again, after U) and makes a new one
// when it changed.

#include "AcDbObjectId.h"

#include <cstdint>
#include <vector>

class AcDbDatabase;

namespace cadhost {

// Remembers the block read with a dimension (both in db).
void rememberDxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension, AcDbObjectId block);

// The blocks the dimensions of db lack, each to show its dimension as it is
// now: drawn when made, added to db only by add(). A save writes a dimension
// only with its block, so it makes them all before it writes a byte, or
// none: what they take (a handle for each block and each of its entities)
// is known before the first is added.
class DxfDimensionBlocks {
public:
    // Every dimension of db is in dimensions.
    DxfDimensionBlocks(AcDbDatabase* db, const std::vector<AcDbObjectId>& dimensions);
    ~DxfDimensionBlocks();
    DxfDimensionBlocks(const DxfDimensionBlocks&) = delete;
    DxfDimensionBlocks& operator=(const DxfDimensionBlocks&) = delete;

    // How many blocks are lacking, and how many new objects they are.
    std::size_t blocks() const;
    std::uint64_t objects() const;
    // Adds them to db; false, leaving the others, at the first that could
    // not be added whole.
    bool add();

private:
    struct Picture;
    AcDbDatabase* db_;
    std::vector<Picture> pictures_;
};

// The block of a dimension (null when it has none).
AcDbObjectId dxfDimensionBlock(AcDbDatabase* db, AcDbObjectId dimension);

}  // namespace cadhost
