#pragma once
// LISP values as the command line knows them: nil, T, integers, reals,
// strings, points (2 or 3 coordinates), entity names, lists, and "no value"
// (what acedRetVoid returns: nothing is printed). The reader takes what a
// user types; the printer prints as the host does: nil, T, 12, 12.5, "text",
// (1.0 2.0), <Entity name: 2f>.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

class LispValue {
public:
    enum class Kind { Nil, T, Int, Real, String, Point, EntityName, Symbol, List, NoValue };

    LispValue() = default;  // nil
    static LispValue nil() { return {}; }
    static LispValue t() { return LispValue(Kind::T); }
    static LispValue noValue() { return LispValue(Kind::NoValue); }
    static LispValue integer(std::int64_t value);
    static LispValue real(double value);
    static LispValue string(std::wstring text);
    static LispValue symbol(std::wstring name);
    // A point of 2 or 3 coordinates.
    static LispValue point(double x, double y);
    static LispValue point(double x, double y, double z);
    // An entity name: the object's stub (as an ads_name holds it) and its handle for printing.
    static LispValue entityName(std::intptr_t stub, std::uint64_t handle);
    // An empty list is nil.
    static LispValue list(std::vector<LispValue> items);

    Kind kind() const { return mKind; }
    bool isNil() const { return mKind == Kind::Nil; }
    bool isNumber() const { return mKind == Kind::Int || mKind == Kind::Real; }
    std::int64_t asInt() const { return mInt; }
    double asReal() const { return mKind == Kind::Int ? static_cast<double>(mInt) : mReal[0]; }
    const std::wstring& text() const { return mText; }  // string or symbol
    const double* coords() const { return mReal; }
    int dimension() const { return mDimension; }        // of a point
    std::intptr_t stub() const { return mInt; }         // of an entity name
    std::uint64_t handle() const { return mHandle; }
    const std::vector<LispValue>& items() const { return mItems; }

    bool operator==(const LispValue& other) const;

private:
    explicit LispValue(Kind kind) : mKind(kind) {}
    Kind mKind = Kind::Nil;
    std::int64_t mInt = 0;
    double mReal[3] = {0.0, 0.0, 0.0};
    int mDimension = 0;
    std::uint64_t mHandle = 0;
    std::wstring mText;
    std::vector<LispValue> mItems;
};

// The printed form; empty for "no value".
std::wstring printLisp(const LispValue& value);

// Reads one expression from text starting at pos (blanks skipped); pos ends
// after it. nil and T read as themselves, 'x as (quote x). (A list of two or
// three numbers reaches a plug-in's function as a point.) On a syntax error: nothing, with a message.
std::optional<LispValue> readLisp(std::wstring_view text, std::size_t& pos, std::wstring& error);

}  // namespace cadhost
