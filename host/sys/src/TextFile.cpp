#include "TextFile.h"

#include "AtomicFile.h"
#include "HostFailures.h"
#include "Notice.h"
#include "TextEncoding.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cadhost {

namespace {

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

private:
    int fd_;
};

// Hands each line of the text to take(content, end), the end as the line
// has it (CR-LF, LF, a lone CR, or none for a last line without one); a final
// line end does not make an empty last line. Line ends are ASCII, which no
// byte of a UTF-8 or GBK character is, so a file's lines are the same in its
// bytes and in its decoded text.
template <class Char, class Take>
void forEachLine(std::basic_string_view<Char> text, Take take) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != Char('\r') && text[i] != Char('\n')) continue;
        const std::size_t endStart = i;
        if (text[i] == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) ++i;
        take(text.substr(start, endStart - start), text.substr(endStart, i + 1 - endStart));
        start = i + 1;
    }
    if (start < text.size()) take(text.substr(start), std::basic_string_view<Char>());
}

std::vector<std::wstring> splitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    forEachLine(text, [&lines](std::wstring_view content, std::wstring_view) { lines.emplace_back(content); });
    return lines;
}

// A line of a file's bytes and the end it has (see forEachLine).
struct ByteLine {
    std::string_view content;
    std::string_view end;
};

std::vector<ByteLine> splitByteLines(std::string_view bytes) {
    std::vector<ByteLine> lines;
    forEachLine(bytes, [&lines](std::string_view content, std::string_view end) { lines.push_back({content, end}); });
    return lines;
}

// The characters beyond ASCII that text here is written with: Chinese, and
// the signs of technical text (3×3, φ100, 20°, ±, ℃, ≤, ①). GBK bytes read as
// UTF-8 by chance make mostly characters of other scripts (Latin letters
// with marks, Cyrillic, Hebrew, Arabic) and rarely these alone.
struct CharacterRange {
    wchar_t first, last;
};
constexpr CharacterRange kTextCharacters[] = {
    {0x00B0, 0x00B3},  // ° ± ² ³
    {0x00B5, 0x00B5},  // µ
    {0x00D7, 0x00D7},  // ×
    {0x00F7, 0x00F7},  // ÷
    {0x0391, 0x03A9},  // Greek capitals
    {0x03B1, 0x03C9},  // Greek small letters
    {0x2000, 0x2BFF},  // punctuation, letter-like signs, arrows, mathematical signs, shapes
    {0x2E80, 0x9FFF},  // CJK punctuation and ideographs
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
    {0xFE30, 0xFE4F},  // CJK compatibility forms
    {0xFF00, 0xFFEF},  // full-width forms
};

bool isTextCharacter(wchar_t c) {
    return std::any_of(std::begin(kTextCharacters), std::end(kTextCharacters),
                       [c](const CharacterRange& range) { return c >= range.first && c <= range.last; });
}

bool beyondAscii(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A line that only UTF-8 explains: valid UTF-8 with text beyond ASCII, all
// of it characters text here is written with.
bool isTextUtf8(std::string_view line) {
    if (!isValidUtf8(line) || !beyondAscii(line)) return false;
    const std::wstring text = utf8ToWide(line);
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80 || isTextCharacter(c); });
}

std::string_view withoutBom(std::string_view bytes) {
    return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

struct DecodedLine {
    ByteLine bytes;
    std::wstring text;
    bool lossy = false;  // bytes neither encoding reads became U+FFFD
};

// Whether the lines of a file's bytes that are valid UTF-8 are read so (see
// decodeText); the others are GBK.
bool takesUtf8(std::string_view bytes) {
    const std::string_view content = withoutBom(bytes);
    if (content.size() < bytes.size() || isValidUtf8(content)) return true;
    bool text = false;
    forEachLine(content, [&text](std::string_view line, std::string_view) { text = text || isTextUtf8(line); });
    return text;
}

// A line decoded as a file read with `utf8` (takesUtf8) reads it, counted
// in how as the line `number` (from 1).
std::wstring decodeLine(std::string_view line, bool utf8, std::size_t number, TextDecoding& how) {
    const bool validUtf8 = isValidUtf8(line);
    if (utf8 && validUtf8) return utf8ToWide(line);
    if (utf8 && how.gbkLines++ == 0) how.firstGbkLine = number;
    if (!utf8 && validUtf8 && beyondAscii(line) && how.utf8Lines++ == 0) how.firstUtf8Line = number;
    return gbkToWide(line);
}

// The lines of a file's bytes, each decoded as decodeText decodes it.
std::vector<DecodedLine> decodeLines(std::string_view bytes, TextDecoding& how) {
    const bool utf8 = takesUtf8(bytes);
    const std::vector<ByteLine> lines = splitByteLines(withoutBom(bytes));
    std::vector<DecodedLine> decoded;
    decoded.reserve(lines.size());
    for (const ByteLine& line : lines) {
        DecodedLine& d = decoded.emplace_back(DecodedLine{line, std::wstring()});
        d.text = decodeLine(line.content, utf8, decoded.size(), how);
        // GBK has no U+FFFD of its own.
        d.lossy = !(utf8 && isValidUtf8(line.content)) && d.text.find(L'\uFFFD') != std::wstring::npos;
    }
    return decoded;
}

// Where the line starting at `from` ends (its end not included), and where
// the next one starts (see forEachLine).
std::pair<std::size_t, std::size_t> lineEndAt(std::string_view bytes, std::size_t from) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
    if (end == bytes.size()) return {end, end};
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    return {end, end + (crLf ? 2 : 1)};
}

