#pragma once
// Changes of a DXF file's structure for the fuzz target, beside libFuzzer's
// byte-level ones, which seldom move a group across a subclass marker, swap
// two groups or repeat one: a group moved across a marker of its record, two
// groups of a record swapped, one repeated or dropped, a value set near the
// limits of its type (or to a handle of another record), a record copied to
// another place, and records of one drawing spliced into another. Text files
// only: a binary one (or bytes that are no groups) gives nothing, and the
// caller mutates its bytes instead.

#include "DxfBinary.h"
#include "DxfGroupCodes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemkfuzz {

struct DxfGroup {
    int code;
    std::string value;
};

enum class DxfMutation { kMoveAcrossMarker, kSwap, kRepeat, kDrop, kNearLimit, kCopyRecord, kCount };

// The groups of a text DXF; false for bytes that are none (a binary file, a
// code that is no number, an odd number of lines).
inline bool parseDxfGroups(std::string_view bytes, std::vector<DxfGroup>& groups) {
    groups.clear();
    if (cadhost::isBinaryDxf(bytes)) return false;
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::string_view code = lines[i];
        while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
        int value = 0;
        bool negative = false;
        if (!code.empty() && code.front() == '-') {
            negative = true;
            code.remove_prefix(1);
        }
        if (code.empty() || code.size() > 4) return false;
        for (const char c : code) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        groups.push_back({negative ? -value : value, std::string(lines[i + 1])});
    }
    return !groups.empty();
}

inline std::string formatDxfGroups(const std::vector<DxfGroup>& groups) {
    std::string text;
    for (const DxfGroup& g : groups) text += std::to_string(g.code) + "\n" + g.value + "\n";
    return text;
}

namespace detail {

// The first group of each record (a group 0), and the end.
inline std::vector<size_t> recordStarts(const std::vector<DxfGroup>& groups) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == 0) starts.push_back(i);
    starts.push_back(groups.size());
    return starts;
}

inline size_t pick(std::mt19937& rng, size_t count) {
    return std::uniform_int_distribution<size_t>(0, count - 1)(rng);
}

// Values at the limits of the group's type.
inline std::string nearLimit(int code, const std::vector<DxfGroup>& groups, std::mt19937& rng) {
    static const char* const reals[] = {"0", "-0.0", "1e308", "-1e308", "4.9e-324", "1e16", "360", "359.9999999999739",
                                        "-360", "6.283185307179586", "1e-12", "-1"};
    static const char* const shorts[] = {"0", "-1", "32767", "-32768", "32768", "65535", "256", "257"};
    static const char* const longs[] = {"0", "-1", "2147483647", "-2147483648", "4294967296", "9223372036854775807"};
    static const char* const handles[] = {"0", "1", "FFFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFF", "10000000000000000", ""};
    static const char* const texts[] = {"", " ", "\\U+D800x", "\\U+212", "%%c", "^J", "{\\P}", "*Model_Space", "0"};
    using cadhost::DxfValueType;
    switch (cadhost::dxfValueType(code)) {
    case DxfValueType::kReal: return reals[pick(rng, std::size(reals))];
    case DxfValueType::kInt16:
    case DxfValueType::kBool: return shorts[pick(rng, std::size(shorts))];
    case DxfValueType::kInt32:
    case DxfValueType::kInt64: return longs[pick(rng, std::size(longs))];
    case DxfValueType::kHandle: {
        // Half the time the handle of another record.
        std::vector<const std::string*> given;
        for (const DxfGroup& g : groups)
            if (g.code == 5 || g.code == 105) given.push_back(&g.value);
        if (!given.empty() && rng() % 2) return *given[pick(rng, given.size())];
        return handles[pick(rng, std::size(handles))];
    }
    case DxfValueType::kString: return texts[pick(rng, std::size(texts))];
    case DxfValueType::kBinary: return "";
    }
    return "";
}

}  // namespace detail

