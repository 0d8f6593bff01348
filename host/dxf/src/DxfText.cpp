#include "DxfText.h"

#include "NoCase.h"
#include "TextEncoding.h"

#include <string>

namespace cadhost {

namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool isAsciiPlain(std::string_view value) {
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || c == '\\' || c == '^') return false;
    }
    return true;
}

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// \U+XXXX becomes its character; ^J and the like their control character.
std::wstring decodeEscapes(std::wstring text) {
    if (text.find_first_of(L"\\^") == std::wstring::npos) return text;
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\\' && i + 6 < text.size() && (text[i + 1] == L'U' || text[i + 1] == L'u') &&
            text[i + 2] == L'+') {
            int cp = 0;
            bool ok = true;
            for (size_t k = 3; k < 7; ++k) {
                const int d = hexDigit(text[i + k]);
                if (d < 0) ok = false;
                cp = cp * 16 + d;
            }
            if (ok) {
                out += static_cast<wchar_t>(cp);
                i += 6;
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

void DxfTextDecoder::setAcadVersion(std::string_view acadver) {
    // AC1021 and later are UTF-8 whatever the code page says.
    unicodeFile_ = acadver.size() == 6 && acadver.substr(0, 2) == "AC" && acadver.substr(2) >= "1021";
    if (unicodeFile_) encoding_ = Encoding::kUtf8;
}

void DxfTextDecoder::setCodePage(std::string_view dwgcodepage) {
    if (unicodeFile_) return;
    // Code page names are ASCII: other bytes match none.
    const std::wstring page = upperCase(std::wstring(dwgcodepage.begin(), dwgcodepage.end()));
    if (page == L"ANSI_936") {
        encoding_ = Encoding::kGbk;
    } else if (page == L"ANSI_1252") {
        encoding_ = Encoding::kCp1252;
    } else {
        encoding_ = Encoding::kUtf8;
    }
}

std::wstring DxfTextDecoder::decode8Bit(std::string_view value) const {
    switch (encoding_) {
    case Encoding::kGbk:
        return gbkToWide(value);
    case Encoding::kCp1252: {
        std::wstring out;
        out.reserve(value.size());
        for (const char c : value) {
            const auto b = static_cast<unsigned char>(c);
            out += (b >= 0x80 && b < 0xA0) ? static_cast<wchar_t>(kCp1252High[b - 0x80]) : static_cast<wchar_t>(b);
        }
        return out;
    }
    case Encoding::kUtf8:
        break;
    }
    // A file that names no code page we know: UTF-8 when it is, else the
    // system's 8-bit code page.
    return isValidUtf8(value) ? utf8ToWide(value) : gbkToWide(value);
}

std::wstring DxfTextDecoder::toWide(std::string_view value) const {
    if (isAsciiPlain(value)) return std::wstring(value.begin(), value.end());
    return decodeEscapes(decode8Bit(value));
}

std::string DxfTextDecoder::toUtf8(std::string_view value) const {
    if (unicodeFile_ || isAsciiPlain(value)) return std::string(value);
    std::string stored;
    appendDxfText(stored, std::wstring_view(toWide(value)));
    return stored;
}

void appendDxfText(std::string& out, std::wstring_view text) {
    bool plain = true;
    for (const wchar_t c : text) {
        if (c >= 0x80 || c < 0x20 || c == L'^') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.append(text.begin(), text.end());
        return;
    }
    std::string utf8 = wideToUtf8(text);
    appendDxfText(out, std::string_view(utf8));
}

void appendDxfText(std::string& out, std::string_view utf8) {
    for (const char c : utf8) appendEscaped(out, c);
}

}  // namespace cadhost
