/*
 * Keeps the file's text of DXF groups per object and writes it back on save. While an object is
 * read, groups collect in the load's kept values. keepDxfValues then moves them into one shared
 * memo keyed by database and object id, and the write side looks them up through the output's
 * database.
 */
#include "DxfKeptValues.h"

#include "DxfMemo.h"

#include <cstdlib>

namespace cadhost {

namespace {

DxfMemo<DxfRawGroups>& keptValues() {
    // A function-local static, built on first use and shared by every load and save.
    static DxfMemo<DxfRawGroups> memo;
    return memo;
}

// The key of the codes a record's file left out among its kept values: no
// group's code.
constexpr int kLeftOutKey = -2000;

}  // namespace

void keepDxfValues(DxfLoad& load, AcDbObjectId id) {
    // An empty load remembers nothing, so the memo holds only objects that kept something.
    if (load.keptValues().empty()) return;
    keptValues().remember(load.database(), id, std::move(load.keptValues()));
    // A moved-from value has no set contents, so this reset leaves the load empty for the next
    // object.
    load.keptValues() = DxfRawGroups();
}

std::optional<DxfRawGroups> keptDxfValues(const DxfOut& out, AcDbObjectId id) {
    return keptValues().find(out.database(), id);
}

std::optional<std::string> keptDxfValue(const DxfRawGroups& kept, int key) {
    // The first group with the key wins; later groups of that code are never reached.
    for (const DxfRawGroups::Group& group : kept.groups())
        if (group.code == key) return group.value;
    return std::nullopt;
}

std::optional<std::string> keptDxfValue(const DxfOut& out, AcDbObjectId id, int key) {
    const std::optional<DxfRawGroups> kept = keptDxfValues(out, id);
    return kept ? keptDxfValue(*kept, key) : std::nullopt;
}

std::optional<std::string> dxfValueAsRead(const DxfOut& out, AcDbObjectId id, int key) {
    const std::optional<DxfRawGroups> kept = keptValues().findAsRemembered(out.database(), id);
    return kept ? keptDxfValue(*kept, key) : std::nullopt;
}

void keepDxfGroupsLeftOut(const std::vector<int>& codes, DxfIn& in, size_t start, size_t end) {
    std::string leftOut;
    for (const int code : codes) {
        size_t i = start;
        while (i < end && in.record().code(i) != code) ++i;
        if (i == end) leftOut += ' ' + std::to_string(code);
    }
    // Each code ends up between spaces: with codes 10, 20, 30 and only 10 found, the value is " 20
    // 30 ", so one code can be matched whole.
    if (!leftOut.empty()) in.load().keptValues().add(kLeftOutKey, leftOut + ' ');
}

std::string dxfGroupsLeftOut(const DxfOut& out, AcDbObjectId id) {
    return keptDxfValue(out, id, kLeftOutKey).value_or(std::string());
}

void keepDxfConstant(DxfIn& in, double written) {
    // Only the first group of a code is compared; later ones are set aside as spares.
    if (!in.firstOfItsCode()) {
        in.keepAsSpare();
        return;
    }
    const double value = dxfValueType(in.code()) == DxfValueType::kReal ? in.real() : static_cast<double>(in.integer());
    // The file's text is kept only when it differs: with 0 written, a file giving 1 keeps "1", and
    // a file giving 0 keeps nothing.
    if (value != written) in.load().keptValues().add(in.code(), in.keptValue());
}

void writeKeptDxfConstant(DxfOut& out, AcDbObjectId id, int code, double written) {
    if (const auto given = keptDxfValue(out, id, code)) out.writer().raw(code, *given);
    else if (dxfValueType(code) == DxfValueType::kReal) out.writer().real(code, written);
    else out.writer().integer(code, static_cast<long long>(written));
}

// An index the reader refused (out of the palette) is not kept: written back,
// it would be refused again when the save is read.
// The true colour is kept beside it (as 420), so that the index goes with
// that colour alone.
void keepDxfIndexBesideTrueColor(DxfIn& in) {
    // Starts at 1, past the record's first group.
    for (size_t i = 1; i < in.record().size(); ++i) {
        if (in.record().code(i) != 62) continue;
        std::string value = in.keptValueAt(i);
        long long index = 0;
        double real = 0;
        // As the reader takes it: an integer, or a real cut to one.
        const bool isIndex = parseDxfInt(value, index) ? isDxfColorIndex(index)
                                                       : parseDxfDouble(value, real) && real > -257 && real < 257;
        if (!isIndex) continue;
        in.load().keptValues().add(62, std::move(value));
        // The group being read is the 420, so its integer records the true colour this index stood
        // beside.
        in.load().keptValues().add(420, std::to_string(in.integer()));
        return;
    }
}

bool writeKeptDxfIndexBesideTrueColor(DxfOut& out, int code, AcDbObjectId id, const AcCmColor& color,
                                      std::optional<bool> off) {
    if (!color.isByColor()) return false;
    const auto index = dxfValueAsRead(out, id, 62);
    const auto beside = index ? dxfValueAsRead(out, id, 420) : std::nullopt;
    long long rgb = 0;
    // Both groups must have been read, and the object's colour must still equal that true colour.
    if (!beside || !parseDxfInt(*beside, rgb) || !(dxfTrueColor(rgb) == color)) return false;
    long long given = 0;
    double real = 0;
    if (!parseDxfInt(*index, given) && parseDxfDouble(*index, real)) given = static_cast<long long>(real);
    // When off is given and disagrees with the sign, the sign is flipped: a read "5" on a layer
    // that is off is written as -5.
    if (off && (given < 0) != *off) out.writer().integer(code, *off ? -std::llabs(given) : std::llabs(given));
    else out.writer().raw(code, *index);
    // With code -1, no index is written, only the 420.
    writeDxfColor(out, -1, color);
    return true;
}

}  // namespace cadhost
