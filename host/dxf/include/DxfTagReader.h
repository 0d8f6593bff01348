#pragma once
// The tag layer under the DXF reader: a drawing file is a stream of groups,
// each a group-code line and a value line. The reader hands them out one at a
// time without copying, so a file of any size is read through one small window.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace cadhost {

struct DxfTag {
    int code = 0;
    std::string_view value;  // the value line as stored, without its line end
    long line = 0;           // line of the group code, counted from 1
};

class DxfTagReader {
public:
    // Reads a file through a window that grows only for lines longer than it.
    // Null with *error set when the file cannot be opened or is no regular file.
    static std::unique_ptr<DxfTagReader> openFile(const std::string& path, std::string* error);
    // The same from the start of a file open for reading (path names it in
    // messages); the reader reads through its own copy of the descriptor,
    // which shares the file's position with fd, so one reader at a time.
    static std::unique_ptr<DxfTagReader> readFromStart(int fd, const std::string& path, std::string* error);
    // Reads text held in memory.
    explicit DxfTagReader(std::string text);
    ~DxfTagReader();
    DxfTagReader(const DxfTagReader&) = delete;
    DxfTagReader& operator=(const DxfTagReader&) = delete;

    // The next tag; its value stays valid until the next call, or while it is
    // pinned (below). False at the end of the input or on an error (then
    // failed() and error() tell which).
    bool next(DxfTag& tag);
    // The next call to next() hands out the last tag again.
    void pushBack() { pushedBack_ = true; }
    // Whether the last tag next() handed out was one pushed back.
    bool repeated() const { return repeated_; }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Records the first error, with the line it was found on.
    void fail(long line, std::string_view what);

    // Line of the last line read, for messages about the end of the input.
    long lineCount() const { return lines_; }

    // Keeps the input from a value handed out on (and every tag after it)
    // until unpinned, so that a record's values can be kept as views rather
    // than copies. The window may move the pinned part: pinned() is where it
    // starts now, and a value is found again by its offset from there.
    void pin(const char* value) { pin_ = static_cast<size_t>(value - buffer_.data()); }
    void unpin() { pin_ = kNoPin; }
    const char* pinned() const { return buffer_.data() + pin_; }

private:
    explicit DxfTagReader(int fd);
    bool nextSlowly(DxfTag& tag);
    bool readLine(std::string_view& line);
    bool refill();

    static constexpr size_t kNoPin = static_cast<size_t>(-1);
    int fd_ = -1;
    // The window; a line end always follows its last byte read (at end_), so
    // that a line is found without a bound check.
    std::string buffer_;
    size_t begin_ = 0;  // unread part of buffer_
    size_t end_ = 0;
    size_t pin_ = kNoPin;
    bool eof_ = false;
    long lines_ = 0;
    // The last tag, for pushBack. Kept field by field: a copy of a whole tag
    // just stored field by field would wait for the stores to finish (the
    // processor does not forward them to one wider load).
    void remember(int code, const char* value, size_t size, long line) {
        lastCode_ = code;
        lastValue_ = value;
        lastSize_ = size;
        lastLine_ = line;
    }
    int lastCode_ = 0;
    const char* lastValue_ = nullptr;
    size_t lastSize_ = 0;
    long lastLine_ = 0;
    bool pushedBack_ = false;
    bool repeated_ = false;
    std::string error_;
};

// A value line without the blanks (spaces, tabs) around it, as the number
// parsers below read it.
std::string_view trimDxfBlanks(std::string_view text);

// Numbers as stored in a value line (surrounding blanks allowed). False when
// the text is not a number of that kind. Inline below: the plain forms that
// nearly every number of a drawing takes; the rest out of line.
bool parseDxfInt(std::string_view text, long long& value);
bool parseDxfDouble(std::string_view text, double& value);
bool parseDxfHandle(std::string_view text, unsigned long long& value);
// The bytes a binary chunk's hexadecimal digits stand for, two digits a byte
// in either case; false for an odd number of digits or one that is none.
bool parseDxfChunk(std::string_view hex, std::string& bytes);