// Lines read otherwise than they might have been, said once per run.
void noticeDecoding(const std::string& file, const TextDecoding& decoding) {
    const bool tookUtf8 = decoding.gbkLines > 0;
    const std::size_t count = tookUtf8 ? decoding.gbkLines : decoding.utf8Lines;
    if (count == 0) return;
    std::wstring message =
        utf8ToWide(file) + L": line " + std::to_wstring(tookUtf8 ? decoding.firstGbkLine : decoding.firstUtf8Line);
    if (count > 1) message += L" and " + std::to_wstring(count - 1) + L" more";
    message += count > 1 ? L" are " : L" is ";
    message += tookUtf8 ? L"not UTF-8 and " : L"valid UTF-8 but ";
    message += count > 1 ? L"were read as GBK" : L"was read as GBK";
    if (!tookUtf8) message += L", as the whole file is";
    noticeOnce("encoding " + file, message);
}

// Why a file that is there was not read, for a person.
std::string whyNotRead(const RegularFile& file) {
    return file.kind().empty() ? file.error() : file.kind() + ", not a text file";
}

// Why bytes read from a file (or the characters of a UTF-16 file) are no
// text: the line of the first NUL in them, counted as readTextLines counts
// lines; empty when there is none.
template <class Char>
std::string nulLine(std::basic_string_view<Char> text) {
    const std::size_t nul = text.find(Char(0));
    if (nul == std::basic_string_view<Char>::npos) return std::string();
    std::size_t line = 1;
    forEachLine(text.substr(0, nul),
                [&line](std::basic_string_view<Char>, std::basic_string_view<Char> end) { line += !end.empty(); });
    return "line " + std::to_string(line) + " holds a NUL byte, which no text does";
}

// A file a Windows editor saved as "Unicode" starts with the BOM of UTF-16,
// which names its encoding; every other byte of its ASCII text is NUL.
enum class Utf16 { kNone, kLittleEndian, kBigEndian };

Utf16 utf16Of(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16::kLittleEndian;
    if (bytes.starts_with("\xFE\xFF")) return Utf16::kBigEndian;
    return Utf16::kNone;
}

// The code units of UTF-16 bytes after their BOM; an odd last byte is U+FFFD.
std::u16string utf16Units(std::string_view bytes, Utf16 order) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    std::size_t at = 2;
    for (; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
        units += order == Utf16::kLittleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    }
    if (at < bytes.size()) units += u'\uFFFD';
    return units;
}

// The text of UTF-16 code units; a lone surrogate becomes U+FFFD.
std::wstring unitsToWide(std::u16string_view units) {
    std::wstring text;
    text.reserve(units.size());
    for (std::size_t at = 0; at < units.size(); ++at) {
        const char32_t c = units[at];
        if (c >= 0xD800 && c <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] <= 0xDFFF) {
            text += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (units[at + 1] - 0xDC00));
            ++at;
        } else {
            text += c >= 0xD800 && c <= 0xDFFF ? L'\uFFFD' : static_cast<wchar_t>(c);
        }
    }
    return text;
}

std::wstring utf16ToWide(std::string_view bytes, Utf16 order) { return unitsToWide(utf16Units(bytes, order)); }

// UTF-16 code units as bytes in the order given (no BOM).
std::string unitsToBytes(std::u16string_view units, Utf16 order) {
    std::string bytes;
    bytes.reserve(2 * units.size());
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += order == Utf16::kLittleEndian ? low : high;
        bytes += order == Utf16::kLittleEndian ? high : low;
    }
    return bytes;
}

