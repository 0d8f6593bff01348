/*
 * Formats wide printf-style text for the host. appendFormatV copies literal text and passes each
 * conversion to appendConversion, which reads flags, width, precision and length into a Spec, then
 * fetches the argument. Text and characters are padded here; numbers go through snprintf with a
 * rebuilt narrow format. The C locale is in force for the whole call. formatToBufferV writes the
 * result into a caller's buffer only when it fits whole.
 */
#include "HostFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "CLocale.h"
#include "TextEncoding.h"

namespace cadhost {
namespace {

// Numbers print with '.' whatever locale the process runs in.
class CLocaleScope {
public:
    // uselocale switches only the calling thread and returns the previous setting, which the
    // destructor restores.
    CLocaleScope() : m_previous(uselocale(cadhost::cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

enum class Size { Default, Char, Short, Long, LongLong, LongDouble, Pointer, Max };

struct Spec {
    // Up to five distinct flag characters plus a terminating zero, so the array can be printed
    // with "%s"; duplicates are dropped.
    char flags[6] = {};
    int flagCount = 0;
    bool left = false;
    int width = 0;
    int precision = -1;
    Size size = Size::Default;

    void addFlag(char flag) {
        if (!std::strchr(flags, flag) && flagCount < 5) flags[flagCount++] = flag;
        if (flag == '-') left = true;
    }
};

void appendPadded(std::wstring& out, std::wstring_view text, const Spec& spec) {
    // Width counts characters. Example: width 5 and text "ab" give 3 spaces, placed before the
    // text unless the '-' flag is set.
    std::size_t pad = spec.width > 0 && static_cast<std::size_t>(spec.width) > text.size() ? spec.width - text.size() : 0;
    if (!spec.left) out.append(pad, L' ');
    out.append(text);
    if (spec.left) out.append(pad, L' ');
}

void appendWideText(std::wstring& out, const wchar_t* text, const Spec& spec) {
    if (!text) text = L"(null)";
    // Precision caps the characters taken; wcsnlen still stops at the terminator.
    std::size_t length = spec.precision >= 0 ? ::wcsnlen(text, spec.precision) : std::wcslen(text);
    appendPadded(out, std::wstring_view(text, length), spec);
}

void appendNarrowText(std::wstring& out, const char* text, const Spec& spec) {
    if (!text) text = "(null)";
    // Precision counts bytes before conversion. The width is then applied to the converted text,
    // so precision is cleared to mean padding only.
    std::size_t length = spec.precision >= 0 ? strnlen(text, spec.precision) : std::strlen(text);
    std::wstring wide = ansiToWide(std::string_view(text, length));
    Spec whole = spec;
    whole.precision = -1;
    appendPadded(out, wide, whole);
}

// Prints one number through the C library with the conversion's flags,
// width and precision rebuilt into a narrow format.
template <class T>
void appendNumber(std::wstring& out, const Spec& spec, const char* lengthModifier, char conversion, T value) {
    char format[48];
    // Example: flags "0", width 8, no precision, modifier "ll" and conversion 'x' build "%08llx".
    int n = std::snprintf(format, sizeof format, "%%%s%d", spec.flags, spec.width);
    if (spec.precision >= 0) n += std::snprintf(format + n, sizeof format - n, ".%d", spec.precision);
    std::snprintf(format + n, sizeof format - n, "%s%c", lengthModifier, conversion);

    char small[128];
    // A first pass into a stack buffer; if the text needs 128 or more characters, it is printed
    // again into a buffer of exactly the reported length. A negative result appends nothing.
    int length = std::snprintf(small, sizeof small, format, value);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof small) {
        out.append(small, small + length);
        return;
    }
    std::string large(length + 1, '\0');
    std::snprintf(large.data(), large.size(), format, value);
    out.append(large.begin(), large.begin() + length);
}

long long readSigned(Size size, va_list& args) {
    switch (size) {
        // char and short arguments arrive promoted to int, so they are read as int and narrowed;
        // for example, %hd of 70000 prints 4464.
        case Size::Char: return static_cast<signed char>(va_arg(args, int));
        case Size::Short: return static_cast<short>(va_arg(args, int));
        // The host's long is 32 bits. Keeping the low half also gets a LONG
        // or DWORD (32-bit here) right, whatever the upper half of its slot holds.
        case Size::Long: return static_cast<std::int32_t>(va_arg(args, long));
        case Size::LongLong: return va_arg(args, long long);
        case Size::Pointer: return va_arg(args, std::intptr_t);
        case Size::Max: return va_arg(args, std::intmax_t);
        default: return va_arg(args, int);
    }
}

unsigned long long readUnsigned(Size size, va_list& args) {
    switch (size) {
        // Same promotion as the signed case, truncated to the unsigned width.
        case Size::Char: return static_cast<unsigned char>(va_arg(args, unsigned));
        case Size::Short: return static_cast<unsigned short>(va_arg(args, unsigned));
        case Size::Long: return static_cast<std::uint32_t>(va_arg(args, unsigned long));
        case Size::LongLong: return va_arg(args, unsigned long long);
        case Size::Pointer: return va_arg(args, std::uintptr_t);
        case Size::Max: return va_arg(args, std::uintmax_t);
        default: return va_arg(args, unsigned);
    }
}

// Reads the length modifier at `p` (C99 and the host's I, I32, I64, w).
// `wideHint` is set for l/w, `narrowHint` for h.
const wchar_t* readSize(const wchar_t* p, Spec& spec, bool& wideHint, bool& narrowHint) {
    switch (*p) {
        case L'h':
            narrowHint = true;
            if (p[1] == L'h') {
                spec.size = Size::Char;
                return p + 2;
            }
            spec.size = Size::Short;
            return p + 1;
        case L'l':
            wideHint = true;
            if (p[1] == L'l') {
                spec.size = Size::LongLong;
                return p + 2;
            }
            spec.size = Size::Long;
            return p + 1;
        case L'w': wideHint = true; return p + 1;
        case L'L': spec.size = Size::LongDouble; return p + 1;
        case L'j': spec.size = Size::Max; return p + 1;
        case L'z':
        case L't': spec.size = Size::Pointer; return p + 1;
        case L'I':
            if (p[1] == L'6' && p[2] == L'4') {
                spec.size = Size::LongLong;
                return p + 3;
            }
            // I32 leaves the default int size.
            if (p[1] == L'3' && p[2] == L'2') return p + 3;
            spec.size = Size::Pointer;
            return p + 1;
        default: return p;
    }
}

// Consumes every digit at p and advances p past them.
int readCount(const wchar_t*& p) {
    long long value = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (value < 1000000000) value = value * 10 + (*p - L'0');
        ++p;
    }
    return static_cast<int>(value);
}

// Formats the conversion at `p` (just after '%'). Returns where the format
// goes on, or null when the conversion is not one the host knows.
const wchar_t* appendConversion(std::wstring& out, const wchar_t* p, va_list& args) {
    Spec spec;
    while (*p && std::wcschr(L"-+ 0#", *p)) spec.addFlag(static_cast<char>(*p++));
    if (*p == L'*') {
        spec.width = va_arg(args, int);
        ++p;
        // A negative '*' width means left-justify at the magnitude: -6 becomes the '-' flag with
        // width 6.
        if (spec.width < 0) {
            spec.addFlag('-');
            spec.width = spec.width == INT32_MIN ? 0 : -spec.width;
        }
    } else {
        spec.width = readCount(p);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            spec.precision = va_arg(args, int);
            ++p;
            // A negative '*' precision counts as no precision.
            if (spec.precision < 0) spec.precision = -1;
        } else {
            spec.precision = readCount(p);
        }
    }
    bool wideHint = false;
    bool narrowHint = false;
    p = readSize(p, spec, wideHint, narrowHint);

