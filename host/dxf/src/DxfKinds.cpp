#include "DxfKinds.h"

#include "AcRxObject.h"
#include "GeMath.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace cadhost {

namespace {

double roundToDigits(double value, int precision) {
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, precision);
    if (ec != std::errc()) return value;
    double rounded = value;
    std::from_chars(digits, end, rounded);
    return rounded;
}

// An angle near the largest number there is (1e308 degrees) would overflow
// on the way, times pi or 180: such a one is turned by the factor taken
// whole. Every other angle is turned as before, to the same bits.
double unroundedDegrees(double radians) {
    const double scaled = radians * 180.0;
    return std::isfinite(scaled) ? scaled / kPi : radians * (180.0 / kPi);
}

struct Registry {
    Registry() {
        std::vector<const DxfKind*> kinds;
        addDxfTableKinds(kinds);
        addDxfObjectKinds(kinds);
        addDxfEntityKinds(kinds);
        addDxfTextKinds(kinds);
        addDxfCurveKinds(kinds);
        for (const DxfKind* kind : kinds) {
            byClass.emplace(kind->rxClass(), kind);
            byName.emplace(kind->dxfName(), kind);
        }
        all = std::move(kinds);
    }
    ~Registry() {
        for (const DxfKind* kind : all) delete kind;
    }
    std::vector<const DxfKind*> all;
    std::unordered_map<const AcRxClass*, const DxfKind*> byClass;
    std::unordered_map<std::string_view, const DxfKind*, DxfRawHash, std::equal_to<>> byName;
};

const Registry& registry() {
    static const Registry instance;
    return instance;
}

}  // namespace

void writeDxfColor(DxfOut& out, int code, const AcCmColor& color, bool negative) {
    const int index = color.colorIndex();
    if (code >= 0) out.writer().integer(code, negative ? -index : index);
    if (color.isByColor()) out.writer().integer(420, (color.red() << 16) | (color.green() << 8) | color.blue());
}

AcCmColor dxfIndexColor(long long index) {
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(index < 0 ? -index : index));
    return color;
}

AcCmColor dxfTrueColor(long long rgb) {
    AcCmColor color;
    color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8), static_cast<Adesk::UInt8>(rgb));
    return color;
}

double dxfDegrees(double radians) {
    const double degrees = unroundedDegrees(radians);
    // Most angles are whole degrees: one within a quarter of the last of 12
    // digits (1e-11 from 1 to 10) of a whole number of at most 6 digits
    // rounds to it, with no text between.
    const double whole = std::nearbyint(degrees);
    const double written = std::fabs(degrees) >= 1 && std::fabs(degrees) < 1e6 && std::fabs(degrees - whole) <= 2.5e-12
                               ? whole
                               : roundToDigits(degrees, 12);
    if (std::fabs(written) < 360 || std::fabs(degrees) >= 360) return written;
    // Rounded up to a full turn, an angle just short of one would read back
    // as none (an arc's 360 is its 0): it is written with the digits that
    // read back as the angle held, so that a second save gives the first's.
    for (int digits = 13; digits <= 17; ++digits) {
        const double more = roundToDigits(degrees, digits);
        if (std::fabs(more) < 360 && dxfRadians(more) == radians) return more;
    }
    return degrees;
}
double dxfRadians(double degrees) {
    const double scaled = degrees * kPi;
    return std::isfinite(scaled) ? scaled / 180.0 : degrees * (kPi / 180.0);
}

// What the digits of a file leave between two angles a whole turn or two
// apart (a few units in the last place of a turn), and far below any arc a
// drawing holds: the 12 digits of a save keep every other pair apart.
constexpr double kOneDirection = 1e-13;

bool dxfOneDirection(double a, double b) {
    const double apart = normalizeAngle(a - b);
    return apart <= kOneDirection || kTwoPi - apart <= kOneDirection;
}

double dxfEndDegrees(double start, double end) {
    const double from = dxfDegrees(start);
    if (normalizeAngle(end - start) == 0.0) return from + 360.0;
    // An end that its digits would bring onto the start, or a turn from it,
    // gets the digits that keep it where it is.
    double to = dxfDegrees(end);
    for (int digits = 13; digits <= 17 && dxfOneDirection(dxfRadians(to), dxfRadians(from)); ++digits)
        to = roundToDigits(unroundedDegrees(end), digits);
    return to;
}

std::string dxfValueText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string dxfValueText(const AcGePoint3d& point) {
    return dxfValueText(point.x) + ", " + dxfValueText(point.y) + ", " + dxfValueText(point.z);
}

std::string dxfValueText(const AcGePoint2d& point) { return dxfValueText(point.x) + ", " + dxfValueText(point.y); }

std::string dxfValueText(const AcGeVector3d& vector) { return dxfValueText(AcGePoint3d(vector.x, vector.y, vector.z)); }

std::string dxfValueText(const ACHAR* text) { return dxfQuoted(text ? text : L""); }

std::string dxfValueText(AcDbObjectId id) { return id.isNull() ? "none" : dxfHandleText(id.handle().value()); }

const DxfKind* dxfKindOf(const AcRxClass* cls) {
    const auto& map = registry().byClass;
    const auto it = map.find(cls);
    return it == map.end() ? nullptr : it->second;
}

const DxfKind* dxfKindNamed(std::string_view dxfName) {
    const auto& map = registry().byName;
    const auto it = map.find(dxfName);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace cadhost
