/*
 * Reads DXF group tags from a file or from a string, cutting lines out of a window buffer that
 * refill compacts and reads into, two lines per tag: a group code, then its value. A UTF-8 byte
 * order mark at the very start is skipped. The reader works on its own duplicate of the descriptor
 * and closes it when destroyed. Only the first failure is kept, and after it no further line is
 * read. The free helpers parse values: integers, reals, hexadecimal handles and hexadecimal binary
 * chunks.
 */
#include "DxfTagReader.h"

#include "HostFailures.h"
#include "RegularFile.h"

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

// The largest first window; a larger file is read through it in turns, and the buffer doubles only
// when one line fills it.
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
        // Six digits at most, so value cannot overflow an int: "1234567" is refused, while "  -70
        // " gives -70.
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
    const RegularFile file(path);
    if (!file.isOpen()) {
        if (error) *error = "cannot open " + path + ": " + file.error();
        return nullptr;
    }
    return readFromStart(file.descriptor(), path, error);
}

std::unique_ptr<DxfTagReader> DxfTagReader::readFromStart(int fd, const std::string& path, std::string* error) {
    // A close-on-exec duplicate, owned by the reader and closed in its destructor, seeked to 0 so
    // reading starts at the file's beginning.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0 || ::lseek(own, 0, SEEK_SET) != 0) {
        if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
        if (own >= 0) ::close(own);
        return nullptr;
    }
    return std::unique_ptr<DxfTagReader>(new DxfTagReader(own));
}

// A file smaller than the window is read through a window of its size. The
// byte after the window is room for the line end that follows what was read.
DxfTagReader::DxfTagReader(int fd) : fd_(fd) {
    struct stat st {};
    // A 100-byte file gives 101, which is raised to 4096, plus the sentinel byte: 4097. A 5 MiB
    // file, or one whose size fstat cannot give, gets 1 MiB plus one. The byte past the file's
    // size lets the first read take the whole file, so the next read finds the end without
    // doubling the buffer.
    const size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : kWindow;
    buffer_.resize(std::clamp(size + 1, kMinWindow, kWindow) + 1);
    buffer_[end_] = '\n';
}

DxfTagReader::DxfTagReader(std::string text) : buffer_(std::move(text)), end_(buffer_.size()), eof_(true) {
    // The whole text is already in the buffer, so eof_ is set and refill never reads.
    if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) begin_ = 3;
    buffer_ += '\n';
}

DxfTagReader::~DxfTagReader() {
    if (fd_ >= 0) ::close(fd_);
}

void DxfTagReader::fail(long line, std::string_view what) {
    // A later failure, such as the one that follows a read error, does not replace the first.
    if (!error_.empty()) return;
    error_ = "DXF line " + std::to_string(line) + ": ";
    error_ += what;
}

bool DxfTagReader::refill() {
    if (eof_) return false;
    // What is read and not pinned makes room.
    const size_t keep = std::min(begin_, pin_);
    if (keep > 0) {
        std::memmove(buffer_.data(), buffer_.data() + keep, end_ - keep);
        end_ -= keep;
        begin_ -= keep;
        if (pin_ != kNoPin) pin_ -= keep;
    }
    // If the window is still full after moving, it holds one unfinished line, so the buffer
    // doubles to give the read room.
    if (end_ + 1 == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    // The byte order mark is only looked for on the very first read.
    const bool atStart = lines_ == 0 && end_ == 0;
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data() + end_, buffer_.size() - 1 - end_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        recordIfOutOfMemory(errno);
        fail(lines_ + 1, std::string("read error: ") + std::strerror(errno));
        eof_ = true;
        buffer_[end_] = '\n';
        return false;
    }
    if (got == 0) {
        eof_ = true;
        buffer_[end_] = '\n';
        return false;
    }
    end_ += static_cast<size_t>(got);
    buffer_[end_] = '\n';
    if (atStart && end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
    return true;
}

bool DxfTagReader::readLine(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const void* nl = std::memchr(start, '\n', end_ - begin_);
        if (nl) {
            const char* stop = static_cast<const char*>(nl);
            begin_ += static_cast<size_t>(stop - start) + 1;
            // A CRLF line end is taken like LF.
            if (stop != start && stop[-1] == '\r') --stop;
            line = std::string_view(start, static_cast<size_t>(stop - start));
            ++lines_;
            return true;
        }
        if (!refill()) break;
    }
    // Once the file ends, any text left without a line end is the last line, unless reading
    // failed.
    if (begin_ == end_ || failed()) return false;
    // The last line of a file without a final line end.
    std::string_view rest(buffer_.data() + begin_, end_ - begin_);
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    begin_ = end_;
    line = rest;
    ++lines_;
    return true;
}

bool DxfTagReader::nextSlowly(DxfTag& tag) {
    // repeated_ tells the caller whether this tag is the one that was pushed back.
    repeated_ = pushedBack_;
    if (pushedBack_) {
        pushedBack_ = false;
        tag.code = lastCode_;
        tag.value = std::string_view(lastValue_, lastSize_);
        tag.line = lastLine_;
        return true;
    }
    if (failed()) return false;
    std::string_view codeLine;
    if (!readLine(codeLine)) return false;
    // The line number of the code line, which the tag carries; its value is on the next line.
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
    tag.code = code;
    tag.value = value;
    tag.line = line;
    remember(code, value.data(), value.size(), line);
    return true;
}

std::string_view trimDxfBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool parseDxfChunk(std::string_view hex, std::string& bytes) {
    // Two hex digits make each byte: "0A1F" gives 10 and 31. An odd length or a non-hex digit
    // gives false.
    if (hex.size() % 2 != 0) return false;
    bytes.resize(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int hi = dxfnumber::hexDigit(hex[2 * i]);
        const int lo = dxfnumber::hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<char>(hi * 16 + lo);
    }
    return true;
}

namespace dxfnumber {

bool parseInt(std::string_view text, long long& value) {
    text = trimDxfBlanks(text);
    // One leading '+' is dropped here because from_chars does not accept it.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

bool parseDouble(std::string_view text, double& value) {
    text = trimDxfBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // The plain decimal parser is tried first, and from_chars takes whatever it rejects.
    if (parsePlainDecimal(text, value)) return true;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

bool parseHandle(std::string_view text, unsigned long long& value) {
    text = trimDxfBlanks(text);
    if (parsePlainHandle(text, value)) return true;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

}  // namespace dxfnumber

}  // namespace cadhost
