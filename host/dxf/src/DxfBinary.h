#pragma once
// Binary DXF: the groups of an ASCII DXF file, each a group code (one byte in
// R12 files, or 255 and two bytes for a larger code; two bytes from R13 on)
// and its value in binary by the code's type. The reader takes such a file as
// the ASCII DXF it stands for, so both read through one tag stream.

#include <string>
#include <string_view>

namespace cadhost {

// The bytes a binary file starts with, and whether a file starts with them.
std::string_view binaryDxfSentinel();
bool isBinaryDxf(std::string_view start);

// The ASCII DXF text of a binary file (its whole bytes). False with the
// reason, naming the byte, when the groups are cut short.
bool binaryDxfToText(std::string_view bytes, std::string& text, std::string& error);

}  // namespace cadhost
