#pragma once
// Reading and writing whole files. Text is read as UTF-8 (with or without a
// BOM), or as GBK when the file is not valid UTF-8, and written as UTF-8.
// Writes are atomic: the new content goes to a temporary file in the same
// folder, reaches the disk, and only then replaces the old file, so a failed
// write leaves the old file as it was and no half-written file behind.
// Every path goes through resolvePath.

#include "HostPath.h"

#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

bool readFileBytes(PathArg path, std::string& bytes);

// The file's text, line ends as they are.
bool readTextFile(PathArg path, std::wstring& text);
// The file's lines without their ends (CR-LF, LF or a lone CR); a final line
// end does not make an empty last line.
bool readTextLines(PathArg path, std::vector<std::wstring>& lines);

// Bytes read from a file as text: the decoding readTextFile uses.
std::wstring decodeText(std::string_view bytes);

bool writeFileAtomic(PathArg path, std::string_view bytes);
bool writeTextFile(PathArg path, std::wstring_view text);

}  // namespace cadhost
