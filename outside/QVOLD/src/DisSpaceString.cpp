/*
 * Walks the text once, skipping each run of blanks and adding every non-blank run as a field; a
 * NUL in the text ends it.
 */
#include "QVOLD.h"

#include "WinCrt.h"

namespace QVOLD {

int DisSpaceString(const CString& text, CStringArray& fields) {
    fields.RemoveAll();
    const wchar_t* p = text;
    while (*p) {
        while (cadhost::isSpaceChar(*p)) ++p;
        const wchar_t* start = p;
        while (*p && !cadhost::isSpaceChar(*p)) ++p;
        if (p > start) fields.Add(CString(start, static_cast<int>(p - start)));
    }
    return static_cast<int>(fields.GetSize());
}

}  // namespace QVOLD