std::u16string wideToUnits(std::wstring_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? u'\uFFFD' : static_cast<char16_t>(c);
        }
    }
    return units;
}

// How a settings file stands on the disk: what comes before its first line
// (a BOM), the encoding of its lines and the end a line made anew takes
// (that of the file's first line; LF in a file that has none), so that it
// is written back in its own form.
struct SettingsForm {
    std::string bom;
    Utf16 utf16 = Utf16::kNone;
    bool gbk = false;  // decodeText took the file as GBK throughout
    std::string lineEnd;

    std::string encoded(std::wstring_view text) const {
        if (utf16 != Utf16::kNone) return unitsToBytes(wideToUnits(text), utf16);
        return gbk ? wideToGbk(text) : wideToUtf8(text);
    }
    // Whether the text is written as it is (GBK does not hold every character).
    bool holds(std::wstring_view text) const { return !gbk || gbkToWide(wideToGbk(text)) == text; }
};

// The lines of a settings file's bytes, each with how it stood in the file,
// and the file's form; why, when the bytes are no text (a NUL).
std::vector<TextLine> settingsLines(const std::string& native, std::string_view bytes, SettingsForm& form,
                                    std::string& notText) {
    std::vector<TextLine> lines;
    const auto take = [&lines](std::wstring text, std::string content, std::string end, bool lossy) {
        std::wstring unescaped = unescapeSettingLine(text);
        lines.push_back({unescaped, TextLine::AsRead{std::move(unescaped), std::move(content), std::move(end), lossy}});
    };
    form.utf16 = utf16Of(bytes);
    if (form.utf16 != Utf16::kNone) {
        form.bom = std::string(bytes.substr(0, 2));
        const std::u16string units = utf16Units(bytes, form.utf16);
        notText = nulLine(std::wstring_view(unitsToWide(units)));
        forEachLine(std::u16string_view(units), [&](std::u16string_view content, std::u16string_view end) {
            take(unitsToWide(content), unitsToBytes(content, form.utf16), unitsToBytes(end, form.utf16), false);
        });
    } else {
        form.bom = std::string(bytes.substr(0, bytes.size() - withoutBom(bytes).size()));
        form.gbk = !takesUtf8(bytes);
        notText = nulLine(bytes);
        TextDecoding decoding;
        for (DecodedLine& line : decodeLines(bytes, decoding))
            take(std::move(line.text), std::string(line.bytes.content), std::string(line.bytes.end), line.lossy);
        noticeDecoding(native, decoding);
    }
    for (const TextLine& line : lines) {
        if (form.lineEnd.empty()) form.lineEnd = line.read->end;
    }
    if (form.lineEnd.empty()) form.lineEnd = form.encoded(L"\n");
    return lines;
}

// The bytes of a settings file's lines in its form: a line whose text no
// change touched as it stood, any other encoded and escaped
// (escapeSettingLine). A line read keeps its end, a new one takes the
// file's, and so does a last line read without an end that is last no more.
// A GBK file that cannot hold a changed line is written as UTF-8 throughout.
std::string settingsBytes(const std::vector<TextLine>& lines, SettingsForm form) {
    const auto untouched = [](const TextLine& line) { return line.read && line.read->text == line.text; };
    const bool asRead = std::all_of(lines.begin(), lines.end(), [&](const TextLine& line) {
        return untouched(line) || form.holds(escapeSettingLine(line.text));
    });
    if (!asRead) form.gbk = false;
    std::string bytes = form.bom;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const bool kept = untouched(line) && (asRead || line.read->lossy);
        bytes += kept ? line.read->bytes : form.encoded(escapeSettingLine(line.text));
        const std::string& end = line.read ? line.read->end : form.lineEnd;
        bytes += end.empty() && i + 1 < lines.size() ? form.lineEnd : end;
    }
    return bytes;
}

std::string tooLarge() {
    return "larger than " + std::to_string(kLargestTextFile >> 20) + " MiB, the most a text file may hold";
}

std::function<void(TextFileUpdateStage)>& updateHook() {
    static std::function<void(TextFileUpdateStage)> hook;
    return hook;
}

void tellUpdateHook(TextFileUpdateStage stage) {
    if (updateHook()) updateHook()(stage);
}

// Opens the folder of a file, after following the links to the file (so
// that every path to it takes the same lock), and takes an exclusive flock on
// it, which lasts until the descriptor is closed. Where the folder cannot be
// locked (a file system without locks) the update goes on without, as it
// did before there was a lock.
int lockFolderOf(const std::string& native) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(native, ec).parent_path();
    if (ec || folder.empty()) folder = std::filesystem::path(native).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return fd;
    tellUpdateHook(TextFileUpdateStage::kWaitingForLock);
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    return fd;
}

}  // namespace