    switch (*p) {
        case L'd':
        // Every integer is printed as long long with "ll", since readSigned and readUnsigned have
        // already narrowed the value to its declared size.
        case L'i': appendNumber(out, spec, "ll", 'd', readSigned(spec.size, args)); break;
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            appendNumber(out, spec, "ll", static_cast<char>(*p), readUnsigned(spec.size, args));
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (spec.size == Size::LongDouble)
                appendNumber(out, spec, "L", static_cast<char>(*p), va_arg(args, long double));
            else
                appendNumber(out, spec, "", static_cast<char>(*p), va_arg(args, double));
            break;
        case L'c':
        case L'C': {
            spec.precision = -1;
            int value = va_arg(args, int);
            // %c and %s are wide by default; %C and %S are narrow unless l or w is given, and h
            // always means narrow. Example: %hs is narrow, %lS is wide.
            bool narrow = (*p == L'C' && !wideHint) || narrowHint;
            if (narrow) {
                char byte = static_cast<char>(value);
                appendNarrowText(out, std::string(1, byte).c_str(), spec);
            } else {
                wchar_t text[2] = {static_cast<wchar_t>(value), L'\0'};
                appendPadded(out, std::wstring_view(text, 1), spec);
            }
            break;
        }
        case L's':
        case L'S': {
            bool narrow = (*p == L'S' && !wideHint) || narrowHint;
            if (narrow)
                appendNarrowText(out, va_arg(args, const char*), spec);
            else
                appendWideText(out, va_arg(args, const wchar_t*), spec);
            break;
        }
        case L'p': {
            // %p ignores the caller's flags and width and prints 16 uppercase hex digits,
            // zero-padded.
            Spec pointer;
            pointer.width = 16;
            pointer.addFlag('0');
            appendNumber(out, pointer, "ll", 'X', static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(args, void*))));
            break;
        }
        // Writing through %n is refused; its argument is still consumed.
        case L'n': (void)va_arg(args, void*); break;
        case L'%': out.push_back(L'%'); break;
        default: return nullptr;
    }
    return p + 1;
}

}  // namespace

void appendFormatV(std::wstring& out, const wchar_t* format, va_list args) {
    if (!format) return;
    CLocaleScope numbersInC;
    va_list rest;
    // The helpers take the list by reference and advance it; rest is a local copy, ended below.
    va_copy(rest, args);
    const wchar_t* p = format;
    while (*p) {
        const wchar_t* percent = std::wcschr(p, L'%');
        if (!percent) {
            out.append(p);
            break;
        }
        out.append(p, percent);
        const wchar_t* next = appendConversion(out, percent + 1, rest);
        if (!next) {
            // An unknown conversion is printed as written.
            out.push_back(L'%');
            // Output resumes right after the '%', so the rest of an unknown conversion is copied
            // as plain text; "%q" comes out as "%q".
            next = percent + 1;
        }
        p = next;
    }
    va_end(rest);
}

int formatToBufferV(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args) {
    std::wstring text;
    appendFormatV(text, format, args);
    // A null buffer or zero size returns -1, after the text has been formatted.
    if (!buffer || size == 0) return -1;
    // A cut number would read as a different value: a text that does not fit
    // leaves the buffer empty.
    if (text.size() >= size) {
        buffer[0] = L'\0';
        return -1;
    }
    // The copy includes the terminating nul; the return value excludes it.
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

// Variadic wrapper over formatToBufferV, with the same return values.
int formatToBufferVarArgs(wchar_t* buffer, std::size_t size, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = formatToBufferV(buffer, size, format, args);
    va_end(args);
    return n;
}

}  // namespace cadhost
