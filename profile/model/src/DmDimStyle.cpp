/*
 * Formats profile dimension values as text and reads the slope label's decimal count from the
 * VemkSet.ini settings file. FormatSlope uses the count ReadPdDimXsw stored, or the value
 * slopeDecimals held before.
 */
#include "DmDimStyle.h"

#include "AfxCollections.h"
#include "DmSamples.h"
#include "QvAcadBase.h"
#include "QvKRTBase.h"
#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkStake.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {
// The route labels' default for the key, taken where its value is no count.
constexpr int kDefaultSlopeDecimals = 2;
}  // namespace

CString CDmDimStyle::FormatLength(double length) const {
    CString text;
    // One decimal, so 12.34 gives "12.3"; kDmNoValue gives an empty string.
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
        // The first line containing the key anywhere is taken; its value is the text after the
        // first '=', or the whole line when there is none.
        if (line.Find(L"PdDimXsw") < 0) continue;
        const int equals = line.Find(L'=');
        const CString value = equals < 0 ? line : line.Mid(equals + 1);
        slopeDecimals = vemk::SettingDecimals(path, L"PdDimXsw", value, kDefaultSlopeDecimals);
        return true;
    }
    // An unreadable file, or no such line, leaves slopeDecimals unchanged.
    return false;
}