namespace dxfnumber {

bool parseInt(std::string_view text, long long& value);
bool parseDouble(std::string_view text, double& value);
bool parseHandle(std::string_view text, unsigned long long& value);

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Most reals in a drawing are plain decimals of a few digits ("1234.125").
// When the digits make a whole number of at most 2^53 and at most 22 follow
// the point, both it and the power of ten are exact doubles, so one division
// rounds to the nearest double as from_chars does. False for anything else.
inline bool parsePlainDecimal(std::string_view text, double& value) {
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

// A sign and at most 18 digits cannot overflow.
inline bool parsePlainInt(std::string_view text, long long& value) {
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    if (p == end || end - p > 18) return false;
    long long n = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - '0';
        if (digit > 9) return false;
        n = n * 10 + digit;
    }
    value = negative ? -n : n;
    return true;
}

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Handles of up to 16 digits cannot overflow: read digit by digit.
inline bool parsePlainHandle(std::string_view text, unsigned long long& value) {
    if (text.empty() || text.size() > 16) return false;
    unsigned long long handle = 0;
    for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) return false;
        handle = handle << 4 | static_cast<unsigned>(digit);
    }
    value = handle;
    return true;
}

}  // namespace dxfnumber

inline bool parseDxfInt(std::string_view text, long long& value) {
    return dxfnumber::parsePlainInt(text, value) || dxfnumber::parseInt(text, value);
}
inline bool parseDxfDouble(std::string_view text, double& value) {
    return dxfnumber::parsePlainDecimal(text, value) || dxfnumber::parseDouble(text, value);
}
inline bool parseDxfHandle(std::string_view text, unsigned long long& value) {
    return dxfnumber::parsePlainHandle(text, value) || dxfnumber::parseHandle(text, value);
}

// Most tags of a drawing take the steps below: a group code of a few digits
// and a value line within the window. Anything else (a pushed-back tag, the
// end of the window, a blank or a sign where it is unusual, a fault) goes the
// long way, which reads the same tags and reports the same faults.
inline bool DxfTagReader::next(DxfTag& tag) {
    if (pushedBack_ || failed()) return nextSlowly(tag);
    const char* const start = buffer_.data() + begin_;
    const char* const stop = buffer_.data() + end_;
    const char* p = start;
    while (*p == ' ') ++p;
    unsigned digit = static_cast<unsigned char>(*p) - '0';
    if (digit > 9) return nextSlowly(tag);
    int code = static_cast<int>(digit);
    ++p;
    for (int digits = 1; (digit = static_cast<unsigned char>(*p) - '0') <= 9; ++p) {
        if (++digits > 6) return nextSlowly(tag);
        code = code * 10 + static_cast<int>(digit);
    }
    if (*p == '\r') ++p;
    if (*p != '\n' || p == stop) return nextSlowly(tag);
    const char* const value = ++p;
    // The value's line end: eight bytes at a time while the window has them.
    for (;;) {
        if (stop - p < 8) {
            p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p) + 1));
            break;
        }
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Aull;
        const std::uint64_t found = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
        if (found) {
            p += __builtin_ctzll(found) / 8;
            break;
        }
        p += 8;
    }
    if (p == stop) return nextSlowly(tag);
    const char* valueEnd = p;
    if (valueEnd != value && valueEnd[-1] == '\r') --valueEnd;
    begin_ = static_cast<size_t>(p + 1 - buffer_.data());
    lines_ += 2;
    repeated_ = false;
    const size_t size = static_cast<size_t>(valueEnd - value);
    tag.code = code;
    tag.value = std::string_view(value, size);
    tag.line = lines_ - 1;
    remember(code, value, size, lines_ - 1);
    return true;
}

}  // namespace cadhost
