/*
 * Checks numbers against ranges and parses numbers from road files, setting files and the profile.
 * Refused values are reported on the command line or in a message box, and the fallback is used in
 * their place. It also counts the steps of a walk between two positions. Wells, routes and survey
 * points whose elevations lie outside the allowed range are reported.
 */
#include "VemkBounds.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbPoint.h"
#include "AcEdDisplay.h"
#include "AfxWinApp.h"
#include "QvUiPr.h"
#include "RoadFileRecords.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkAttr.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <span>

namespace vemk {

bool IsElevationInRange(double value) { return kElevation.Holds(value); }

bool IsNoValueMark(double value) { return std::isfinite(value) && Vemk::IsInValidData(value); }

// Counts the positions from + k*step that lie strictly before `to` in the direction of step,
// capped at kMaxWalkSteps. For example, from 0 to 10 by 3: the estimate is ceil(3.33) = 4,
// before(3) (9 < 10) holds and before(4) (12) does not, so the result is 4: 0, 3, 6, 9.
long WalkCount(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0) return 0;
    const auto before = [&](long k) { return step > 0 ? from + k * step < to : from + k * step > to; };
    const double estimate = std::ceil((to - from) / step);
    // When the estimate is zero or negative, the only question is whether `from` itself lies
    // before `to`; from == to gives 0.
    if (!(estimate > 0)) return before(0) ? 1 : 0;
    long n = estimate >= kMaxWalkSteps ? kMaxWalkSteps : static_cast<long>(estimate);
    // The division may round a position onto either side of `to`.
    while (n > 0 && !before(n - 1)) --n;
    while (n < kMaxWalkSteps && before(n)) ++n;
    return n;
}

// Truncates toward zero, so a negative length gives a negative count: length 10 with step 3 gives
// 3, and -10 gives -3. A zero or negative step gives 0.
long WholeSteps(double length, double step) {
    if (!std::isfinite(length) || !std::isfinite(step) || !(step > 0)) return 0;
    const double steps = std::clamp(std::trunc(length / step), double(-kMaxWalkSteps), double(kMaxWalkSteps));
    return static_cast<long>(steps);
}

// On refusal the user is told the bounds. The wording depends on whether the lowest bound is
// included, and a null `what` is shown as "数值".
bool KeepsToRange(double value, const stuRange& range, const wchar_t* what) {
    if (range.Holds(value)) return true;
    CString message;
    // The bounds as the number prompts show them ("10000000", not "1e+07").
    message.Format(range.lowestIncluded ? L"%s应在 %s 到 %s 之间, 请重新输入。" : L"%s应大于 %s 且不大于 %s, 请重新输入。",
                   what ? what : L"数值", QvUiPrNumberText(range.lowest).GetString(),
                   QvUiPrNumberText(range.highest).GetString());
    QV::ShowMessage(message);
    return false;
}

// An embedded null is refused because wcstod would read only the text before it. value is written
// only when the result is kNumber.
FileNumber ReadFileNumber(const CString& text, const stuRange& range, double& value) {
    // The road files' test of a whole field; their range is theirs: a
    // carried no-value mark (-999999999) lies beyond it.
    if (text.Find(L'\0') >= 0 || !QV::IsNum(text)) return FileNumber::kNotNumber;
    const double read = std::wcstod(CString(text).Trim(), nullptr);
    if (!range.Holds(read)) return FileNumber::kOutOfRange;
    value = read;
    return FileNumber::kNumber;
}

FileNumber ReadFileWholeNumber(const CString& text, int lowest, int highest, int& value) {
    double read = 0;
    const FileNumber kind = ReadFileNumber(text, stuRange{double(lowest), double(highest)}, read);
    // The spelling is checked before the range, so "1e20" is reported as kNotWholeNumber rather
    // than out of range.
    if (kind == FileNumber::kNotNumber) return kind;
    // Written as a whole number: "1e1" and "3.0" are numbers a user did not
    // mean for a count or a choice.
    const CString trimmed = CString(text).Trim();
    for (int i = 0; i < trimmed.GetLength(); ++i)
        if (!(trimmed[i] >= L'0' && trimmed[i] <= L'9') && !(i == 0 && (trimmed[i] == L'-' || trimmed[i] == L'+')))
            return FileNumber::kNotWholeNumber;
    if (kind != FileNumber::kNumber) return kind;
    // The cast stays within int because the range check used lowest and highest.
    value = static_cast<int>(read);
    return FileNumber::kNumber;
}

// Gives an empty text for kNumber. An out-of-range value opens with "[" or "(" according to
// lowestIncluded and always closes with "]".
CString FileNumberFault(FileNumber kind, const CString& text, const stuRange& range) {
    CString why;
    switch (kind) {
    case FileNumber::kNotNumber:
        why = QVOLD::RoadValueFault(QVOLD::RoadValue::kNotNumber, static_cast<LPCTSTR>(text));
        break;
    case FileNumber::kNotWholeNumber: why.Format(L"\"%s\"不是整数", text.GetString()); break;
    case FileNumber::kOutOfRange:
        why.Format(L"%s超出数值范围%s%s, %s]", CString(text).Trim().GetString(), range.lowestIncluded ? L"[" : L"(",
                   QvUiPrNumberText(range.lowest).GetString(), QvUiPrNumberText(range.highest).GetString());
        break;
    case FileNumber::kNumber: break;
    }
    return why;
}

