/*
 * Provides the Windows private profile calls over ini text files, with no cache: every call reads
 * the file again. Reads go through readSettingLines and are parsed into IniLine records inside an
 * IniFile. Writes go through updateTextFile. Its callback builds an IniFile from the file's
 * TextLines, applies one change and hands the lines back through release. Lines the change did not
 * touch keep their original bytes, so comments, blank lines, order and encoding survive a write.
 */
#include "Profile.h"

#include "HostPath.h"
#include "NoCase.h"
#include "Notice.h"
#include "TextEncoding.h"
#include "TextFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f'; }

std::wstring_view trimRight(std::wstring_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::wstring_view trim(std::wstring_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return trimRight(text);
}

// Only a matching pair is stripped: "'a'" becomes a, while a lone quote or "'a\"" is left as it
// is.
std::wstring_view unquote(std::wstring_view value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// One line of an ini file as read; lines are written back as they were
// unless changed, so comments, blank lines and order survive a write.
struct IniLine {
    enum class Kind { Other, Section, Key };
    cadhost::TextLine source;  // the line as read or made
    Kind kind = Kind::Other;
    std::wstring name;   // section or key, trimmed
    std::wstring value;  // trimmed and unquoted
};

// A line that opens with '[' is a section even without a closing ']'; its name is then the rest of
// the line. For "[Main]", close is 5 and substr(1, 4) gives Main. Lines that open with ';', and
// lines with no '=', are Kind::Other; "=x" is a key with an empty name.
IniLine parseLine(cadhost::TextLine text) {
    IniLine line;
    const std::wstring_view content = trim(text.text);
    if (!content.empty() && content.front() == L'[') {
        const std::size_t close = content.find(L']');
        line.kind = IniLine::Kind::Section;
        line.name = trim(content.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos
                                                                            : close - 1));
    } else if (!content.empty() && content.front() != L';') {
        const std::size_t equals = content.find(L'=');
        if (equals != std::wstring_view::npos) {
            line.kind = IniLine::Kind::Key;
            line.name = trim(content.substr(0, equals));
            line.value = unquote(trim(content.substr(equals + 1)));
        }
    }
    line.source = std::move(text);
    return line;
}

// A line made here has no AsRead record, so the writer encodes it anew instead of copying stored
// bytes.
IniLine parseLine(std::wstring text) { return parseLine(cadhost::TextLine{std::move(text), std::nullopt}); }

class IniFile {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    IniFile() = default;
    // Each TextLine keeps its AsRead record, which lets release return untouched lines exactly as
    // they were read.
    explicit IniFile(std::vector<cadhost::TextLine> lines) {
        for (cadhost::TextLine& line : lines) lines_.push_back(parseLine(std::move(line)));
    }

    // A missing file, or one that cannot be read, is empty; one that is
    // there and cannot be read is said once per run.
    void load(LPCTSTR file) {
        std::vector<std::wstring> texts;
        std::string why;
        // why stays empty when the file is missing, so only a file that exists yet fails to read
        // produces a notice.
        if (!cadhost::readSettingLines(file, texts, &why)) {
            if (!why.empty()) {
                const std::string resolved = cadhost::resolvePath(file);
                // The subject holds the resolved path, so each unreadable file is reported once
                // per run, not once per call.
                cadhost::noticeOnce("unread settings " + resolved,
                                    L"The settings file " + cadhost::utf8ToWide(resolved) + L" cannot be read (" +
                                        cadhost::utf8ToWide(why) + L"): the settings it holds are not used.");
            }
            return;
        }
        for (std::wstring& text : texts) lines_.push_back(parseLine(std::move(text)));
    }

    // Callable only on an rvalue, because it moves every source out and leaves the IniFile spent;
    // it is used as std::move(ini).release().
    std::vector<cadhost::TextLine> release() && {
        std::vector<cadhost::TextLine> lines;
        for (IniLine& line : lines_) lines.push_back(std::move(line.source));
        return lines;
    }

    // Sets a value, or deletes a key (null value) or a section (null key);
    // false when that changes nothing.
    bool change(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
        // Only the first section or key with a matching name is affected. Deleting a section
        // removes everything from its header to the next header, including comments and blank
        // lines that precede that next header.
        const std::size_t header = findSection(section);
        if (!key) {
            if (header == npos) return false;
            erase(header, sectionEnd(header));
        } else if (!value) {
            const std::size_t line = header == npos ? npos : findKey(header, key);
            if (line == npos) return false;
            erase(line, line + 1);
        } else {
            setValue(section, key, value);
        }
        return true;
    }

    // Both sides are trimmed of blanks and compared with case folded, so " main " finds [MAIN].
    std::size_t findSection(std::wstring_view name) const {
        const std::wstring_view wanted = trim(name);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == IniLine::Kind::Section && cadhost::equalsNoCase(lines_[i].name, wanted))
                return i;
        return npos;
    }

    // The line after the section's last line.
    std::size_t sectionEnd(std::size_t header) const {
        // Lines before the first header belong to no section and are never found or listed as
        // keys.
        std::size_t i = header + 1;
        while (i < lines_.size() && lines_[i].kind != IniLine::Kind::Section) ++i;
        return i;
    }

    std::size_t findKey(std::size_t header, std::wstring_view key) const {
        const std::wstring_view wanted = trim(key);
        for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (lines_[i].kind == IniLine::Kind::Key && cadhost::equalsNoCase(lines_[i].name, wanted))
                return i;
        return npos;
    }

    std::optional<std::wstring> value(LPCTSTR section, LPCTSTR key) const {
        const std::size_t header = findSection(section);
        if (header == npos) return std::nullopt;
        const std::size_t line = findKey(header, key);
        if (line == npos) return std::nullopt;
        return lines_[line].value;
    }

    // Section names (header == npos) or the keys of one section, in file order.
    std::vector<std::wstring> names(std::size_t header) const {
        std::vector<std::wstring> result;
        const IniLine::Kind kind = header == npos ? IniLine::Kind::Section : IniLine::Kind::Key;
        const std::size_t begin = header == npos ? 0 : header + 1;
        const std::size_t end = header == npos ? lines_.size() : sectionEnd(header);
        for (std::size_t i = begin; i < end; ++i)
            if (lines_[i].kind == kind) result.push_back(lines_[i].name);
        return result;
    }

    void erase(std::size_t first, std::size_t last) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                     lines_.begin() + static_cast<std::ptrdiff_t>(last));
    }

    void setValue(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
        std::size_t header = findSection(section);
        if (header == npos) {
            // A new section is separated from text above it by one blank line, unless the file is
            // empty or its last line is already blank. A file ending in a=1 gains "" and then
            // [New].
            if (!lines_.empty() && !trim(lines_.back().source.text).empty()) lines_.push_back(parseLine(L""));
            lines_.push_back(parseLine(L"[" + std::wstring(section) + L"]"));
            header = lines_.size() - 1;
        }
        const std::size_t existing = findKey(header, key);
        if (existing != npos) {
            // The same line, changed: it keeps its place and its line end.
            cadhost::TextLine changed = std::move(lines_[existing].source);
            // The stored key name keeps its original spelling and case. The value is written raw,
            // and parseLine trims and unquotes it again when it is read.
            changed.text = lines_[existing].name + L"=" + value;
            lines_[existing] = parseLine(std::move(changed));
            return;
        }
        // After the section's last key, so blank lines and comments that
        // lead into the next section stay with it.
        std::size_t at = header + 1;
        for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (lines_[i].kind == IniLine::Kind::Key) at = i + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      parseLine(std::wstring(trim(key)) + L"=" + value));
    }

