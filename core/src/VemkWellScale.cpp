#include "Vemk.h"
#include "VemkBounds.h"
#include "VemkData.h"

#include "Profile.h"
#include "VIDora.h"
#include "WinCrt.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <map>

namespace {

// Output scale and well-symbol size in paper millimetres, as the table
// ships and as it stands when the file or its key is missing.
constexpr const wchar_t* kDefaultSizes = L"((300 4.5) (400 4.0) (500 3.0) (1000 3.0) (1500 2.5))";

// The size for the last output scale, in drawing units, process-wide: the
// table is read again only when the scale changes or CVemkData asks for it.
double s_size = 1.0;
double s_scale = 0;

CString tableFile() { return QV::GetInstallDir() + L"User\\qvzrtpz.ini"; }

// The "Size" list of the table file.
CString tableText() {
    const CString file = tableFile();
    if (!QV::IsExist(file)) return kDefaultSizes;
    wchar_t text[260] = {};
    GetPrivateProfileString(L"Swjcj", L"Size", kDefaultSizes, text, 260, file);
    return text;
}

// A scale and a size a well can be drawn with: those the defaults dialog
// takes. A size of 1e-300 would insert wells no one sees.
bool usablePair(const CString& scale, const CString& size) {
    double value = 0;
    return vemk::ReadFileNumber(scale, vemk::kScale, value) == vemk::FileNumber::kNumber &&
           vemk::ReadFileNumber(size, vemk::kSymbolSize, value) == vemk::FileNumber::kNumber;
}

// The (scale, size) pairs of a list such as kDefaultSizes; a scale given
// twice keeps its first size. False, with no pairs, when a pair cannot be
// used (1e308, nan, a text): an infinite or absurd symbol would follow; so
// when the text is neither a list nor the one size an old table held
// ("abc", empty). The old size gives no pair.
bool sizePairs(const CString& list, std::map<double, double>& pairs) {
    pairs.clear();
    const CString trimmed = CString(list).Trim();
    if (trimmed.Find(L'(') != 0) return QV::IsNum(trimmed);
    for (int n = 0;; ++n) {
        const CString pair = QV::Nth(list, n);
        if (pair.IsEmpty()) return true;
        const CString scale = QV::Nth(pair, 0), size = QV::Nth(pair, 1);
        if (!usablePair(scale, size)) {
            pairs.clear();
            return false;
        }
        pairs.emplace(std::wcstod(scale, nullptr), std::wcstod(size, nullptr));
    }
}

// The size of the first pair whose scale is not below the output scale, or
// of the largest scale; false when there is no pair.
bool paperSize(const std::map<double, double>& pairs, double scale, double& size) {
    if (pairs.empty()) return false;
    auto chosen = pairs.lower_bound(scale);
    if (chosen == pairs.end()) chosen = std::prev(chosen);
    size = chosen->second;
    return true;
}

}  // namespace

double Vemk::GetWellScale() {
    CVemkData& data = CVemkData::Instance();
    const double scale = GetCtbl();
    if (std::fabs(scale - s_scale) > 0.01) {
        data.SetRefWellScaleData(true);
        s_scale = scale;
    }
    if (!data.IsRefWellScaleData()) return s_size;
    data.SetRefWellScaleData(false);
    s_size = 1.0;
    // A missing file, an old table's one size or a list without a pair
    // falls back on the shipped table, so symbols keep their size on paper;
    // so does a text that cannot be used, said once each time it is read.
    std::map<double, double> pairs;
    const CString text = tableText();
    if (!sizePairs(text, pairs)) vemk::SaySettingRefused(tableFile(), L"[Swjcj] Size", text, kDefaultSizes);
    if (pairs.empty()) sizePairs(kDefaultSizes, pairs);
    double size = 0;
    if (paperSize(pairs, scale, size)) s_size = size * scale / 1000;
    return s_size;
}
