// Any bytes as a settings file and a list of calls of the profile functions
// on it: nothing reads or writes past a buffer, and what is written reads
// back as written.
//
// The input is the file's text, then after a NUL byte the calls, one per
// NUL-ended piece: "G" section \x01 key [\x01 size] reads a value, "I"
// section \x01 key reads a number, "W" section \x01 key \x01 value writes,
// "K" section \x01 key and "D" section delete, "S" and "L" section list.

#include "FuzzTarget.h"

#include "Profile.h"
#include "TextEncoding.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        const size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

// A name or value the file format can hold: written, it reads back the
// same. A value's line breaks and bytes that are no UTF-8 are held escaped.
bool plain(const std::wstring& text, bool value) {
    if (text.empty()) return value;
    if (text.front() == L' ' || text.front() == L'\t' || text.back() == L' ' || text.back() == L'\t') return false;
    if (!value && (text.front() == L'[' || text.front() == L';')) return false;
    if (text.size() >= 2 && (text.front() == L'"' || text.front() == L'\'') && text.back() == text.front()) return false;
    for (const wchar_t c : text) {
        const bool lineBreak = c == L'\n' || c == L'\r';
        if ((c < 0x20 && !(value && lineBreak)) || c == 0x7F || c == 0x2028 || c == 0x2029 || c == 0x85 ||
            (!value && (c == L'=' || c == L']')))
            return false;
    }
    return true;
}

}  // namespace

VEMK_FUZZ_TARGET(IniProfile, input) {
    const size_t callsAt = input.find('\0');
    const std::wstring file = vemkfuzz::scratchFile("set.ini", input.substr(0, callsAt)).wstring();
    if (callsAt == std::string_view::npos) return;

    for (const std::string_view call : split(input.substr(callsAt + 1), '\0')) {
        if (call.empty()) continue;
        const std::vector<std::string_view> args = split(call.substr(1), '\x01');
        const std::wstring section = cadhost::utf8ToWide(args[0]);
        const std::wstring key = args.size() > 1 ? cadhost::utf8ToWide(args[1]) : std::wstring();
        switch (call.front()) {
        case 'G': {
            const DWORD size = args.size() > 2 ? static_cast<DWORD>(args[2].size()) : 256;
            std::vector<wchar_t> buffer(size + 1, L'#');
            const DWORD got = GetPrivateProfileString(section.c_str(), key.c_str(), L"-", buffer.data(), size, file.c_str());
            vemkfuzz::require(buffer[size] == L'#', "a value was written past its buffer");
            vemkfuzz::require(size == 0 || got < size, "more characters than the buffer holds");
            break;
        }
        case 'I':
            GetPrivateProfileInt(section.c_str(), key.c_str(), 7, file.c_str());
            break;
        case 'W': {
            const std::wstring value = args.size() > 2 ? cadhost::bytesToWide(args[2]) : std::wstring();
            const BOOL written = WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str());
            if (!written || !plain(section, false) || !plain(key, false) || !plain(value, true)) break;
            std::vector<wchar_t> buffer(value.size() + 2);
            GetPrivateProfileString(section.c_str(), key.c_str(), L"-", buffer.data(),
                                    static_cast<DWORD>(buffer.size()), file.c_str());
            vemkfuzz::require(std::wstring(buffer.data()) == value, "a value written does not read back");
            break;
        }
        case 'K':
            WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, file.c_str());
            break;
        case 'D':
            WritePrivateProfileString(section.c_str(), nullptr, nullptr, file.c_str());
            break;
        case 'S':
        case 'L': {
            std::vector<wchar_t> buffer(64, L'#');
            GetPrivateProfileString(call.front() == 'S' ? nullptr : section.c_str(), nullptr, L"", buffer.data(), 63,
                                    file.c_str());
            vemkfuzz::require(buffer[63] == L'#', "a list was written past its buffer");
            break;
        }
        default:
            break;
        }
    }
}
