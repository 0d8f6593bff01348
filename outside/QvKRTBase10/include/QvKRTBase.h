#pragma once
// Helper library: text files read into lines, strings split into fields,
// number tests and the debug trace.

#include "AfxCollections.h"
#include "CString.h"

namespace QvKRTBase {

// Whether anything (a file or a folder) is at the path; separators and the
// case of names are taken as the host's paths take them.
bool FileExists(const CString& path);

// Whether the text, blanks around it trimmed, is wholly one finite decimal
// number: "12", "-0.5", "5.", ".5", "1e3" are; "", "-", "1,5", "0x10",
// "nan", "inf" are not.
bool IsNumber(const CString& text);

// A trace for the developer (printf-style, the host's format conventions):
// it goes to the debug output (OutputDebugString), never to the command line.
void DebugTraceText(const CString& text);
template <class... Args>
void DebugTrace(const ACHAR* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    DebugTraceText(text);
}

// Reads the text file (UTF-8 or GBK, decided line by line) into lines,
// replacing the array's content. A line whose first non-blank text is the
// comment marker is left out; an empty marker leaves out nothing. False when
// the file cannot be read (the array is then left as it was).
bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker);
// The same; skipEmpty also leaves out lines that are empty or blank.
bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker, bool skipEmpty);
// The same as the first; when the file cannot be read, why says so for a
// person: "文件不存在" when nothing is there, else what stands there instead
// ("a directory, not a text file", "larger than 64 MiB, ...").
bool ReadFileLines(const CString& path, CStringArray& lines, LPCTSTR marker, CString& why);

// Splits text at every occurrence of the separator, replacing the array's
// content. Empty fields keep their places, so column numbers hold; blanks
// around a field are trimmed. An empty separator gives the whole text as one
// field.
void SplitString(const CString& text, LPCTSTR separator, CStringArray& fields);

}  // namespace QvKRTBase
