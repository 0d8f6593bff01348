#include "DxfKinds.h"

#include "AcRxObject.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace cadhost {

namespace {

constexpr double kPi = 3.14159265358979323846;

double roundTo12Digits(double value) {
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 12);
    if (ec != std::errc()) return value;
    double rounded = value;
    std::from_chars(digits, end, rounded);
    return rounded;
}

struct Registry {
    Registry() {
        std::vector<const DxfKind*> kinds;
        addDxfTableKinds(kinds);
        addDxfObjectKinds(kinds);
        addDxfEntityKinds(kinds);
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
    std::unordered_map<std::string_view, const DxfKind*> byName;
};

const Registry& registry() {
    static const Registry instance;
    return instance;
}

}  // namespace

double dxfDegrees(double radians) { return roundTo12Digits(radians * 180.0 / kPi); }
double dxfRadians(double degrees) { return degrees * kPi / 180.0; }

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
