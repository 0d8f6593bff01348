#include "DxfTagReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace cadhost {

namespace {

constexpr size_t kWindow = 1 << 20;
constexpr size_t kMinWindow = 4096;

// Group codes are parsed on every tag, so by hand rather than through from_chars
// with its blank trimming around it.
bool parseCode(std::string_view text, int& code) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && *p == '-') negative = true, ++p;
    if (p == end || *p < '0' || *p > '9') return false;
    int value = 0;
    int digits = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        if (++digits > 6) return false;
        value = value * 10 + (*p - '0');
    }
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    if (p != end) return false;
    code = negative ? -value : value;
    return true;
}

}  // namespace

std::unique_ptr<DxfTagReader> DxfTagReader::openFile(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno == EACCES ? "no permission to read " + path : "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<DxfTagReader>(new DxfTagReader(fd));
}

// A file smaller than the window is read through a window of its size.
DxfTagReader::DxfTagReader(int fd) : fd_(fd) {
    struct stat st {};
    const size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : kWindow;
    buffer_.resize(std::clamp(size + 1, kMinWindow, kWindow));
}

DxfTagReader::DxfTagReader(std::string text) : buffer_(std::move(text)), end_(buffer_.size()), eof_(true) {
    if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) begin_ = 3;
}

DxfTagReader::~DxfTagReader() {
    if (fd_ >= 0) ::close(fd_);
}

void DxfTagReader::fail(long line, std::string_view what) {
    if (!error_.empty()) return;
    error_ = "DXF line " + std::to_string(line) + ": ";
    error_ += what;
}

bool DxfTagReader::refill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const bool atStart = lines_ == 0 && end_ == 0;
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        fail(lines_ + 1, std::string("read error: ") + std::strerror(errno));
        eof_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<size_t>(got);
    if (atStart && end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
    return true;
}

// Inline: called twice for every tag.
inline bool DxfTagReader::readLine(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const void* nl = std::memchr(start, '\n', end_ - begin_);
        if (nl) {
            const char* stop = static_cast<const char*>(nl);
            begin_ += static_cast<size_t>(stop - start) + 1;
            if (stop != start && stop[-1] == '\r') --stop;
            line = std::string_view(start, static_cast<size_t>(stop - start));
            ++lines_;
            return true;
        }
        if (!refill()) break;
    }
    if (begin_ == end_ || failed()) return false;
    // The last line of a file without a final line end.
    std::string_view rest(buffer_.data() + begin_, end_ - begin_);
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    begin_ = end_;
    line = rest;
    ++lines_;
    return true;
}

bool DxfTagReader::next(DxfTag& tag) {
    repeated_ = pushedBack_;
    if (pushedBack_) {
        pushedBack_ = false;
        tag = last_;
        return true;
    }
    if (failed()) return false;
    std::string_view codeLine;
    if (!readLine(codeLine)) return false;
    const long line = lines_;
    int code = 0;
    if (!parseCode(codeLine, code)) {
        fail(line, "group code expected");
        return false;
    }
    std::string_view value;
    if (!readLine(value)) {
        fail(line + 1, "value expected (unexpected end of file)");
        return false;
    }
    last_.code = code;
    last_.value = value;
    last_.line = line;
    tag = last_;
    return true;
}

std::string_view trimDxfBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool parseDxfInt(std::string_view text, long long& value) {
    text = trimDxfBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Most reals in a drawing are plain decimals of a few digits ("1234.125").
// When the digits make a whole number of at most 2^53 and at most 22 follow
// the point, both it and the power of ten are exact doubles, so one division
// rounds to the nearest double as from_chars does. False for anything else.
bool parsePlainDecimal(std::string_view text, double& value) {
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int after = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    if (p != end && *p == '.') {
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, ++count, ++after)
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p != end || count == 0 || count > 19 || after > 22 || digits > (std::uint64_t{1} << 53)) return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[after];
    value = negative ? -magnitude : magnitude;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool parseDxfDouble(std::string_view text, double& value) {
    text = trimDxfBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (parsePlainDecimal(text, value)) return true;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

bool parseDxfHandle(std::string_view text, unsigned long long& value) {
    text = trimDxfBlanks(text);
    // Handles of up to 16 digits cannot overflow: read digit by digit.
    if (!text.empty() && text.size() <= 16) {
        unsigned long long handle = 0;
        size_t i = 0;
        for (int digit; i < text.size() && (digit = hexDigit(text[i])) >= 0; ++i)
            handle = handle << 4 | static_cast<unsigned>(digit);
        if (i == text.size()) {
            value = handle;
            return true;
        }
    }
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

}  // namespace cadhost
