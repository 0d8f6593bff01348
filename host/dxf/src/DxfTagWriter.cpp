#include "DxfTagWriter.h"

#include "DxfText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace cadhost {

namespace {

// What goes to the sink at a time. A save writes a megabyte at a time (fewer,
// larger writes: a save in smaller pieces takes longer) in a buffer mapped
// from the system for the save alone, apart from the heap, whatever the
// allocator's settings. Where the system has no such megabyte to give (a
// memory cap the heap has grown to), the save goes on in pieces of 64 KiB
// that the heap's own free blocks hold, else of 4 KiB (a heap a command
// cancelled short of memory left in pieces holds those): a drawing saved
// before such a command is saved after it under the same memory. The larger
// pieces refused are no failure; only the smallest is memory the save needs.
constexpr size_t kLargePiece = size_t{1} << 20;
constexpr size_t kMiddlePiece = size_t{1} << 16;
constexpr size_t kSmallPiece = size_t{1} << 12;
// Room past a piece for the group that fills it.
constexpr size_t kSlack = 4096;

// Memory of the system's for a save's buffer, or null.
char* mapFromTheSystem(size_t bytes) {
    void* const at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : static_cast<char*>(at);
}

// The line of each group code below 1000, right-aligned in three columns as
// CAD programs write them.
constexpr auto kCodeLines = [] {
    std::array<std::array<char, 4>, 1000> lines{};
    for (int code = 0; code < 1000; ++code) {
        lines[static_cast<size_t>(code)] = {code >= 100 ? static_cast<char>('0' + code / 100) : ' ',
                                            code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ',
                                            static_cast<char>('0' + code % 10), '\n'};
    }
    return lines;
}();

}  // namespace

void DxfTagWriter::Release::operator()(char* buffer) const noexcept {
    if (mapped == kFromMalloc) std::free(buffer);
    else if (mapped) ::munmap(buffer, mapped);
    else delete[] buffer;
}

char* DxfTagWriter::grow(size_t n) {
    // With a sink, what is written goes out whenever a piece is full, so the
    // buffer grows only for a group longer than the room left. Without one
    // (one object's groups, read back at once) it starts small: a large first
    // buffer costs more than the object.
    if (sink_ && !buffer_) {
        piece_ = kSmallPiece;
        if (n <= kSlack) {
            if (char* const mapped = mapFromTheSystem(kLargePiece + kSlack)) {
                buffer_ = std::unique_ptr<char[], Release>(mapped, Release{kLargePiece + kSlack});
                capacity_ = kLargePiece + kSlack;
                piece_ = kLargePiece;
                return buffer_.get();
            }
            // malloc, not operator new: refused, it is no failure of the host's.
            if (auto* const heap = static_cast<char*>(std::malloc(kMiddlePiece + kSlack))) {
                buffer_ = std::unique_ptr<char[], Release>(heap, Release{kFromMalloc});
                capacity_ = kMiddlePiece + kSlack;
                piece_ = kMiddlePiece;
                return buffer_.get();
            }
        }
    }
    const size_t first = sink_ ? piece_ + kSlack : 4096;
    const size_t capacity = std::max({first, capacity_ * 2, used_ + n});
    std::unique_ptr<char[], Release> buffer(new char[capacity]);
    if (used_ > 0) std::memcpy(buffer.get(), buffer_.get(), used_);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
    return buffer_.get() + used_;
}

void DxfTagWriter::put(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(room(text.size()), text.data(), text.size());
    used_ += text.size();
}

void DxfTagWriter::code(int code) {
    // Right-aligned in three columns, as CAD programs write them.
    char* p = room(16);
    if (code >= 0 && code < 1000) {
        std::memcpy(p, kCodeLines[static_cast<size_t>(code)].data(), 4);
        used_ += 4;
        return;
    }
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, code);
    (void)ec;
    const auto width = end - digits;
    for (auto pad = width; pad < 3; ++pad) *p++ = ' ', ++used_;
    std::memcpy(p, digits, static_cast<size_t>(width));
    p[width] = '\n';
    used_ += static_cast<size_t>(width) + 1;
}

void DxfTagWriter::endLine() {
    *room(1) = '\n';
    ++used_;
    if (sink_ && used_ >= piece_) {
        if (ok_) ok_ = sink_(std::string_view(buffer_.get(), used_));
        used_ = 0;
    }
}

void DxfTagWriter::text(int c, std::wstring_view value) {
    code(c);
    scratch_.clear();
    appendDxfText(scratch_, value);
    put(scratch_);
    endLine();
}