CString StoredNumberFault(double value, const stuRange& range) {
    // In the fewest digits that read back as it: 1e-320, not 9.99989e-321.
    return FileNumberFault(FileNumber::kOutOfRange, WrittenNumber(value, L"%.1g"), range);
}

void SaySettingRefused(const CString& file, const CString& key, const CString& text, const CString& fallback) {
    acutPrintf(L"\n设置文件%s中%s=%s不可用，取默认值%s!", Vemk::PathOnDisk(file).GetString(), key.GetString(),
               text.GetString(), fallback.GetString());
}

// Any result but kNumber is reported, with the fallback shown through %g.
double SettingNumber(const CString& file, const CString& key, const CString& text, const stuRange& range,
                     double fallback) {
    double value = 0;
    if (ReadFileNumber(text, range, value) == FileNumber::kNumber) return value;
    CString shown;
    shown.Format(L"%g", fallback);
    SaySettingRefused(file, key, text, shown);
    return fallback;
}

int SettingWholeNumber(const CString& file, const CString& key, const CString& text, int lowest, int highest,
                       int fallback) {
    // A blank text takes the fallback silently, unlike SettingNumber, which reports it.
    if (CString(text).Trim().IsEmpty()) return fallback;
    int value = 0;
    if (ReadFileWholeNumber(text, lowest, highest, value) == FileNumber::kNumber) return value;
    CString shown;
    shown.Format(L"%d", fallback);
    SaySettingRefused(file, key, text, shown);
    return fallback;
}

int SettingDecimals(const CString& file, const CString& key, const CString& text, int fallback) {
    const CString trimmed = CString(text).Trim();
    if (QV::IsNum(trimmed)) {
        const double count = std::wcstod(trimmed, nullptr);
        // Unlike ReadFileWholeNumber, a whole value written as "2.0" is accepted here. Blank,
        // fractional, negative or overly large counts are reported.
        if (count >= 0 && count <= kMostDecimals && count == std::floor(count)) return static_cast<int>(count);
    }
    CString shown;
    shown.Format(L"%d", fallback);
    SaySettingRefused(file, key, text, shown);
    return fallback;
}

// Starts from the given format and adds significant digits until the text reads back as the same
// value with the same sign, so -0 keeps its minus. A NaN never reads back equal, so it ends at 17
// digits.
CString WrittenNumber(double value, const wchar_t* format) {
    CString text;
    text.Format(format, value);
    const auto readsBack = [&] {
        const double read = std::wcstod(text, nullptr);
        return read == value && std::signbit(read) == std::signbit(value);
    };
    // 17 significant digits read back as any double.
    for (int digits = 1; !readsBack() && digits <= 17; ++digits) text.Format(L"%.*g", digits, value);
    return text;
}

double RememberedNumber(const wchar_t* section, const wchar_t* key, const stuRange& range, double fallback) {
    const CString text = AfxGetApp()->GetProfileString(section, key, nullptr);
    // A missing or empty profile entry gives the fallback without a report. A refused entry is
    // named as "[section] key" in the profile file.
    if (text.IsEmpty()) return fallback;
    return SettingNumber(cadhost::profileFilePath().c_str(), CString(L"[") + section + L"] " + key, text, range,
                         fallback);
}

// Wells are block references and routes are curves; any other object reports nothing. The result
// is the number of lines printed.
int SayElevationsOutOfRange(AcDbObject* object) {
    struct Attr {
        const wchar_t* app;
        const wchar_t* name;
    };
    static constexpr Attr kWellAttrs[] = {{L"Sjbg", L"设计地面标高"}, {L"Zrbg", L"自然地面标高"}};
    static constexpr Attr kRouteAttrs[] = {{L"StartElev", L"起点标高"}, {L"EndElev", L"终点标高"}};
    AcGePoint3d at;
    const wchar_t* kind = nullptr;
    std::span<const Attr> attrs;
    if (const AcDbBlockReference* well = AcDbBlockReference::cast(object)) {
        at = well->position();
        kind = L"井";
        attrs = kWellAttrs;
    } else if (const AcDbCurve* route = AcDbCurve::cast(object)) {
        // A route without a start point has no position to report, so nothing is said.
        if (route->getStartPoint(at) != Acad::eOk) return 0;
        kind = L"线路";
        attrs = kRouteAttrs;
    } else {
        return 0;
    }
    int said = 0;
    for (const Attr& attr : attrs) {
        const double value = ReadAttr(object, attr.app, kMissingReal);
        // The system's "no value" (-9999999 and below) is stored on purpose.
        if (IsElevationInRange(value) || IsNoValueMark(value)) continue;
        acutPrintf(L"\n Quorvel提示: 位于(%.3f,%.3f)的%s的%s%g超出数值范围, 按无标高处理!", at.x, at.y, kind, attr.name, value);
        ++said;
    }
    return said;
}

bool ReadSurveyPoints(const AcDbObjectIdArray& ids, AcGePoint3dArray& points) {
    // The output is emptied first. A point that fails to open returns false and leaves the points
    // read so far in the array.
    points.setLogicalLength(0);
    int left = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbPoint> point(id, AcDb::kForRead);
        if (point.openStatus() != Acad::eOk) return false;
        const AcGePoint3d at = point->position();
        if (std::isfinite(at.x) && std::isfinite(at.y) && IsElevationInRange(at.z)) points.append(at);
        else ++left;
    }
    // Skipped points are reported in one line, not one line each.
    if (left > 0) acutPrintf(L"\n Quorvel提示: %d个离散点的标高超出数值范围, 不参与计算!", left);
    return true;
}

}  // namespace vemk
