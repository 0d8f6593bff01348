#include "DmDimStyle.h"

#include "AfxCollections.h"
#include "DmSamples.h"
#include "QvAcadBase.h"
#include "QvKRTBase.h"
#include "Vemk.h"
#include "VemkStake.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {
// More decimals than a double holds would only print noise.
constexpr int kMaxSlopeDecimals = 15;
}  // namespace

CString CDmDimStyle::FormatLength(double length) const {
    CString text;
    if (length != kDmNoValue) text.Format(L"%.1lf", length);
    return text;
}

CString CDmDimStyle::FormatZh(double zh) const {
    if (Vemk::IsInValidData(zh)) return CString();
    return CVemkStake::StakeToDimStr(zh, nullptr, nullptr, nullptr);
}

CString CDmDimStyle::FormatElev(double elev) const {
    CString text;
    if (Vemk::IsValidData(elev)) text.Format(L"%.*lf", 3, elev);
    return text;
}

CString CDmDimStyle::FormatSlope(double slope) const {
    CString text;
    text.Format(L"%.*lf", slopeDecimals, slope);
    return text;
}

bool CDmDimStyle::ReadPdDimXsw() {
    const CString path = QvApplication::Instance().GetInstallDir() + L"\\sys\\VemkSet.ini";
    CStringArray lines;
    if (!QvKRTBase::ReadFileLines(path, lines, L";")) return false;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (line.Find(L"PdDimXsw") < 0) continue;
        const int equals = line.Find(L'=');
        const wchar_t* value = static_cast<LPCTSTR>(line) + (equals < 0 ? 0 : equals + 1);
        while (std::iswspace(*value)) ++value;
        const long decimals = std::wcstol(value, nullptr, 10);
        slopeDecimals = static_cast<int>(std::clamp(decimals, 0L, static_cast<long>(kMaxSlopeDecimals)));
        return true;
    }
    return false;
}
