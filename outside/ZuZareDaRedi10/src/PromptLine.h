#pragma once
// How the library puts a caller's text on the command line.

#include "CString.h"

namespace qvui {

// On a line of its own (a leading "\n" is not doubled), the default after it
// as " <default>", ending with ": " unless the text ends with a colon.
CString promptLine(const CString& text, const CString& defaultText = CString());

// One line of the library's own about a refused answer.
void refuse(const ACHAR* message);

}  // namespace qvui