bool readFileBytes(PathArg path, std::string& bytes, std::string* why, AlsoOpen also) {
    const auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const RegularFile file(path, also);
    if (!file.isOpen()) return fail(file.missing() ? std::string() : whyNotRead(file));
    struct stat st {};
    if (!file.isPipe() && ::fstat(file.descriptor(), &st) == 0 && static_cast<std::size_t>(st.st_size) > kLargestTextFile)
        return fail(tooLarge());
    std::string content;
    // Grown as it is read, a file's bytes would take up to twice its size.
    if (!file.isPipe() && st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.descriptor(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            recordIfOutOfMemory(errno);
            return fail(std::strerror(errno));
        }
        if (got == 0) break;
        // A pipe tells its size only at its end, and a file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(got) > kLargestTextFile) return fail(tooLarge());
        content.append(buffer, static_cast<std::size_t>(got));
    }
    bytes = std::move(content);
    return true;
}

std::wstring decodeText(std::string_view bytes, TextDecoding* how) {
    TextDecoding decoding;
    std::wstring text;
    if (std::string_view content = withoutBom(bytes); isValidUtf8(content)) {
        text = utf8ToWide(content);
    } else {
        text.reserve(bytes.size());
        for (const DecodedLine& line : decodeLines(bytes, decoding)) {
            text += line.text;
            text.append(line.bytes.end.begin(), line.bytes.end.end());
        }
    }
    if (how) *how = decoding;
    return text;
}

bool readTextFile(PathArg path, std::wstring& text, std::string* why, AlsoOpen also) {
    std::string bytes;
    if (!readFileBytes(path, bytes, why, also)) return false;
    const Utf16 utf16 = utf16Of(bytes);
    std::wstring wide = utf16 == Utf16::kNone ? std::wstring() : utf16ToWide(bytes, utf16);
    const std::string nul = utf16 == Utf16::kNone ? nulLine(std::string_view(bytes)) : nulLine(std::wstring_view(wide));
    if (!nul.empty()) {
        const std::string file = resolvePath(path);
        if (!why) noticeOnce("nul " + file, utf8ToWide(file + ": " + nul + ": the file is not read"));
        else *why = nul;
        return false;
    }
    if (utf16 != Utf16::kNone) {
        text = std::move(wide);
        return true;
    }
    TextDecoding decoding;
    text = decodeText(bytes, &decoding);
    noticeDecoding(resolvePath(path), decoding);
    return true;
}

bool readTextLines(PathArg path, std::vector<std::wstring>& lines, std::string* why, AlsoOpen also) {
    std::wstring text;
    if (!readTextFile(path, text, why, also)) return false;
    lines = splitLines(text);
    return true;
}

