#include "DxfBinary.h"

#include "DxfGroupCodes.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace cadhost {

namespace {

// The 22 bytes a binary file starts with: the format's own signature text
// (18 letters and blanks), CR, LF, SUB and NUL, as byte values.
constexpr char kSentinelBytes[] = {
    '\x41', '\x75', '\x74', '\x6F', '\x43', '\x41', '\x44', '\x20', '\x42', '\x69', '\x6E',
    '\x61', '\x72', '\x79', '\x20', '\x44', '\x58', '\x46', '\x0D', '\x0A', '\x1A', '\x00'
};
constexpr std::string_view kSentinel(kSentinelBytes, sizeof kSentinelBytes);

class BinaryGroups {
public:
    BinaryGroups(std::string_view bytes, std::string& text) : bytes_(bytes), text_(text) {
        // R12 files give "0 SECTION" as one byte 0 and the name; later ones as two bytes 0.
        wideCodes_ = bytes.size() > at_ + 1 && bytes[at_] == 0 && bytes[at_ + 1] == 0;
    }

    bool run(std::string& error) {
        while (at_ < bytes_.size()) {
            const size_t start = at_;
            int code = 0;
            if (!groupCode(code) || !value(code)) {
                error = "binary DXF cut short in the group at byte " + std::to_string(start);
                return false;
            }
        }
        return true;
    }

private:
    bool take(size_t size, const char*& data) {
        if (bytes_.size() - at_ < size) return false;
        data = bytes_.data() + at_;
        at_ += size;
        return true;
    }

    template <class T>
    bool number(T& value) {
        const char* data = nullptr;
        if (!take(sizeof(T), data)) return false;
        std::memcpy(&value, data, sizeof(T));  // little-endian, as the files are and this host is
        return true;
    }

    bool groupCode(int& code) {
        if (wideCodes_) {
            std::int16_t c = 0;
            if (!number(c)) return false;
            code = c;
            return true;
        }
        std::uint8_t c = 0;
        if (!number(c)) return false;
        if (c != 255) {
            code = c;
            return true;
        }
        std::int16_t wide = 0;
        if (!number(wide)) return false;
        code = wide;
        return true;
    }

    bool value(int code) {
        line(std::to_string(code));
        switch (dxfValueType(code)) {
        case DxfValueType::kReal: return put<double>();
        case DxfValueType::kInt16: return put<std::int16_t>();
        case DxfValueType::kInt32: return put<std::int32_t>();
        case DxfValueType::kInt64: return put<std::int64_t>();
        case DxfValueType::kBool: return put<std::uint8_t>();
        case DxfValueType::kBinary: return chunk();
        case DxfValueType::kString:
        case DxfValueType::kHandle: return string();
        }
        return false;
    }

    template <class T>
    bool put() {
        T value{};
        if (!number(value)) return false;
        char digits[32];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        (void)ec;
        line(std::string_view(digits, static_cast<size_t>(end - digits)));
        return true;
    }

    bool chunk() {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::uint8_t size = 0;
        const char* data = nullptr;
        if (!number(size) || !take(size, data)) return false;
        for (size_t i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            text_ += kHex[b >> 4];
            text_ += kHex[b & 15];
        }
        text_ += '\n';
        return true;
    }

    // NUL-terminated and raw: a control character, which would end the
    // line, and a caret, which would escape what follows it, are stored as
    // the ASCII form stores them (^J, "^ "), so that the text reads as the
    // ASCII file of the same drawing does.
    bool string() {
        const void* nul = std::memchr(bytes_.data() + at_, 0, bytes_.size() - at_);
        if (!nul) return false;
        const size_t end = static_cast<size_t>(static_cast<const char*>(nul) - bytes_.data());
        for (; at_ < end; ++at_) {
            const char c = bytes_[at_];
            if (static_cast<unsigned char>(c) < 0x20) {
                text_ += '^';
                text_ += static_cast<char>(c + '@');
            } else if (c == '^') {
                text_ += "^ ";
            } else {
                text_ += c;
            }
        }
        ++at_;
        text_ += '\n';
        return true;
    }

    void line(std::string_view value) {
        text_.append(value);
        text_ += '\n';
    }

    std::string_view bytes_;
    std::string& text_;
    size_t at_ = kSentinel.size();
    bool wideCodes_ = false;
};

}  // namespace

std::string_view binaryDxfSentinel() { return kSentinel; }

bool isBinaryDxf(std::string_view start) { return start.substr(0, kSentinel.size()) == kSentinel; }

bool binaryDxfToText(std::string_view bytes, std::string& text, std::string& error) {
    text.clear();
    if (!isBinaryDxf(bytes)) {
        error = "not a binary DXF file";
        return false;
    }
    text.reserve(bytes.size() * 2);
    return BinaryGroups(bytes, text).run(error);
}

}  // namespace cadhost
