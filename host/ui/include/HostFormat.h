#pragma once
// The one printf engine behind CString::Format and the CRT's wide printf
// family, with the host's conventions in the C locale: in a wide format %s
// takes a wide string, %S an 8-bit (GBK) one, %c a wide character, and %ld a
// 32-bit long. A null string prints "(null)"; %n writes nothing.

#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <type_traits>

namespace cadhost {

void appendFormatV(std::wstring& out, const wchar_t* format, va_list args);

// Formats into `buffer`. Returns the length, or -1 with an empty buffer when
// the text does not fit.
int formatToBufferV(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args);
int formatToBufferVarArgs(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);

// The host's strings are passed to %s as themselves (their text pointer), as
// code written for the host does; anything else that cannot go through C
// varargs is refused at compile time instead of printing garbage.
template <class T>
const T& varArg(const T& value) {
    return value;
}
template <class T>
    requires requires(const T& value) {
        { value.GetString() } -> std::convertible_to<const wchar_t*>;
    }
const wchar_t* varArg(const T& value) {
    return value.GetString();
}
template <class... Args>
constexpr void checkFormatArgs() {
    static_assert((std::is_trivially_copyable_v<std::decay_t<decltype(varArg(std::declval<const Args&>()))>> && ...),
                  "a format argument must be a number, a pointer or a CString");
}

template <class... Args>
int formatToBuffer(wchar_t* buffer, std::size_t size, const wchar_t* format, const Args&... args) {
    checkFormatArgs<Args...>();
    return formatToBufferVarArgs(buffer, size, format, varArg(args)...);
}
template <std::size_t N, class... Args>
int formatToBuffer(wchar_t (&buffer)[N], const wchar_t* format, const Args&... args) {
    return formatToBuffer(static_cast<wchar_t*>(buffer), N, format, args...);
}

}  // namespace cadhost
