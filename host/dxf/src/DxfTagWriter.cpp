#include "DxfTagWriter.h"

#include "DxfText.h"

#include <charconv>
#include <cmath>

namespace cadhost {

namespace {

constexpr size_t kChunk = 1 << 20;

}  // namespace

void DxfTagWriter::code(int code) {
    // Right-aligned in three columns, as CAD programs write them.
    if (code >= 0 && code < 1000) {
        char line[4] = {' ', ' ', static_cast<char>('0' + code % 10), '\n'};
        if (code >= 10) line[1] = static_cast<char>('0' + code / 10 % 10);
        if (code >= 100) line[0] = static_cast<char>('0' + code / 100);
        out_.append(line, sizeof line);
        return;
    }
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, code);
    (void)ec;
    for (auto width = end - digits; width < 3; ++width) out_ += ' ';
    out_.append(digits, end);
    out_ += '\n';
}

void DxfTagWriter::endLine() {
    out_ += '\n';
    if (sink_ && out_.size() >= kChunk) {
        if (ok_) ok_ = sink_(out_);
        out_.clear();
    }
}

void DxfTagWriter::text(int c, std::wstring_view value) {
    code(c);
    appendDxfText(out_, value);
    endLine();
}

void DxfTagWriter::text(int c, std::string_view utf8) {
    code(c);
    appendDxfText(out_, utf8);
    endLine();
}

void DxfTagWriter::raw(int c, std::string_view value) {
    code(c);
    out_.append(value);
    endLine();
}

namespace {
// The shortest text of a whole number of at most 15 digits, as std::to_chars
// gives it: fixed unless the scientific form is shorter ("1e+05"). False for
// any other value (and for -0).
bool wholeNumberText(double value, std::string& out) {
    if (!(value > -1e15 && value < 1e15)) return false;
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) != value || (whole == 0 && std::signbit(value))) return false;
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, whole);
    (void)ec;
    const char* first = digits[0] == '-' ? digits + 1 : digits;
    const auto length = end - first;
    auto significant = length;
    while (significant > 1 && first[significant - 1] == '0') --significant;
    // Scientific: d[.ddd]e+XX.
    const auto scientific = significant + (significant > 1 ? 1 : 0) + 4;
    if (length > scientific) return false;
    out.append(digits, end);
    // Other readers tell reals by the point: 1 is written "1.0".
    out += ".0";
    return true;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// The shortest text of a value that is not whole, at least 0.001 in size and
// of at most 15 significant digits, as std::to_chars gives it, without its
// general search: the fewest places k after the point for which the nearest
// whole number m to value * 10^k gives value back as m / 10^k. Below 2^53 that
// division rounds exactly as reading the text does, and with at most 15
// digits no other text of k places reads back to value; fixed notation is
// never longer than the scientific form here. False for any other value.
bool shortDecimalText(double value, std::string& out) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-3 && magnitude < 1e15) || std::trunc(magnitude) == magnitude) return false;
    for (int places = 1; places < 19; ++places) {
        const double scaled = magnitude * kPowersOfTen[places];
        if (scaled >= 1e15) return false;
        const double nearest = std::nearbyint(scaled);
        // A whole number that gives value back lies within an ulp of scaled:
        // the division is done only for those.
        if (std::fabs(scaled - nearest) > scaled * 4.5e-16 || nearest / kPowersOfTen[places] != magnitude) continue;
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(nearest));
        (void)ec;
        const auto length = static_cast<int>(end - digits);
        if (value < 0) out += '-';
        if (length > places) {
            out.append(digits, static_cast<size_t>(length - places));
            out += '.';
            out.append(end - places, static_cast<size_t>(places));
        } else {
            out += "0.";
            out.append(static_cast<size_t>(places - length), '0');
            out.append(digits, static_cast<size_t>(length));
        }
        return true;
    }
    return false;
}
}  // namespace

void DxfTagWriter::real(int c, double value) {
    code(c);
    if (!wholeNumberText(value, out_) && !shortDecimalText(value, out_)) {
        char digits[32];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        (void)ec;
        out_.append(digits, end);
        // Other readers tell reals by the point: 1 is written "1.0".
        if (std::isfinite(value) && std::string_view(digits, end - digits).find_first_of(".e") == std::string_view::npos)
            out_ += ".0";
    }
    endLine();
}

void DxfTagWriter::integer(int c, long long value) {
    code(c);
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    out_.append(digits, end);
    endLine();
}

void DxfTagWriter::handle(int c, unsigned long long handle) {
    code(c);
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, handle, 16);
    (void)ec;
    for (char* p = digits; p != end; ++p)
        if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
    out_.append(digits, end);
    endLine();
}

void DxfTagWriter::binary(int c, const void* data, size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    code(c);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        out_ += kHex[bytes[i] >> 4];
        out_ += kHex[bytes[i] & 15];
    }
    endLine();
}

void DxfTagWriter::point(int c, double x, double y, double z) {
    real(c, x);
    real(c + 10, y);
    real(c + 20, z);
}

void DxfTagWriter::point2d(int c, double x, double y) {
    real(c, x);
    real(c + 10, y);
}

void DxfTagWriter::beginSection(std::string_view name) {
    text(0, "SECTION");
    text(2, name);
}

bool DxfTagWriter::finish() {
    if (sink_ && !out_.empty()) {
        if (ok_) ok_ = sink_(out_);
        out_.clear();
    }
    return ok_;
}

}  // namespace cadhost
