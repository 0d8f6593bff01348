#pragma once
// The host's own LISP functions, one table per family (arithmetic, lists,
// text, drawing, commands), and the argument checks they share. A function
// takes its evaluated arguments and sets the value, or fails with the message
// printed after "; error: ".

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AcGePoint3d.h"
#include "LispValue.h"

namespace cadhost {

using LispArgs = std::vector<LispValue>;
using LispBuiltin = bool (*)(const LispArgs& args, LispValue& value, std::wstring& error);

struct LispBuiltinEntry {
    const wchar_t* name;
    LispBuiltin run;
};

std::span<const LispBuiltinEntry> lispMathFunctions();
std::span<const LispBuiltinEntry> lispListFunctions();
std::span<const LispBuiltinEntry> lispTextFunctions();
std::span<const LispBuiltinEntry> lispDrawingFunctions();
std::span<const LispBuiltinEntry> lispCommandFunctions();

// Any of the tables' functions, by name without regard to case.
LispBuiltin findLispBuiltin(std::wstring_view name);

namespace lisp {
// Each sets the error and returns false, so a check reads `if (!x) return false`.
bool fail(std::wstring& error, std::wstring message);
// "bad argument type: numberp: X"
bool badType(std::wstring& error, const wchar_t* predicate, const LispValue& value);
// "too few arguments" / "too many arguments".
bool argCount(const LispArgs& args, std::size_t min, std::size_t max, std::wstring& error);
bool number(const LispValue& value, double& out, std::wstring& error);
// An integer (fixnump).
bool integer(const LispValue& value, std::int64_t& out, std::wstring& error);
bool text(const LispValue& value, std::wstring& out, std::wstring& error);
// A list of 2 or 3 numbers; is3d tells which.
bool point(const LispValue& value, AcGePoint3d& out, bool& is3d, std::wstring& error);
// A point value of the same dimension.
LispValue pointValue(const AcGePoint3d& p, bool is3d);
// Integers wrap at 32 bits, as the host keeps them.
LispValue wrappedInteger(std::int64_t value);
}  // namespace lisp

}  // namespace cadhost
