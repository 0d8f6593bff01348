#pragma once
// CString: the host's wide text string with the MFC interface the package is
// written against. Indexes and counts are int and clamped as the host does:
// a position or count out of range never reads or writes outside the text.

#include <concepts>
#include <cstdarg>
#include <string>

#include "HostFormat.h"
#include "WinTypes.h"

class CString {
public:
    CString() = default;
    CString(const wchar_t* text);  // null gives an empty string
    CString(const wchar_t* text, int length);
    // 8-bit text is in the system code page (GBK).
    CString(const char* text);
    CString(const char* text, int length);
    CString(wchar_t ch, int repeat = 1);
    CString(const std::wstring& text) : m_text(text) {}
    CString(std::wstring&& text) : m_text(std::move(text)) {}

    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(wchar_t ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // A position outside the text reads as 0 and writes nothing.
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    // A template so that any integer index beats the built-in pointer subscript.
    template <std::integral Index>
    wchar_t operator[](Index index) const {
        return index < 0 || static_cast<unsigned long long>(index) >= m_text.size() ? L'\0' : m_text[index];
    }

    operator const wchar_t*() const { return m_text.c_str(); }
    const wchar_t* GetString() const { return m_text.c_str(); }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const wchar_t* charSet) const;
    CString SpanExcluding(const wchar_t* charSet) const;
    // The next token after `start` (leading delimiters skipped); `start` moves
    // past it, or becomes -1 with an empty result when no token is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    // -1 when not found or when `start` is outside the text.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* charSet) const;

    // These return the number of characters replaced or removed.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    // These return the new length.
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    // Without an argument these remove white space (ASCII and the ideographic space).
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* charSet);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* charSet);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* charSet);

    // Case changes and case-blind comparisons fold ASCII letters (C locale).
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;
    int Collate(const wchar_t* other) const { return Compare(other); }
    int CollateNoCase(const wchar_t* other) const { return CompareNoCase(other); }

    // The host's conventions (HostFormat.h): %s takes a wide string or a CString.
    template <class... Args>
    void Format(const wchar_t* format, const Args&... args) {
        cadhost::checkFormatArgs<Args...>();
        formatVarArgs(format, cadhost::varArg(args)...);
    }
    template <class... Args>
    void AppendFormat(const wchar_t* format, const Args&... args) {
        cadhost::checkFormatArgs<Args...>();
        appendFormatVarArgs(format, cadhost::varArg(args)...);
    }
    void FormatV(const wchar_t* format, va_list args);
    // The string resource of the current resources (the host's when they
    // have none); FALSE, the text unchanged, when there is none.
    BOOL LoadString(UINT id);
    void AppendFormatV(const wchar_t* format, va_list args);

    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(const char* text);
    CString& operator+=(wchar_t ch);

    // The buffer holds at least `minLength` characters plus a terminator and
    // stays valid until ReleaseBuffer, which sets the length (up to the first
    // null when `newLength` is -1).
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const wchar_t* b);
    friend CString operator+(const wchar_t* a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }
    friend bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
    friend bool operator<(const wchar_t* a, const CString& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CString& a, const CString& b) { return b < a; }
    friend bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }
    friend bool operator>(const wchar_t* a, const CString& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CString& a, const CString& b) { return !(b < a); }
    friend bool operator<=(const CString& a, const wchar_t* b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const wchar_t* a, const CString& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return !(a < b); }
    friend bool operator>=(const CString& a, const wchar_t* b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const wchar_t* a, const CString& b) { return b.Compare(a) <= 0; }

private:
    void formatVarArgs(const wchar_t* format, ...);
    void appendFormatVarArgs(const wchar_t* format, ...);
    // A null set means white space.
    CString& trimLeftOf(const wchar_t* charSet);
    CString& trimRightOf(const wchar_t* charSet);

    std::wstring m_text;
};
