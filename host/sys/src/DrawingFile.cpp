/*
 * Resolves drawing paths, trying a .dxf where a .dwg is missing, and recognises a file by its
 * first bytes.
 */
#include "DrawingFile.h"

#include "NoCase.h"

namespace cadhost {

std::string resolveDrawingPath(PathArg path) {
    const std::string native = resolvePath(path);
    if (native.size() < 4 || fileExists(native)) return native;
    const std::string_view extension = std::string_view(native).substr(native.size() - 4);
    if (!equalsNoCase(std::wstring(extension.begin(), extension.end()), L".dwg")) return native;
    // A missing plan.DWG tries plan.dxf, resolved in turn; without it the .dwg path is kept.
    const std::string standIn = resolvePath(native.substr(0, native.size() - 4) + ".dxf");
    return fileExists(standIn) ? standIn : native;
}

bool isDwgSignature(std::string_view firstBytes) { return firstBytes.substr(0, 4) == "AC10"; }

}  // namespace cadhost
