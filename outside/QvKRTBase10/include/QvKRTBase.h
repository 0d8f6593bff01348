#pragma once
// Helper library: text files read into lines, strings split into fields.

#include "AfxCollections.h"
#include "CString.h"

namespace QvKRTBase {

// Reads the text file (UTF-8, or GBK when it is not valid UTF-8) into lines,
// replacing the array's content. A line whose first non-blank text is the
// comment marker is left out; an empty marker leaves out nothing. False when
// the file cannot be read (the array is then left as it was).
bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker);

// Splits text at every occurrence of the separator, replacing the array's
// content. Empty fields keep their places, so column numbers hold; blanks
// around a field are trimmed. An empty separator gives the whole text as one
// field.
void SplitString(const CString& text, LPCTSTR separator, CStringArray& fields);

}  // namespace QvKRTBase
