#pragma once
// Two readers of "Sys\VemkSet.ini" under the installation folder that scan
// the file line by line, read afresh on every call, without regard to
// sections: the keys they read must be unique in the whole file. Lines
// starting with ";" are not seen. Each writes its value only when it
// answers true; a missing file or key leaves the caller's default.
//
// They differ on purpose, and callers see it:
//   "XPdDimXsw = 5" before "PdDimXsw=3": ReadVemkSetInt(L"PdDimXsw", n) gives 5
//   " dimtemppgjcj = Y ":                ReadVemkSetString(s, L"DimTempPGJCJ", L"=") gives "Y"

#include "CString.h"

// The file the readers read, as messages name it.
CString VemkSetPath();

// The first line holding the key anywhere in it (case matters) decides: the
// text after its first "=" (the whole line without one), blanks on the left
// dropped.
bool ReadVemkSetText(const CString& key, CString& value);
// That text read as atoi reads it (0 when it starts with no number).
bool ReadVemkSetInt(const CString& key, int& value);

// The first line whose name (the text before the separator, trimmed) is the
// key without regard to case: its value, trimmed on both sides.
bool ReadVemkSetString(CString& value, const CString& key, const CString& separator);
