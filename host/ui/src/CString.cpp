/*
 * Implements CString as a wrapper over the std::wstring member m_text. Null pointers count as
 * empty text, and narrow text is converted with ansiToWide. Positional functions clamp indices and
 * counts to the text instead of failing, and search functions return -1 when nothing is found.
 * Character sets are tested by inSet, where a null set means the host's blank characters;
 * trimming, spanning and tokenizing all use it. Formatting is done into a separate string before
 * it replaces or extends m_text, and LoadString copies from the host's string resources.
 */
#include "CString.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "DialogTemplate.h"
#include "TextEncoding.h"
#include "HostFormat.h"
#include "WinCrt.h"

namespace {

// A null pointer becomes an empty view.
std::wstring_view viewOf(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// The part [first, first + count) of `text`, clamped to the text.
std::wstring clampedPart(const std::wstring& text, long long first, long long count) {
    // For "hello", first 3 and count 10 clamp to count 2 and give "lo"; a negative first becomes
    // 0.
    long long length = static_cast<long long>(text.size());
    first = std::clamp(first, 0LL, length);
    count = std::clamp(count, 0LL, length - first);
    return text.substr(first, count);
}

bool inSet(wchar_t ch, const wchar_t* charSet) {
    // The L'\0' check stops wcschr from matching the set's own terminator, so NUL is never in a
    // given set.
    return charSet ? ch != L'\0' && std::wcschr(charSet, ch) != nullptr : cadhost::isSpaceChar(ch);
}

std::wstring formattedV(const wchar_t* format, va_list args) {
    std::wstring text;
    cadhost::appendFormatV(text, format, args);
    return text;
}

}  // namespace

CString::CString(const wchar_t* text) : m_text(viewOf(text)) {}

CString::CString(const wchar_t* text, int length) {
    // A null pointer or a non-positive length gives an empty string.
    if (text && length > 0) m_text.assign(text, length);
}

CString::CString(const char* text) {
    if (text) m_text = cadhost::ansiToWide(text);
}

CString::CString(const char* text, int length) {
    if (text && length > 0) m_text = cadhost::ansiToWide(std::string_view(text, length));
}

// A negative repeat gives an empty string.
CString::CString(wchar_t ch, int repeat) : m_text(std::max(repeat, 0), ch) {}

CString& CString::operator=(const wchar_t* text) {
    // Assigning a pointer into this string itself must still work.
    m_text = std::wstring(viewOf(text));
    return *this;
}

CString& CString::operator=(const char* text) { return *this = CString(text); }

CString& CString::operator=(wchar_t ch) {
    m_text.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int index) const { return (*this)[index]; }

void CString::SetAt(int index, wchar_t ch) {
    // An out-of-range index is ignored.
    if (index >= 0 && index < GetLength()) m_text[index] = ch;
}

CString CString::Left(int count) const { return clampedPart(m_text, 0, count); }

CString CString::Right(int count) const {
    // count is clamped first so the start, length minus count, is never negative; Right(3) of
    // "hello" starts at 2 and gives "llo".
    count = std::clamp(count, 0, GetLength());
    return clampedPart(m_text, GetLength() - count, count);
}

CString CString::Mid(int first) const { return clampedPart(m_text, first, GetLength()); }

CString CString::Mid(int first, int count) const {
    return clampedPart(m_text, std::max(first, 0), count);
}

CString CString::SpanIncluding(const wchar_t* charSet) const {
    std::size_t n = 0;
    while (n < m_text.size() && charSet && inSet(m_text[n], charSet)) ++n;
    return m_text.substr(0, n);
}

CString CString::SpanExcluding(const wchar_t* charSet) const {
    std::size_t n = 0;
    while (n < m_text.size() && !(charSet && inSet(m_text[n], charSet))) ++n;
    return m_text.substr(0, n);
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
    if (start >= 0 && start < GetLength()) {
        // Null delimiters become an empty set, so the rest of the text is one token.
        const wchar_t* set = delimiters ? delimiters : L"";
        std::size_t first = start;
        while (first < m_text.size() && inSet(m_text[first], set)) ++first;
        if (first < m_text.size()) {
            std::size_t end = first;
            while (end < m_text.size() && !inSet(m_text[end], set)) ++end;
            // start moves one past the delimiter that ended the token; for "a,b" split on ",", the
            // calls return "a", then "b", then an empty string with start -1.
            start = static_cast<int>(end + 1);
            return m_text.substr(first, end - first);
        }
    }
    start = -1;
    return CString();
}

int CString::Find(wchar_t ch, int start) const {
    // The start must lie inside the text, while the substring form below allows start equal to the
    // length.
    if (start < 0 || start >= GetLength()) return -1;
    std::size_t at = m_text.find(ch, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const {
    if (!sub || start < 0 || start > GetLength()) return -1;
    std::size_t at = m_text.find(sub, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const {
    std::size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* charSet) const {
    // A null or empty set finds nothing.
    if (!charSet || !*charSet) return -1;
    std::size_t at = m_text.find_first_of(charSet);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int count = 0;
    for (wchar_t& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    std::wstring_view from = viewOf(oldText);
    // An empty search text returns 0; otherwise, since it matches at every position, the loop
    // would never move on.
    if (from.empty()) return 0;
    std::wstring_view to = viewOf(newText);
    std::wstring result;
    int count = 0;
    std::size_t done = 0;
    // The original text is scanned and the search resumes after each match, so matches never
    // overlap and inserted text is never rescanned; replacing "aa" with "b" in "aaa" gives "ba".
    for (std::size_t at = m_text.find(from); at != std::wstring::npos; at = m_text.find(from, done)) {
        result.append(m_text, done, at - done);
        result.append(to);
        done = at + from.size();
        ++count;
    }
    // The text is left as it was when nothing matched.
    if (count) {
        result.append(m_text, done);
        m_text = std::move(result);
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    std::size_t before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, wchar_t ch) {
    // The index is clamped to the range 0 to the length; the new length is returned.
    m_text.insert(std::clamp(index, 0, GetLength()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
    m_text.insert(std::clamp(index, 0, GetLength()), std::wstring(viewOf(text)));
    return GetLength();
}

int CString::Delete(int index, int count) {
    index = std::max(index, 0);
    // An index past the end or a non-positive count deletes nothing; erase stops at the end of the
    // text.
    if (index < GetLength() && count > 0) m_text.erase(index, count);
    return GetLength();
}

CString& CString::trimLeftOf(const wchar_t* charSet) {
    std::size_t n = 0;
    while (n < m_text.size() && inSet(m_text[n], charSet)) ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::trimRightOf(const wchar_t* charSet) {
    std::size_t n = m_text.size();
    while (n > 0 && inSet(m_text[n - 1], charSet)) --n;
    m_text.resize(n);
    return *this;
}

// Trailing blanks are trimmed first, then leading ones.
CString& CString::Trim() { return trimRightOf(nullptr).trimLeftOf(nullptr); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* charSet) { return TrimRight(charSet).TrimLeft(charSet); }
CString& CString::TrimLeft() { return trimLeftOf(nullptr); }
CString& CString::TrimLeft(wchar_t ch) {
    const wchar_t set[2] = {ch, L'\0'};
    return trimLeftOf(set);
}
// A null set becomes an empty set and trims nothing, unlike the no-argument form, which trims
// blanks.
CString& CString::TrimLeft(const wchar_t* charSet) { return trimLeftOf(charSet ? charSet : L""); }
CString& CString::TrimRight() { return trimRightOf(nullptr); }
CString& CString::TrimRight(wchar_t ch) {
    const wchar_t set[2] = {ch, L'\0'};
    return trimRightOf(set);
}
CString& CString::TrimRight(const wchar_t* charSet) { return trimRightOf(charSet ? charSet : L""); }

CString& CString::MakeUpper() {
    // Only ASCII letters change case.
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), cadhost::toUpperAscii);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), cadhost::toLowerAscii);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

int CString::Compare(const wchar_t* other) const {
    int c = std::wstring_view(m_text).compare(viewOf(other));
    // The result is reduced to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const wchar_t* other) const { return _wcsicmp(m_text.c_str(), other); }

void CString::formatVarArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// Formatted aside first: an argument may point into this string.
void CString::FormatV(const wchar_t* format, va_list args) { m_text = formattedV(format, args); }

void CString::appendFormatVarArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

// Also formatted into a separate string first, so an argument may point into this string.
void CString::AppendFormatV(const wchar_t* format, va_list args) { m_text += formattedV(format, args); }

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const wchar_t* text) {
    m_text += std::wstring(viewOf(text));
    return *this;
}

CString& CString::operator+=(const char* text) { return *this += CString(text); }

CString& CString::operator+=(wchar_t ch) {
    m_text += ch;
    return *this;
}

wchar_t* CString::GetBuffer(int minLength) {
    // The buffer grows but never shrinks; the pointer refers into m_text until the next change to
    // it.
    if (minLength > GetLength()) m_text.resize(minLength);
    return m_text.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
    m_text.resize(std::max(length, 0));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    // A negative length cuts the text at the first NUL; otherwise it is clamped to the current
    // size. After GetBuffer(10) and writing "abc", ReleaseBuffer(-1) leaves a length of 3.
    std::size_t length = newLength < 0 ? ::wcsnlen(m_text.c_str(), m_text.size())
                                       : std::min<std::size_t>(newLength, m_text.size());
    m_text.resize(length);
}

CString operator+(const CString& a, const CString& b) { return a.m_text + b.m_text; }
CString operator+(const CString& a, const wchar_t* b) { return a.m_text + std::wstring(viewOf(b)); }
CString operator+(const wchar_t* a, const CString& b) { return std::wstring(viewOf(a)) + b.m_text; }
CString operator+(const CString& a, wchar_t b) { return a.m_text + b; }
CString operator+(wchar_t a, const CString& b) { return a + b.m_text; }

BOOL CString::LoadString(UINT id) {
    const std::wstring* text = cadhost::findStringResource(id);
    // An unknown id leaves the text unchanged.
    if (!text) return FALSE;
    m_text = *text;
    return TRUE;
}
