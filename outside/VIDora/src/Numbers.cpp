#include "VIDora.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace QV {

namespace {
constexpr double kDefaultTol = 1e-6;
// Tighter than kDefaultTol: ISZERO guards divisions, where a small but real
// slope or length must still count.
constexpr double kZeroTol = 1e-10;
}  // namespace

bool IsDoubleEQ(double a, double b, double tol) {
    return std::fabs(a - b) <= (tol < 0 ? kDefaultTol : tol);
}

bool ISZERO(double value) { return std::fabs(value) <= kZeroTol; }

bool IsNum(const CString& text) {
    std::wstring number(static_cast<LPCTSTR>(text));
    const wchar_t* const kBlanks = L" \t\r\n";
    number.erase(0, number.find_first_not_of(kBlanks));
    number.erase(number.find_last_not_of(kBlanks) + 1);
    // wcstod alone would also take hexadecimal, "nan" and "inf".
    if (number.empty() || number.find_first_not_of(L"0123456789+-.eE") != std::wstring::npos) return false;
    wchar_t* end = nullptr;
    const double value = std::wcstod(number.c_str(), &end);
    return end == number.c_str() + number.size() && std::isfinite(value);
}

}  // namespace QV
