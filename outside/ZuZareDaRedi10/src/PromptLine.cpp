/*
 * Builds the command-line text that the prompts print, and the line printed for a refused answer,
 * so every prompt shows the same shape.
 */
#include "PromptLine.h"

#include "AcEdDisplay.h"

namespace qvui {

namespace {

// An ASCII colon or a full-width one both count, and trailing blanks are ignored.
bool endsWithColon(const CString& text) {
    CString trimmed = text;
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) return false;
    const wchar_t last = trimmed[trimmed.GetLength() - 1];
    return last == L':' || last == L'\uFF1A';
}

}  // namespace

// "长度" with the default "10" gives "\n长度 <10>: ", while "距离：" without a default keeps its colon
// and gets nothing added.
CString promptLine(const CString& text, const CString& defaultText) {
    CString line = text;
    if (line.IsEmpty() || line[0] != L'\n') line.Insert(0, L'\n');
    if (!defaultText.IsEmpty()) {
        line.TrimRight();
        line += L" <" + defaultText + L">: ";
    } else if (!endsWithColon(line)) {
        line.TrimRight();
        line += L": ";
    }
    return line;
}

void refuse(const ACHAR* message) { acutPrintf(L"\n%s", message); }

}  // namespace qvui
