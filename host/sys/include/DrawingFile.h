#pragma once
// Which file a drawing path names. The package names its library drawings
// "x.dwg", but drawings here are DXF: when x.dwg does not exist, the x.dxf
// beside it (in any case) is the drawing. A real DWG file cannot be read; its
// first bytes tell it apart so the reader can say so.

#include "HostPath.h"

#include <string>
#include <string_view>

namespace cadhost {

// The native path of the file to read: the path itself when it exists (or
// when no DXF stands in for it), else the ".dxf" file beside a ".dwg" path.
std::string resolveDrawingPath(PathArg path);

// True for the start of a binary DWG file ("AC10nn").
bool isDwgSignature(std::string_view firstBytes);

}  // namespace cadhost
