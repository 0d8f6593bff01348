/*
 * Converts between bytes and wide text. UTF-8 is encoded and decoded by hand. With escaping on,
 * bytes that are not UTF-8 map to the code units U+DC80..U+DCFF and convert back to the same
 * bytes, so a file name survives the round trip. GBK and other code pages go through iconv
 * descriptors that are opened once, shared, and used only while their object's mutex is held.
 * Leading ASCII is copied directly, without iconv or a lock.
 */
#include "TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace cadhost {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence at text[i], or 0 when it is malformed.
size_t utf8SequenceAt(std::string_view text, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char t = byte(i + k);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// iconv descriptors are not thread-safe; the host runs on one thread, but the
// lock keeps a stray caller from corrupting the shared state.
class IconvFromWide {
public:
    // iconv_open returns (iconv_t)-1 on failure, and the users test for that before converting.
    IconvFromWide() : fromWide_(iconv_open("GBK", "WCHAR_T")) {}
    ~IconvFromWide() {
        if (fromWide_ != reinterpret_cast<iconv_t>(-1)) iconv_close(fromWide_);
    }
    iconv_t fromWide_;
    std::mutex lock_;
};

IconvFromWide& gbk() {
    static IconvFromWide converter;
    return converter;
}

// Converters to wide text from 8-bit code pages, opened on first use.
class IconvToWide {
public:
    ~IconvToWide() {
        for (auto& [name, cd] : open_)
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    // A failed open is cached as -1 as well, so an unknown charset is not tried again.
    iconv_t get(const std::string& charset) {
        const auto it = open_.find(charset);
        if (it != open_.end()) return it->second;
        return open_[charset] = iconv_open("WCHAR_T", charset.c_str());
    }
    std::mutex lock_;

private:
    std::map<std::string, iconv_t> open_;
};

IconvToWide& toWideConverters() {
    static IconvToWide converters;
    return converters;
}

// Converts text[i..] through cd; bytes it cannot decode become U+FFFD.
void convertToWide(iconv_t cd, std::string_view text, size_t i, std::wstring& out) {
    // Resets the descriptor's shift state, which a previous call may have left behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Copied because iconv takes a non-const char pointer.
    std::string input(text.substr(i));
    char* in = input.data();
    size_t inLeft = input.size();
    while (inLeft > 0) {
        wchar_t buffer[256];
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, (sizeof buffer - outLeft) / sizeof(wchar_t));
        // E2BIG only means the buffer is full, and the loop continues with the next chunk. Any
        // other failure skips exactly one byte and resets the state, so the loop always advances.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // An undecodable byte, or a lead byte cut off at the end.
            out.push_back(kReplacement);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = utf8SequenceAt(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

namespace {

// The first of the code units bytesToWide turns the bytes 0x80..0xFF into.
constexpr wchar_t kEscapeOf0x80 = 0xDC80;

// Bytes that are no UTF-8 become U+FFFD, or with escapeBytes the code units
// that stand for them.
std::wstring decodeUtf8(std::string_view text, bool escapeBytes) {
    std::wstring out;
    out.reserve(text.size());
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        const size_t len = utf8SequenceAt(text, i, cp);
        if (len == 0) {
            const auto byte = static_cast<unsigned char>(text[i]);
            out.push_back(escapeBytes ? static_cast<wchar_t>(kEscapeOf0x80 + (byte - 0x80)) : kReplacement);
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(cp));
            i += len;
        }
    }
    return out;
}

// Code units that are no character become U+FFFD, but with escapedBytes
// those of decodeUtf8 become their bytes again.
std::string encodeUtf8(std::wstring_view text, bool escapedBytes) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        // Escaped code units are turned back into their bytes before the surrogate check below
        // would replace them with U+FFFD.
        if (const int byte = escapedBytes ? escapedByte(wc) : -1; byte >= 0) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        char32_t cp = static_cast<char32_t>(wc);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::wstring utf8ToWide(std::string_view text) { return decodeUtf8(text, /*escapeBytes=*/false); }

std::string wideToUtf8(std::wstring_view text) { return encodeUtf8(text, /*escapedBytes=*/false); }

std::wstring bytesToWide(std::string_view bytes) { return decodeUtf8(bytes, /*escapeBytes=*/true); }

std::string wideToBytes(std::wstring_view text) { return encodeUtf8(text, /*escapedBytes=*/true); }

// Maps 0xDCFF back to 0xFF, and returns -1 for anything outside the 128 escape code units.
int escapedByte(wchar_t c) {
    return c >= kEscapeOf0x80 && c < kEscapeOf0x80 + 0x80 ? 0x80 + (c - kEscapeOf0x80) : -1;
}

std::wstring gbkToWide(std::string_view text) { return codePageToWide(text, "GBK"); }

// Once the first byte at or above 0x80 is reached, the rest goes through iconv. When the charset
// cannot be opened, every remaining byte, ASCII included, becomes U+FFFD: "ab" followed by three
// such bytes and "c" gives "ab" and three replacements.
std::wstring codePageToWide(std::string_view text, const std::string& charset) {
    std::wstring out;
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) out.push_back(text[i++]);
    if (i == text.size()) return out;
    IconvToWide& converters = toWideConverters();
    std::lock_guard<std::mutex> guard(converters.lock_);
    const iconv_t cd = converters.get(charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        out.append(text.size() - i, kReplacement);
        return out;
    }
    convertToWide(cd, text, i, out);
    return out;
}

// Asking also opens and caches the converter for later calls.
bool isKnownCodePage(const std::string& charset) {
    IconvToWide& converters = toWideConverters();
    std::lock_guard<std::mutex> guard(converters.lock_);
    return converters.get(charset) != reinterpret_cast<iconv_t>(-1);
}

std::string wideToGbk(std::wstring_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned>(text[i]) < 0x80) out.push_back(static_cast<char>(text[i++]));
    if (i == text.size()) return out;

    IconvFromWide& cv = gbk();
    std::lock_guard<std::mutex> guard(cv.lock_);
    if (cv.fromWide_ == reinterpret_cast<iconv_t>(-1)) {
        // Without a converter, ASCII characters are kept and every other character becomes '?'.
        for (; i < text.size(); ++i) out.push_back(static_cast<unsigned>(text[i]) < 0x80 ? static_cast<char>(text[i]) : '?');
        return out;
    }
    iconv(cv.fromWide_, nullptr, nullptr, nullptr, nullptr);
    std::wstring input(text.substr(i));
    char* in = reinterpret_cast<char*>(input.data());
    // iconv counts bytes, so the wide input is measured in bytes. A failure emits '?' and skips
    // one whole wchar_t.
    size_t inLeft = input.size() * sizeof(wchar_t);
    while (inLeft > 0) {
        char buffer[512];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cv.fromWide_, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back('?');
            in += sizeof(wchar_t);
            inLeft -= sizeof(wchar_t);
            iconv(cv.fromWide_, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace cadhost
