/*
 * Plain-value helpers: reals above -9999999.0 count as data and the rest as none, and DXF group
 * codes map to the result-buffer type that carries their value.
 */
#include "AdsCodes.h"
#include "Vemk.h"

int Vemk::IsValidData(double value) { return value > -9999999.0 ? 1 : 0; }

int Vemk::IsInValidData(double value) { return IsValidData(value) ? 0 : 1; }

int Vemk::DXFToType(int code) {
    struct Range {
        int first;
        int last;
        int type;
    };
    static constexpr Range kRanges[] = {
        {-1, -1, RTENAME},       {0, 9, RTSTR},          {10, 17, RT3DPOINT},      {38, 59, RTREAL},
        {60, 79, RTSHORT},       {90, 99, RTLONG},       {100, 102, RTSTR},        {105, 105, RTSTR},
        {110, 112, RTSTR},       {140, 149, RTREAL},     {170, 179, RTSHORT},      {210, 219, RT3DPOINT},
        {270, 299, RTSHORT},     {300, 309, RTSTR},      {320, 369, RTENAME},      {370, 389, RTSHORT},
        {390, 399, RTENAME},     {400, 409, RTSHORT},    {410, 419, RTSTR},        {999, 1003, RTSTR},
        {1005, 1009, RTSTR},     {1010, 1013, RT3DPOINT}, {1038, 1059, RTREAL},    {1060, 1070, RTSHORT},
        {1071, 1071, RTLONG},
    };
    // The first range holding the code wins. For example, 1071 gives RTLONG. 1004 and 310 to 319
    // come back as themselves, as do codes below 0 other than -1 and codes above 4999. 25 matches
    // nothing and gives RTNONE.
    for (const Range& r : kRanges) {
        if (code >= r.first && code <= r.last) return r.type;
    }
    const bool binaryChunk = (code >= 310 && code <= 319) || code == 1004;
    if (binaryChunk || code > 4999 || code < 0) return code;
    return RTNONE;
}
