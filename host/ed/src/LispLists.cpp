// LISP list functions. Lists are values: every function builds a new one
// (nothing is shared or changed in place), as scripts never see the difference.

#include <cmath>

#include "EdText.h"
#include "NoCase.h"
#include "LispBuiltins.h"

namespace cadhost {

namespace {
using namespace lisp;
using Kind = LispValue::Kind;

// Each argument becomes one item in argument order, so (list) with no arguments gives the empty
// list, nil.
bool list(const LispArgs& args, LispValue& value, std::wstring&) {
    value = LispValue::list(args);
    return true;
}

// Accepts nil, proper lists and dotted pairs; any other value is reported through badType under
// the name listp, and every caller stops on a false result.
bool listArg(const LispValue& v, std::wstring& error) {
    return v.isList() || badType(error, L"listp", v);
}

// car and cdr of a list, a dotted pair or nil.
bool first(const LispValue& v, LispValue& value, std::wstring& error) {
    if (!listArg(v, error)) return false;
    // nil has no items, so its car is nil rather than a read of front() on an empty vector; for a
    // dotted pair the car is its first stored item.
    value = v.isNil() ? LispValue::nil() : v.items().front();
    return true;
}

bool rest(const LispValue& v, LispValue& value, std::wstring& error) {
    if (!listArg(v, error)) return false;
    // v is const, so drop(1) hands back the remainder as a new value and the argument stays as it
    // was; cdr of nil goes through the same call.
    value = v.drop(1);
    return true;
}

// cadr and caddr: the car after one or two cdrs.
template <int Cdrs>
bool nthCar(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, 1, error)) return false;
    // A copy, so each cdr step can replace v without touching the caller's argument: (caddr '(1 2
    // 3)) takes two cdrs to (3) and then its car, 3.
    LispValue v = args[0];
    for (int i = 0; i < Cdrs; ++i) {
        LispValue next;
        // A value that is not a list, met after a cdr, stops the walk with that error.
        if (!rest(v, next, error)) return false;
        v = std::move(next);
    }
    return first(v, value, error);
}

bool car(const LispArgs& args, LispValue& value, std::wstring& error) {
    // The && order checks the argument count before args[0] is read.
    return argCount(args, 1, 1, error) && first(args[0], value, error);
}

bool cdr(const LispArgs& args, LispValue& value, std::wstring& error) {
    return argCount(args, 1, 1, error) && rest(args[0], value, error);
}

bool cons(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 2, 2, error)) return false;
    value = LispValue::cons(args[0], args[1]);
    return true;
}

bool nth(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::int64_t index;
    if (!argCount(args, 2, 2, error) || !integer(args[0], index, error) || !listArg(args[1], error)) return false;
    const auto& items = args[1].items();
    // In a dotted list the last stored item is the tail after the dot, not an element, so it is
    // left out: for (1 2 . 3) three items give a count of two, and (nth 2 ...) gives nil.
    const std::size_t count = items.size() - (args[1].isDotted() ? 1 : 0);
    // A negative or too large index gives nil rather than an error.
    value = index >= 0 && static_cast<std::size_t>(index) < count ? items[static_cast<std::size_t>(index)]
                                                                  : LispValue::nil();
    return true;
}

bool properList(const LispValue& v, std::wstring& error) {
    // Unlike listArg this rejects dotted pairs, so length, append, reverse, last, assoc and member
    // fail on (1 . 2).
    return (v.isList() && !v.isDotted()) || badType(error, L"listp", v);
}

bool length(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, 1, error) || !properList(args[0], error)) return false;
    value = LispValue::integer(static_cast<std::int64_t>(args[0].items().size()));
    return true;
}

bool append(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::vector<LispValue> items;
    for (const auto& a : args) {
        if (!properList(a, error)) return false;
        // Items of each argument are copied in order; nil adds nothing, so (append) and (append
        // nil) both give nil.
        items.insert(items.end(), a.items().begin(), a.items().end());
    }
    value = LispValue::list(std::move(items));
    return true;
}

bool reverse(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, 1, error) || !properList(args[0], error)) return false;
    value = LispValue::list(std::vector<LispValue>(args[0].items().rbegin(), args[0].items().rend()));
    return true;
}

bool last(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, 1, error) || !properList(args[0], error)) return false;
    value = args[0].isNil() ? LispValue::nil() : args[0].items().back();
    return true;
}

// Equal values: numbers within the fuzz, strings, symbols and names alike,
// lists item by item.
bool equalValues(const LispValue& a, const LispValue& b, double fuzz) {
    // Integers and reals compare by value: (equal 1 1.0) is T, and with a fuzz of 0.01 (equal 1.0
    // 1.005) is T as well.
    if (a.isNumber() && b.isNumber()) return std::fabs(a.asReal() - b.asReal()) <= fuzz;
    if (a.kind() != b.kind()) return false;
    // Symbols compare without regard to case.
    if (a.kind() == Kind::Symbol) return equalsNoCase(a.text(), b.text());
    if (a.kind() != Kind::List) return a == b;
    // A dotted list never equals a proper one, even with the same item count.
    if (a.isDotted() != b.isDotted() || a.items().size() != b.items().size()) return false;
    for (std::size_t i = 0; i < a.items().size(); ++i)
        if (!equalValues(a.items()[i], b.items()[i], fuzz)) return false;
    return true;
}

bool equal(const LispArgs& args, LispValue& value, std::wstring& error) {
    double fuzz = 0.0;
    if (!argCount(args, 2, 3, error) || (args.size() == 3 && !number(args[2], fuzz, error))) return false;
    value = LispValue::boolean(equalValues(args[0], args[1], fuzz));
    return true;
}

// The first item of the association list whose car equals the key.
bool assoc(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 2, 2, error) || !properList(args[1], error)) return false;
    value = LispValue::nil();
    for (const auto& item : args[1].items()) {
        // Items that are not lists are skipped; keys compare with fuzz 0, so an integer key finds
        // a real car of equal value.
        if (item.kind() == Kind::List && equalValues(item.items().front(), args[0], 0.0)) {
            value = item;
            break;
        }
    }
    return true;
}

// The rest of the list from the first item equal to the value.
bool member(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 2, 2, error) || !properList(args[1], error)) return false;
    const auto& items = args[1].items();
    value = LispValue::nil();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (equalValues(items[i], args[0], 0.0)) {
            // Example: (member 2 '(1 2 3)) gives (2 3).
            value = args[1].drop(i);
            break;
        }
    }
    return true;
}

bool notValue(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, 1, error)) return false;
    // Only nil counts as false, so (not 0) and (not "") are both nil.
    value = LispValue::boolean(args[0].isNil());
    return true;
}

const LispBuiltinEntry kFunctions[] = {
    {L"list", list},     {L"car", car},         {L"cdr", cdr},       {L"cadr", nthCar<1>},
    {L"caddr", nthCar<2>}, {L"cons", cons},     {L"nth", nth},       {L"length", length},
    {L"append", append}, {L"reverse", reverse}, {L"last", last},     {L"assoc", assoc},
    {L"member", member}, {L"equal", equal},     {L"not", notValue},  {L"null", notValue},
};
}  // namespace

// The table has static storage, so the span stays valid for the life of the program.
std::span<const LispBuiltinEntry> lispListFunctions() { return kFunctions; }

}  // namespace cadhost
