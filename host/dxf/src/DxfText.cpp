#include "DxfText.h"

#include "NoCase.h"
#include "TextEncoding.h"

#include <algorithm>
#include <string>

namespace cadhost {

namespace {

// A byte that stands for itself in a text, whatever the file's code page.
bool isPlainByte(unsigned char b) { return b < 0x80 && b >= 0x20 && b != '\\' && b != '^'; }

bool isAsciiPlain(std::string_view value) {
    for (const char c : value)
        if (!isPlainByte(static_cast<unsigned char>(c))) return false;
    return true;
}

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// The code of the \U+XXXX escape at text[i], or -1 for none.
int unicodeEscape(const std::wstring& text, size_t i) {
    if (i + 6 >= text.size() || text[i] != L'\\' || (text[i + 1] != L'U' && text[i + 1] != L'u') || text[i + 2] != L'+')
        return -1;
    int cp = 0;
    for (size_t k = 3; k < 7; ++k) {
        const int d = hexDigit(text[i + k]);
        if (d < 0) return -1;
        cp = cp * 16 + d;
    }
    return cp;
}

bool isHighSurrogate(int cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool isLowSurrogate(int cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

// \U+XXXX becomes its character (two escapes, the halves of one character
// as UTF-16 has them, that character); ^J and the like their control
// character. Half of a character alone is no character: U+FFFD, its escape
// in lone (the first of the text). \U+DC80 to \U+DCFF alone stand for bytes
// of a file's name (see appendDxfText).
std::wstring decodeEscapes(std::wstring text, int& lone) {
    if (text.find_first_of(L"\\^") == std::wstring::npos) return text;
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (const int cp = unicodeEscape(text, i); cp >= 0) {
            const int low = isHighSurrogate(cp) ? unicodeEscape(text, i + 7) : -1;
            if (isLowSurrogate(low)) {
                out += static_cast<wchar_t>(0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                i += 13;
            } else if (isHighSurrogate(cp) || (isLowSurrogate(cp) && escapedByte(static_cast<wchar_t>(cp)) < 0)) {
                out += L'\xFFFD';
                if (!lone) lone = cp;
                i += 6;
            } else {
                out += static_cast<wchar_t>(cp);
                i += 6;
            }
            continue;
        }
        // \M+nXXXX: a double-byte character of an East Asian code page.
        if (c == L'\\' && i + 7 < text.size() && (text[i + 1] == L'M' || text[i + 1] == L'm') && text[i + 2] == L'+' &&
            text[i + 3] >= L'1' && text[i + 3] <= L'5') {
            static const char* const kPages[] = {"CP932", "CP950", "CP949", "CP1361", "GBK"};
            std::string bytes;
            for (size_t k = 4; k < 8; k += 2) {
                const int hi = hexDigit(text[i + k]);
                const int lo = hexDigit(text[i + k + 1]);
                if (hi < 0 || lo < 0) break;
                bytes += static_cast<char>(hi * 16 + lo);
            }
            if (bytes.size() == 2) {
                out += codePageToWide(bytes, kPages[text[i + 3] - L'1']);
                i += 7;
                continue;
            }
        }
        if (c == L'^' && i + 1 < text.size()) {
            const wchar_t n = text[i + 1];
            if (n == L' ') {
                out += L'^';
                ++i;
                continue;
            }
            if (n >= L'@' && n <= L'_') {
                out += static_cast<wchar_t>(n - L'@');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Whether the backslash at text[i] starts what the reader decodes, \U+XXXX or
// \M+nXXXX: such a backslash is written as \U+005C, so that text holding
// these characters reads back as it was.
template <class Char>
bool startsEscape(std::basic_string_view<Char> text, size_t i) {
    const auto hex = [&text](size_t from) {
        if (from + 4 > text.size()) return false;
        for (size_t k = from; k < from + 4; ++k)
            if (hexDigit(static_cast<wchar_t>(text[k])) < 0) return false;
        return true;
    };
    if (i + 3 >= text.size() || text[i + 2] != Char('+')) return false;
    const Char kind = text[i + 1];
    if (kind == Char('U') || kind == Char('u')) return hex(i + 3);
    if (kind == Char('M') || kind == Char('m')) return text[i + 3] >= Char('1') && text[i + 3] <= Char('5') && hex(i + 4);
    return false;
}

void appendEscaped(std::string& out, char c) {
    if (c == '^') {
        out += "^ ";
    } else if (static_cast<unsigned char>(c) < 0x20) {
        out += '^';
        out += static_cast<char>(c + '@');
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

bool isPlainDxfText(std::string_view value) { return isAsciiPlain(value); }

std::string dxfCodePageCharset(std::string_view dwgcodepage) {
    // Code page names are ASCII: other bytes match none.
    const std::wstring wide = upperCase(std::wstring(dwgcodepage.begin(), dwgcodepage.end()));
    const std::string page(wide.begin(), wide.end());
    static const std::pair<const char*, const char*> kNamed[] = {
        {"ANSI_936", "GBK"},   {"BIG5", "BIG5"},         {"GB2312", "GB2312"},         {"KSC5601", "CP949"},
        {"JOHAB", "CP1361"},   {"MACINTOSH", "MACINTOSH"}, {"UTF8", "UTF-8"},           {"UTF-8", "UTF-8"}};
    for (const auto& [name, charset] : kNamed)
        if (page == name) return charset;
    std::string charset;
    const auto numbered = [&page](std::string_view prefix) {
        return page.size() > prefix.size() && page.compare(0, prefix.size(), prefix) == 0 &&
               page.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    };
    if (numbered("ANSI_")) charset = "CP" + page.substr(5);
    else if (numbered("DOS")) charset = "CP" + page.substr(3);
    else if (numbered("ISO8859-")) charset = "ISO-8859-" + page.substr(8);
    return !charset.empty() && isKnownCodePage(charset) ? charset : std::string();
}

namespace {

// The host's code page, as a drawing names it and as iconv does.
struct HostCodePage {
    std::string name = "ANSI_936";
    std::string charset = "GBK";
};

HostCodePage& hostCodePage() {
    static HostCodePage page;
    return page;
}

}  // namespace

bool setDxfHostCodePage(std::string_view dwgcodepage) {
    std::string charset = dxfCodePageCharset(dwgcodepage);
    if (charset.empty()) return false;
    // As drawings name it: the names are ASCII, any case (ansi_1252).
    std::string name(dwgcodepage);
    for (char& c : name) c = static_cast<char>(toUpperAscii(static_cast<unsigned char>(c)));
    hostCodePage() = {std::move(name), std::move(charset)};
    return true;
}

const std::string& dxfHostCodePageName() { return hostCodePage().name; }

DxfTextDecoder::DxfTextDecoder() : charset_(hostCodePage().charset) {}

void DxfTextDecoder::setAcadVersion(std::string_view acadver) {
    // AC1021 and later are UTF-8 whatever the code page says; older ones are
    // in the host's code page unless they name theirs.
    unicodeFile_ = acadver.size() == 6 && acadver.substr(0, 2) == "AC" && acadver.substr(2) >= "1021";
    eightBitFile_ = !unicodeFile_;
}

void DxfTextDecoder::setCodePage(std::string_view dwgcodepage) {
    std::string charset = dxfCodePageCharset(dwgcodepage);
    if (charset.empty()) return;
    charset_ = std::move(charset);
    fileCodePage_ = true;
}

std::string DxfTextDecoder::takeDoubt() {
    if (!doubtUntold()) return std::string();
    told_ = true;
    if (fileCodePage_) return "bytes the code page " + charset_ + " cannot decode, read as U+FFFD";
    return "bytes above 127 read in the host's code page " + dxfHostCodePageName() + " (" + charset_ +
           "), those it cannot decode as U+FFFD: the drawing names no code page; --codepage with the one it was "
           "written in reads them (--codepage ANSI_1252)";
}

std::wstring DxfTextDecoder::decode8Bit(std::string_view value) const {
    if (unicodeFile_) return utf8ToWide(value);
    // A file that says neither its version nor its code page: UTF-8 when it
    // is, else the host's code page.
    if (!eightBitFile_ && isValidUtf8(value)) return utf8ToWide(value);
    // Texts of a file that names no code page are read in the host's: right
    // for plain ASCII only, whatever other bytes decode to.
    if (!fileCodePage_ && !guessed_)
        guessed_ = std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (charset_ == "UTF-8") return utf8ToWide(value);
    std::wstring text = codePageToWide(value, charset_);
    if (!undecodable_ && text.find(L'\xFFFD') != std::wstring::npos) undecodable_ = true;
    return text;
}

std::wstring DxfTextDecoder::toWide(std::string_view value) const {
    std::wstring text;
    toWide(value, text);
    return text;
}

void DxfTextDecoder::toWide(std::string_view value, std::wstring& text) const {
    // Plain ASCII, the most of a drawing's texts, widened as it is checked.
    text.resize(value.size());
    wchar_t* out = text.data();
    size_t i = 0;
    for (; i < value.size(); ++i) {
        const auto b = static_cast<unsigned char>(value[i]);
        if (!isPlainByte(b)) break;
        out[i] = static_cast<wchar_t>(b);
    }
    if (i == value.size()) return;
    int lone = 0;
    const std::wstring decoded = decodeEscapes(decode8Bit(value), lone);
    if (lone && !loneSurrogate_) loneSurrogate_ = lone;
    text.assign(decoded);
}

std::string DxfTextDecoder::toUtf8(std::string_view value) const {
    if (isAsciiPlain(value)) return std::string(value);
    std::string stored;
    // Bytes that are no UTF-8 are kept as what the reader sees in them (the
    // replacement character), and escapes as the characters they stand for:
    // kept raw they would make the saved file no UTF-8, or be read there
    // before its version (a kept section written before the header) as
    // another text.
    if (unicodeFile_ && isValidUtf8(value) && value.find_first_of("\\^") == std::string_view::npos) {
        // Stored already, but for control characters another program left as they are.
        stored.reserve(value.size());
        for (const char c : value) {
            if (static_cast<unsigned char>(c) < 0x20) {
                stored += '^';
                stored += static_cast<char>(c + '@');
            } else {
                stored += c;
            }
        }
        return stored;
    }
    appendDxfText(stored, std::wstring_view(toWide(value)));
    return stored;
}

void appendDxfText(std::string& out, std::wstring_view text) {
    bool plain = true;
    for (size_t i = 0; i < text.size() && plain; ++i) {
        const wchar_t c = text[i];
        plain = c < 0x80 && c >= 0x20 && c != L'^' && !(c == L'\\' && startsEscape(text, i));
    }
    if (plain) {
        out.append(text.begin(), text.end());
        return;
    }
    // What stands for a byte of a file's name that is no UTF-8 (bytesToWide)
    // is written as that code unit, \U+DC80 to \U+DCFF, and reads back as it:
    // the name survives the file, which stays UTF-8.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int byte = escapedByte(text[i]);
        if (byte < 0) continue;
        appendDxfText(out, std::string_view(wideToUtf8(text.substr(run, i - run))));
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += "\\U+DC";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
        run = i + 1;
    }
    appendDxfText(out, std::string_view(wideToUtf8(text.substr(run))));
}

void appendDxfText(std::string& out, std::string_view utf8) {
    // Extended data keeps a name's bytes that are no UTF-8 as they are.
    if (!isValidUtf8(utf8)) {
        appendDxfText(out, std::wstring_view(bytesToWide(utf8)));
        return;
    }
    // What needs no escape is copied in runs.
    size_t run = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c != '^' && static_cast<unsigned char>(c) >= 0x20 && (c != '\\' || !startsEscape(utf8, i))) continue;
        out.append(utf8.data() + run, i - run);
        if (c == '\\') out += "\\U+005C";
        else appendEscaped(out, c);
        run = i + 1;
    }
    out.append(utf8.data() + run, utf8.size() - run);
}

}  // namespace cadhost
