#include "QvKRTBase.h"

#include "Blanks.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace QvKRTBase {

bool IsNumber(const CString& text) {
    const std::wstring number(qvkrt::trimBlanks(static_cast<LPCTSTR>(text)));
    // wcstod alone would also take hexadecimal, "nan" and "inf".
    if (number.empty() || number.find_first_not_of(L"0123456789+-.eE") != std::wstring::npos) return false;
    wchar_t* end = nullptr;
    const double value = std::wcstod(number.c_str(), &end);
    return end == number.c_str() + number.size() && std::isfinite(value);
}

}  // namespace QvKRTBase