namespace {

// What a settings line cannot hold as it is: the line breaks, and a byte of a
// file's name that is no UTF-8.
bool escapedInSettings(char32_t c) {
    return c == U'\n' || c == U'\r' || escapedByte(static_cast<wchar_t>(c)) >= 0;
}

int upperHexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The code of "U+XXXX" (capital hex digits, as the escapes are written) at
// text[at], or -1.
int codeAt(std::wstring_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != L'U' || text[at + 1] != L'+') return -1;
    int code = 0;
    for (std::size_t k = at + 2; k < at + 6; ++k) {
        const int digit = upperHexDigit(text[k]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

// Whether a backslash before text[at] would be read as an escape: "U+XXXX"
// of a character escaped, or "U+005C" (a backslash itself escaped) before one.
bool escapeFollows(std::wstring_view text, std::size_t at) {
    for (;; at += 6) {
        const int code = codeAt(text, at);
        if (code == 0x5C) continue;
        return code >= 0 && escapedInSettings(static_cast<char32_t>(code));
    }
}

void appendEscape(std::wstring& out, char32_t c) {
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    out += L"\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

}  // namespace

std::wstring escapeSettingLine(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        if (escapedInSettings(c) || (c == U'\\' && escapeFollows(text, i + 1))) appendEscape(out, c);
        else out += text[i];
    }
    return out;
}

std::wstring unescapeSettingLine(std::wstring_view text) {
    if (text.find(L'\\') == std::wstring_view::npos) return std::wstring(text);
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int code = text[i] == L'\\' ? codeAt(text, i + 1) : -1;
        if ((code >= 0 && escapedInSettings(static_cast<char32_t>(code))) ||
            (code == 0x5C && escapeFollows(text, i + 7))) {
            out += static_cast<wchar_t>(code);
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool readSettingLines(PathArg path, std::vector<std::wstring>& lines, std::string* why) {
    if (!readTextLines(path, lines, why)) return false;
    for (std::wstring& line : lines) line = unescapeSettingLine(line);
    return true;
}

bool readSourceLines(PathArg path, std::vector<SourceLine>& lines, std::string* why, AlsoOpen also) {
    ScriptText script;
    if (!script.read(path, why, also)) return false;
    lines.clear();
    for (ScriptText::Position p = script.first(); !script.atEnd(p); p = script.after(p)) lines.push_back(script.line(p));
    return true;
}

ScriptText::ScriptText(std::vector<SourceLine> lines) : given_(true), lines_(std::move(lines)) {
    for (SourceLine& line : lines_) {
        if (!line.text.empty() && line.text.back() == L'\r') line.text.pop_back();
        if (line.bytes && !line.bytes->empty() && line.bytes->back() == '\r') line.bytes->pop_back();
    }
}

bool ScriptText::read(PathArg path, std::string* why, AlsoOpen also) {
    std::string bytes;
    if (!readFileBytes(path, bytes, why, also)) return false;
    // Kept as UTF-8, which every line of it then is: a name in it is its text.
    if (const Utf16 utf16 = utf16Of(bytes); utf16 != Utf16::kNone) bytes = wideToUtf8(utf16ToWide(bytes, utf16));
    *this = ScriptText();
    bytes_ = std::move(bytes);
    start_ = bytes_.size() - withoutBom(bytes_).size();
    utf8_ = takesUtf8(bytes_);
    // Told of now, as a script read whole is; the lines are decoded again when taken.
    TextDecoding decoding;
    std::size_t number = 0;
    forEachLine(std::string_view(bytes_).substr(start_), [&](std::string_view line, std::string_view) {
        if (beyondAscii(line)) decodeLine(line, utf8_, number + 1, decoding);
        ++number;
    });
    noticeDecoding(resolvePath(path), decoding);
    return true;
}

ScriptText::Position ScriptText::after(Position p) const {
    if (given_) return {p.at + 1, p.line + 1};
    return {lineEndAt(bytes_, p.at).second, p.line + 1};
}

SourceLine ScriptText::line(Position p) const {
    if (given_) return lines_[p.line];
    const std::string_view content = std::string_view(bytes_).substr(p.at, lineEndAt(bytes_, p.at).first - p.at);
    TextDecoding ignored;
    SourceLine line{decodeLine(content, utf8_, p.line + 1, ignored), std::nullopt};
    if (beyondAscii(content)) line.bytes = std::string(content);
    return line;
}

bool ScriptText::startsWith(Position p, char c) const {
    if (given_) return !lines_[p.line].text.empty() && lines_[p.line].text[0] == static_cast<unsigned char>(c);
    return p.at < bytes_.size() && bytes_[p.at] == c;
}

SourceLine decodeSourceLine(std::string_view bytes) {
    SourceLine line{decodeText(bytes), std::nullopt};
    if (beyondAscii(bytes)) line.bytes = std::string(bytes);
    return line;
}

bool writeFileAtomic(PathArg path, std::string_view bytes) {
    AtomicFile file;
    return file.open(path) && file.write(bytes) && file.commit();
}

bool writeTextFile(PathArg path, std::wstring_view text) {
    return writeFileAtomic(path, wideToUtf8(text));
}

void setTextFileUpdateHook(std::function<void(TextFileUpdateStage)> hook) { updateHook() = std::move(hook); }

bool updateTextFile(PathArg path, const std::function<bool(std::vector<TextLine>&)>& change, std::string& why) {
    const std::string target = targetPath(path);
    if (namesNothing(target)) {
        why = path.utf8() + " names no file here";
        return false;
    }
    const FileDescriptor lock(lockFolderOf(target));
    const std::string native = resolvePath(target);
    std::vector<TextLine> lines;
    SettingsForm form;
    std::string bytes;
    std::string notRead;
    // No file: no lines, in the form of a file the host makes.
    if (readFileBytes(native, bytes, &notRead) || notRead.empty()) lines = settingsLines(native, bytes, form, notRead);
    // A file that is no text is never written over: what it holds would be lost.
    if (!notRead.empty()) {
        why = "cannot read " + native + ": " + notRead;
        return false;
    }
    tellUpdateHook(TextFileUpdateStage::kRead);
    if (!change(lines)) return true;
    AtomicFile file;
    if (file.open(target) && file.write(settingsBytes(lines, std::move(form))) && file.commit()) return true;
    why = file.error();
    return false;
}

}  // namespace cadhost
