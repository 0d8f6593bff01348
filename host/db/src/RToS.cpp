#include "AcDbRToS.h"

#include "AdsCodes.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

int acdbRToS(double value, int unit, int prec, std::wstring& text) {
    if (unit != 2 || !std::isfinite(value)) return RTERROR;
    // The widest double in fixed notation has 309 digits before the point.
    wchar_t buf[400];
    std::swprintf(buf, 400, L"%.*f", std::clamp(prec, 0, 8), value);
    std::wstring out = buf;
    if (out.front() == L'-' && out.find_first_not_of(L"-0.") == std::wstring::npos) out.erase(0, 1);
    text = std::move(out);
    return RTNORM;
}