// The groups changed by one mutation of the kind; false when the file has
// nothing it applies to (no record with a marker and another group ...).
inline bool mutateDxfGroups(std::vector<DxfGroup>& groups, DxfMutation kind, std::mt19937& rng) {
    using detail::pick;
    const std::vector<size_t> starts = detail::recordStarts(groups);
    if (starts.size() < 2) return false;
    // A record with more than its group 0.
    std::vector<std::pair<size_t, size_t>> records;
    for (size_t r = 0; r + 1 < starts.size(); ++r)
        if (starts[r + 1] - starts[r] > 1) records.emplace_back(starts[r], starts[r + 1]);
    if (records.empty()) return false;
    const auto [begin, end] = records[pick(rng, records.size())];
    const size_t own = begin + 1;  // the record's groups after its group 0
    switch (kind) {
    case DxfMutation::kMoveAcrossMarker: {
        std::vector<size_t> markers;
        for (size_t i = own; i < end; ++i)
            if (groups[i].code == 100) markers.push_back(i);
        if (markers.empty() || end - own < 2) return false;
        const size_t marker = markers[pick(rng, markers.size())];
        size_t from = own + pick(rng, end - own);
        if (from == marker) return false;
        const DxfGroup moved = groups[from];
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(from));
        // Just past the marker, on its other side.
        const size_t markerNow = from < marker ? marker - 1 : marker;
        const size_t to = from < marker ? markerNow + 1 : markerNow;
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(to), moved);
        return true;
    }
    case DxfMutation::kSwap: {
        if (end - own < 2) return false;
        const size_t a = own + pick(rng, end - own), b = own + pick(rng, end - own);
        if (a == b || groups[a].code == groups[b].code) return false;
        std::swap(groups[a], groups[b]);
        return true;
    }
    case DxfMutation::kRepeat: {
        const size_t at = own + pick(rng, end - own);
        const size_t to = own + pick(rng, end - own + 1);
        const DxfGroup copy = groups[at];
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(to), copy);
        return true;
    }
    case DxfMutation::kDrop: {
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(own + pick(rng, end - own)));
        return true;
    }
    case DxfMutation::kNearLimit: {
        DxfGroup& g = groups[own + pick(rng, end - own)];
        std::string value = detail::nearLimit(g.code, groups, rng);
        if (value == g.value) return false;
        g.value = std::move(value);
        return true;
    }
    case DxfMutation::kCopyRecord: {
        const std::vector<DxfGroup> record(groups.begin() + static_cast<std::ptrdiff_t>(begin),
                                           groups.begin() + static_cast<std::ptrdiff_t>(end));
        const size_t to = starts[pick(rng, starts.size())];
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(to), record.begin(), record.end());
        return true;
    }
    case DxfMutation::kCount: break;
    }
    return false;
}

// The bytes with one to three structural mutations; empty for bytes that are
// no text DXF or where none applied.
inline std::string mutateDxfGroups(std::string_view bytes, unsigned int seed) {
    std::vector<DxfGroup> groups;
    if (!parseDxfGroups(bytes, groups)) return {};
    std::mt19937 rng(seed);
    bool changed = false;
    for (size_t n = 1 + detail::pick(rng, 3); n > 0; --n) {
        const auto kind = static_cast<DxfMutation>(detail::pick(rng, static_cast<size_t>(DxfMutation::kCount)));
        changed = mutateDxfGroups(groups, kind, rng) || changed;
    }
    return changed ? formatDxfGroups(groups) : std::string();
}

// One to three records of other (each from its group 0 to the next) put into
// into, each at the start of one of its records; empty when either is no
// text DXF.
inline std::string spliceDxfRecords(std::string_view into, std::string_view other, unsigned int seed) {
    std::vector<DxfGroup> groups, donor;
    if (!parseDxfGroups(into, groups) || !parseDxfGroups(other, donor)) return {};
    const std::vector<size_t> donorStarts = detail::recordStarts(donor);
    if (donorStarts.size() < 2) return {};
    std::mt19937 rng(seed);
    for (size_t n = 1 + detail::pick(rng, 3); n > 0; --n) {
        const size_t r = detail::pick(rng, donorStarts.size() - 1);
        const std::vector<size_t> starts = detail::recordStarts(groups);
        const size_t to = starts[detail::pick(rng, starts.size())];
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(to),
                      donor.begin() + static_cast<std::ptrdiff_t>(donorStarts[r]),
                      donor.begin() + static_cast<std::ptrdiff_t>(donorStarts[r + 1]));
    }
    return formatDxfGroups(groups);
}

}  // namespace vemkfuzz
