#pragma once
// The one way the package reaches a file. Code written for Windows builds
// paths with `\`, doubled separators and whatever case the writer liked
// ("User", "user", "Dwg", "dwg"); resolvePath turns such a path into the
// native UTF-8 path of the file that exists, so every open, stat and write
// of the package goes through it.
//
// A Windows drive prefix ("C:\...") names nothing here: such a path is only
// normalised, never resolved, so it is found nowhere and nothing is created
// under it.

#include <string>
#include <string_view>
#include <type_traits>

namespace cadhost {

// A path as any caller holds it: wide (std::wstring, L"...", CString or any
// type that converts to const wchar_t*) or UTF-8. A null pointer is empty.
// A wide path names the file of the bytes it was made from: a name from the
// system made wide keeps the bytes that are no UTF-8 (bytesToWide).
// It only views the caller's text, so it is for passing a path to a call and
// is never kept.
class PathArg {
public:
    template <class T>
        requires(std::is_convertible_v<const T&, std::wstring_view> &&
                 !std::is_convertible_v<const T&, const wchar_t*>)
    PathArg(const T& path) : wide_(path), isWide_(true) {}

    template <class T>
        requires std::is_convertible_v<const T&, const wchar_t*>
    PathArg(const T& path) : isWide_(true) {
        const wchar_t* text = path;
        if (text) wide_ = text;
    }

    template <class T>
        requires(std::is_convertible_v<const T&, std::string_view> &&
                 !std::is_convertible_v<const T&, const char*>)
    PathArg(const T& path) : narrow_(path) {}

    template <class T>
        requires std::is_convertible_v<const T&, const char*>
    PathArg(const T& path) {
        const char* text = path;
        if (text) narrow_ = text;
    }

    // The path as written (not resolved): UTF-8, but for the bytes it carries
    // that are none, given back as they were.
    std::string utf8() const;

private:
    std::wstring_view wide_;
    std::string_view narrow_;
    bool isWide_ = false;
};

// `\` becomes `/` (but a `\` byte that ends a double-byte character of a
// GBK name: a part between `/` whose bytes are no UTF-8 is read as GBK, as
// text is), runs of separators become one, a trailing separator is kept; each folder and file name that does not exist as written is looked
// up without regard to case; from the first name that exists in no case on,
// the rest stays as written. When several names differ only in case, the
// first in byte order is taken, so the answer never depends on the order of
// the folder listing. It is the path of a file to read.
std::string resolvePath(PathArg path);

// The path of a file to write (a drawing saved, a setting kept): spelled as
// resolvePath spells it, but nothing looked up. Here notes.dxf and notes.DXF
// are two files, so a save makes the name it is given, in a folder of the
// case given, and never replaces a file of another case.
std::string targetPath(PathArg path);

// True for a resolved path that can name no file here: empty, or with a
// drive prefix. Nothing is read, written or made at such a path.
bool namesNothing(std::string_view resolved);

// The full path of `path`: a relative one is taken from `folder`, or from
// the working folder when `folder` is empty or relative itself. Spelled as
// resolvePath spells it (`/` separators, one each), with no "." and no
// "name/.." left; a trailing separator is kept. Nothing is looked up, so a
// path with a drive prefix stays one (and still names nothing).
std::wstring fullPath(PathArg path, PathArg folder = std::wstring_view());

// The working folder as the system spells it (any bytes its names hold kept,
// see PathArg); empty when there is none (it was removed).
std::wstring workingFolder();

bool fileExists(PathArg path);       // a file that is not a folder
bool directoryExists(PathArg path);

// The last name of a path and the part before it (with its separator; empty
// when there is none). Either separator counts, as resolvePath has them (a
// `\` byte inside a GBK character is none).
std::wstring fileNameOf(std::wstring_view path);
std::wstring folderOf(std::wstring_view path);

}  // namespace cadhost
