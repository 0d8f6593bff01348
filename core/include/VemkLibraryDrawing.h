#pragma once
// The drawings of the installation's library (the well blocks of "dwg", the
// table head, the north arrow, the ground and slope symbols) are read into
// blocks only when they can serve as one.

#include "CString.h"

namespace vemk {

// Whether the library drawing at path ("x.dwg" is the x.dxf beside it) can
// become the block blockName: it is there and reads as written (no number
// that is not finite, no reference to a block it does not define: see
// cadhost::DrawingRead), holds only finite numbers once read, has something in
// its model space (an empty block makes invisible wells without their
// number attribute), and holds no block of that name
// (which the new block would then contain: a drawing saved with it needs a
// repair to be read). False with why, for a person; blockName may be empty
// when the block takes a name no block has.
bool LibraryDrawingUsable(const CString& path, const CString& blockName, CString& why);

// "\n图块文件%s不能使用(%s)!", the file as found on disk.
void SayLibraryDrawingRefused(const CString& path, const CString& why);

}  // namespace vemk