void DxfTagWriter::text(int c, std::string_view utf8) {
    code(c);
    scratch_.clear();
    appendDxfText(scratch_, utf8);
    put(scratch_);
    endLine();
}

void DxfTagWriter::raw(int c, std::string_view value) {
    code(c);
    put(value);
    endLine();
}

namespace {
// The shortest text of a whole number of at most 15 digits, as std::to_chars
// gives it: fixed unless the scientific form is shorter ("1e+05"). False for
// any other value (and for -0). Writes at most 24 characters at out and
// returns their end.
char* wholeNumberText(double value, char* out) {
    if (!(value > -1e15 && value < 1e15)) return nullptr;
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) != value || (whole == 0 && std::signbit(value))) return nullptr;
    char* end = std::to_chars(out, out + 24, whole).ptr;
    const char* first = out[0] == '-' ? out + 1 : out;
    const auto length = end - first;
    auto significant = length;
    while (significant > 1 && first[significant - 1] == '0') --significant;
    // Scientific: d[.ddd]e+XX.
    const auto scientific = significant + (significant > 1 ? 1 : 0) + 4;
    if (length > scientific) return nullptr;
    // Other readers tell reals by the point: 1 is written "1.0".
    *end++ = '.';
    *end++ = '0';
    return end;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// The shortest text of a value that is not whole, at least 0.001 in size and
// of at most 15 significant digits, as std::to_chars gives it, without its
// general search: the fewest places k after the point for which the nearest
// whole number m to value * 10^k gives value back as m / 10^k. Below 2^53 that
// division rounds exactly as reading the text does, and with at most 15
// digits no other text of k places reads back to value; fixed notation is
// never longer than the scientific form here. Null for any other value; else
// writes at most 24 characters at out and returns their end.
char* shortDecimalText(double value, char* out) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-3 && magnitude < 1e15) || std::trunc(magnitude) == magnitude) return nullptr;
    for (int places = 1; places < 19; ++places) {
        const double scaled = magnitude * kPowersOfTen[places];
        if (scaled >= 1e15) return nullptr;
        const double nearest = std::nearbyint(scaled);
        // A whole number that gives value back lies within an ulp of scaled:
        // the division is done only for those.
        if (std::fabs(scaled - nearest) > scaled * 4.5e-16 || nearest / kPowersOfTen[places] != magnitude) continue;
        char digits[24];
        char* end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(nearest)).ptr;
        const auto length = static_cast<int>(end - digits);
        if (value < 0) *out++ = '-';
        if (length > places) {
            out = std::copy(digits, end - places, out);
            *out++ = '.';
            return std::copy(end - places, end, out);
        }
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, places - length, '0');
        return std::copy(digits, end, out);
    }
    return nullptr;
}
}  // namespace

void DxfTagWriter::real(int c, double value) {
    code(c);
    char* const start = room(32);
    char* end = wholeNumberText(value, start);
    if (!end) end = shortDecimalText(value, start);
    if (!end) {
        if (!std::isfinite(value)) ++nonFinite_;
        end = std::to_chars(start, start + 32, value).ptr;
        // Other readers tell reals by the point: 1 is written "1.0".
        if (std::isfinite(value) && std::string_view(start, end - start).find_first_of(".e") == std::string_view::npos) {
            *end++ = '.';
            *end++ = '0';
        }
    }
    used_ += static_cast<size_t>(end - start);
    endLine();
}

void DxfTagWriter::integer(int c, long long value) {
    code(c);
    char* const start = room(24);
    used_ += static_cast<size_t>(std::to_chars(start, start + 24, value).ptr - start);
    endLine();
}

void DxfTagWriter::handle(int c, unsigned long long handle) {
    code(c);
    char* const start = room(24);
    char* const end = std::to_chars(start, start + 24, handle, 16).ptr;
    for (char* p = start; p != end; ++p)
        if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
    used_ += static_cast<size_t>(end - start);
    endLine();
}

void DxfTagWriter::binary(int c, const void* data, size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    code(c);
    char* p = room(2 * size);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        *p++ = kHex[bytes[i] >> 4];
        *p++ = kHex[bytes[i] & 15];
    }
    used_ += 2 * size;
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
    if (sink_ && used_ > 0) {
        if (ok_) ok_ = sink_(std::string_view(buffer_.get(), used_));
        used_ = 0;
    }
    return ok_;
}

const std::string& DxfTagWriter::text() const {
    text_.assign(buffer_.get() ? buffer_.get() : "", used_);
    return text_;
}

}  // namespace cadhost