private:
    std::vector<IniLine> lines_;
};

// The caller must pass a size of at least 1. The text is cut to size - 1 characters and the count
// copied is returned: "hello" with size 4 gives "hel" and 3.
DWORD copyText(std::wstring_view text, LPTSTR buffer, DWORD size) {
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = L'\0';
    return count;
}

// Each name ends with a null and the list with a second; a list that does
// not fit is cut and still ends with two nulls, and the answer is size - 2.
DWORD copyList(const std::vector<std::wstring>& names, LPTSTR buffer, DWORD size) {
    std::wstring list;
    for (const std::wstring& name : names) {
        list += name;
        list += L'\0';
    }
    if (size < 2) {
        buffer[0] = L'\0';
        return 0;
    }
    if (list.empty()) list += L'\0';
    if (list.size() < size) {
        std::copy(list.begin(), list.end(), buffer);
        buffer[list.size()] = L'\0';
        return static_cast<DWORD>(names.empty() ? 0 : list.size());
    }
    std::copy_n(list.data(), size - 2, buffer);
    buffer[size - 2] = L'\0';
    buffer[size - 1] = L'\0';
    return size - 2;
}

}  // namespace

// A null section lists the section names and a null key lists the keys of that section. A null
// file leaves the IniFile empty, so only the default, trimmed of trailing blanks, comes back.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer,
                              DWORD size, LPCTSTR file) {
    if (!buffer || size == 0) return 0;
    IniFile ini;
    if (file) ini.load(file);
    if (!section) return copyList(ini.names(IniFile::npos), buffer, size);
    if (!key) {
        const std::size_t header = ini.findSection(section);
        return copyList(header == IniFile::npos ? std::vector<std::wstring>() : ini.names(header),
                        buffer, size);
    }
    if (const std::optional<std::wstring> value = ini.value(section, key))
        return copyText(*value, buffer, size);
    return copyText(trimRight(defaultValue ? defaultValue : L""), buffer, size);
}

// Parses an optional sign followed by leading decimal digits and stops at the first other
// character. "12abc" gives 12, while "abc" and "0x10" give 0 rather than the default. Only an
// absent or empty value yields the default.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR file) {
    if (!section || !key || !file) return static_cast<UINT>(defaultValue);
    IniFile ini;
    ini.load(file);
    const std::optional<std::wstring> value = ini.value(section, key);
    if (!value || value->empty()) return static_cast<UINT>(defaultValue);

    std::size_t i = 0;
    const bool negative = (*value)[0] == L'-';
    if (negative || (*value)[0] == L'+') ++i;
    long long number = 0;
    for (; i < value->size() && (*value)[i] >= L'0' && (*value)[i] <= L'9'; ++i)
        number = std::min(number * 10 + ((*value)[i] - L'0'), 0xFFFFFFFFLL);
    return static_cast<UINT>(negative ? -number : number);
}

// A null section with a key or a value is refused, and so is a missing or empty file name.
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR file) {
    // All null is Windows' request to flush its cache; there is none here.
    if (!section) return !key && !value ? TRUE : FALSE;
    if (!file || !*file) return FALSE;
    std::string why;
    // updateTextFile holds the folder lock from read to write. When the callback reports no change
    // it returns true without rewriting the file.
    const bool written = cadhost::updateTextFile(
        file,
        [&](std::vector<cadhost::TextLine>& lines) {
            IniFile ini(std::move(lines));
            const bool changed = ini.change(section, key, value);
            lines = std::move(ini).release();
            return changed;
        },
        why);
    if (!written) {
        const std::string target = cadhost::targetPath(file);
        cadhost::noticeOnce("settings " + target, L"The settings file " + cadhost::utf8ToWide(target) +
                                                        L" cannot be written (" + cadhost::utf8ToWide(why) +
                                                        L"): settings changed in this run are not kept.");
    }
    return written ? TRUE : FALSE;
}
