// LISP arithmetic, comparisons and plane geometry: integers stay integers
// (32 bits, wrapping) until a real joins in; angles are radians.

#include <cmath>
#include <limits>

#include "EdText.h"
#include "NoCase.h"
#include "GeMath.h"
#include "LispBuiltins.h"

namespace cadhost {

namespace {
using namespace lisp;

// One real makes the caller switch to real arithmetic for the whole call: (+ 1 2.0) gives 3.0.
bool allIntegers(const LispArgs& args) {
    for (const auto& a : args)
        if (a.kind() != LispValue::Kind::Int) return false;
    return true;
}

bool checkNumbers(const LispArgs& args, std::wstring& error) {
    // Every argument is checked before any arithmetic, so a bad type anywhere fails the call; the
    // converted number itself is not kept.
    double unused;
    for (const auto& a : args)
        if (!number(a, unused, error)) return false;
    return true;
}

enum class Op { Add, Subtract, Multiply, Divide };

// (+), (-) and (/) give 0 with no arguments; (- x) negates; (/ x) is x.
bool arithmetic(Op op, const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!checkNumbers(args, error)) return false;
    if (args.empty()) {
        value = LispValue::integer(0);
        return true;
    }
    if (allIntegers(args)) {
        std::int64_t result = args[0].asInt();
        // A lone argument to - is negated here; the loop below does not run for a single argument.
        if (op == Op::Subtract && args.size() == 1) result = -result;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::int64_t n = args[i].asInt();
            switch (op) {
            case Op::Add: result += n; break;
            case Op::Subtract: result -= n; break;
            case Op::Multiply: result *= n; break;
            case Op::Divide:
                if (n == 0) return fail(error, L"divide by zero");
                // Integer division truncates toward zero: (/ 7 2) is 3 and (/ -7 2) is -3.
                result /= n;
                break;
            }
            // Wraps after every step, not only at the end: 2147483647 + 1 gives 2147483648, whose
            // low 32 bits read as -2147483648, and later steps go on from that value.
            result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
        }
        value = wrappedInteger(result);
        return true;
    }
    // The real path keeps fractions: (/ 7 2.0) is 3.5.
    double result = args[0].asReal();
    if (op == Op::Subtract && args.size() == 1) result = -result;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const double n = args[i].asReal();
        switch (op) {
        case Op::Add: result += n; break;
        case Op::Subtract: result -= n; break;
        case Op::Multiply: result *= n; break;
        case Op::Divide:
            if (n == 0.0) return fail(error, L"divide by zero");
            result /= n;
            break;
        }
    }
    value = LispValue::real(result);
    return true;
}

bool add(const LispArgs& args, LispValue& value, std::wstring& error) {
    return arithmetic(Op::Add, args, value, error);
}
bool subtract(const LispArgs& args, LispValue& value, std::wstring& error) {
    return arithmetic(Op::Subtract, args, value, error);
}
bool multiply(const LispArgs& args, LispValue& value, std::wstring& error) {
    return arithmetic(Op::Multiply, args, value, error);
}
bool divide(const LispArgs& args, LispValue& value, std::wstring& error) {
    return arithmetic(Op::Divide, args, value, error);
}

// -1, 0, 1 for two numbers or two strings; false (with the message) for anything else.
bool compare(const LispValue& a, const LispValue& b, int& order, std::wstring& error) {
    if (a.isNumber() && b.isNumber()) {
        // Numbers compare as reals, so 2 and 2.0 give 0.
        order = a.asReal() < b.asReal() ? -1 : a.asReal() > b.asReal() ? 1 : 0;
        return true;
    }
    if (a.kind() == LispValue::Kind::String && b.kind() == LispValue::Kind::String) {
        // Strings compare by character code with case counting, so "B" orders before "a".
        const int c = a.text().compare(b.text());
        order = c < 0 ? -1 : c > 0 ? 1 : 0;
        return true;
    }
    // The message names the argument at fault: the second one when the first is a number or
    // string, otherwise the first.
    return badType(error, L"numberp", a.isNumber() || a.kind() == LispValue::Kind::String ? b : a);
}

// = holds for numbers of equal value and equal strings; other values are equal when they are the same.
bool same(const LispValue& a, const LispValue& b) {
    // Unlike compare, this never fails: a number against a string is simply unequal.
    if (a.isNumber() && b.isNumber()) return a.asReal() == b.asReal();
    if (a.kind() == LispValue::Kind::Symbol && b.kind() == LispValue::Kind::Symbol) return equalsNoCase(a.text(), b.text());
    // A list is never = to anything, itself included; list equality is the job of equal among the
    // list functions.
    if (a.kind() == LispValue::Kind::List || b.kind() == LispValue::Kind::List) return false;
    return a == b;
}

bool equal(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, SIZE_MAX, error)) return false;
    bool all = true;
    // Every argument is compared with the first; a single argument gives T.
    for (std::size_t i = 1; i < args.size(); ++i) all = all && same(args[0], args[i]);
    value = LispValue::boolean(all);
    return true;
}

bool notEqual(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, SIZE_MAX, error)) return false;
    bool differ = true;
    // Only neighbours are compared, so (/= 1 2 1) is T although the first and last agree.
    for (std::size_t i = 1; i < args.size(); ++i) differ = differ && !same(args[i - 1], args[i]);
    value = LispValue::boolean(differ);
    return true;
}

// Each neighbour pair in the order asked for.
template <bool (*Holds)(int)>
bool ordered(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 1, SIZE_MAX, error)) return false;
    bool all = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        int order = 0;
        // A type error ends the call even when an earlier pair already failed: (< 2 1 "a") is an
        // error, not nil.
        if (!compare(args[i - 1], args[i], order, error)) return false;
        all = all && Holds(order);
    }
    value = LispValue::boolean(all);
    return true;
}
bool less(int order) { return order < 0; }
bool greater(int order) { return order > 0; }
bool lessOrEqual(int order) { return order <= 0; }
bool greaterOrEqual(int order) { return order >= 0; }

bool absolute(const LispArgs& args, LispValue& value, std::wstring& error) {
    double n;
    if (!argCount(args, 1, 1, error) || !number(args[0], n, error)) return false;
    // An integer stays an integer through wrappedInteger; a real keeps its kind through fabs.
    value = args[0].kind() == LispValue::Kind::Int ? wrappedInteger(std::llabs(args[0].asInt())) : LispValue::real(std::fabs(n));
    return true;
}

template <bool Max>
bool extreme(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!checkNumbers(args, error)) return false;
    if (args.empty()) {
        value = LispValue::integer(0);
        return true;
    }
    double best = args[0].asReal();
    // The first argument is compared with itself on the first pass, which leaves best unchanged.
    for (const auto& a : args) best = Max ? std::max(best, a.asReal()) : std::min(best, a.asReal());
    // Worked out in doubles; an all-integer call converts back, so (max 1 3) is 3 while (max 1
    // 3.0) is 3.0.
    value = allIntegers(args) ? LispValue::integer(static_cast<std::int64_t>(best)) : LispValue::real(best);
    return true;
}

// A real truncated toward zero; one beyond the integer range stays a real.
bool fix(const LispArgs& args, LispValue& value, std::wstring& error) {
    double n;
    if (!argCount(args, 1, 1, error) || !number(args[0], n, error)) return false;
    const double whole = std::trunc(n);
    // Example: (fix 3.7) is 3, (fix -3.7) is -3, and (fix 1e10), beyond 32 bits, stays the real
    // 1e10.
    if (whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())
        value = LispValue::integer(static_cast<std::int64_t>(whole));
    else
        value = LispValue::real(whole);
    return true;
}

bool toFloat(const LispArgs& args, LispValue& value, std::wstring& error) {
    double n;
    if (!argCount(args, 1, 1, error) || !number(args[0], n, error)) return false;
    value = LispValue::real(n);
    return true;
}

// (rem a b c) is (rem (rem a b) c); the sign follows the dividend.
bool remainder(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!checkNumbers(args, error)) return false;
    if (args.empty()) {
        value = LispValue::integer(0);
        return true;
    }
    const bool integers = allIntegers(args);
    LispValue result = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        // The test uses the real value, so both 0 and 0.0 divisors fail.
        if (args[i].asReal() == 0.0) return fail(error, L"divide by zero");
        // C++ % and fmod both give the dividend's sign: (rem -7 2) is -1 and (rem 7.5 2) is 1.5.
        result = integers ? LispValue::integer(result.asInt() % args[i].asInt())
                          : LispValue::real(std::fmod(result.asReal(), args[i].asReal()));
    }
    // With any real among the arguments the result is real, even when only the first was given:
    // (rem 5.0) gives 5.0.
    value = integers ? result : LispValue::real(result.asReal());
    return true;
}

template <int Step>
bool increment(const LispArgs& args, LispValue& value, std::wstring& error) {
    double n;
    if (!argCount(args, 1, 1, error) || !number(args[0], n, error)) return false;
    // Integers step through wrappedInteger; reals add the step as a double, so (1+ 2.5) is 3.5.
    value = args[0].kind() == LispValue::Kind::Int ? wrappedInteger(args[0].asInt() + Step) : LispValue::real(n + Step);
    return true;
}

template <double (*F)(double)>
bool unary(const LispArgs& args, LispValue& value, std::wstring& error) {
    double n;
    if (!argCount(args, 1, 1, error) || !number(args[0], n, error)) return false;
    const double result = F(n);
    // A NaN result marks an argument outside the function's domain, such as (sqrt -1).
    if (std::isnan(result)) return fail(error, L"function undefined for argument: " + printLisp(args[0]));
    // Results are real even for integer input: (sqrt 4) is 2.0.
    value = LispValue::real(result);
    return true;
}
double squareRoot(double n) { return std::sqrt(n); }
double sine(double n) { return std::sin(n); }
double cosine(double n) { return std::cos(n); }

// (atan y) or (atan y x).
bool arcTangent(const LispArgs& args, LispValue& value, std::wstring& error) {
    double y, x = 1.0;
    if (!argCount(args, 1, 2, error) || !number(args[0], y, error)) return false;
    if (args.size() == 2 && !number(args[1], x, error)) return false;
    // With one argument x is 1, so atan2 equals atan(y); with two the signs choose the quadrant:
    // (atan 1 -1) is 3pi/4.
    value = LispValue::real(std::atan2(y, x));
    return true;
}

// Between two points; in the plan when either has no Z.
bool distance(const LispArgs& args, LispValue& value, std::wstring& error) {
    AcGePoint3d a, b;
    bool a3d, b3d;
    if (!argCount(args, 2, 2, error) || !point(args[0], a, a3d, error) || !point(args[1], b, b3d, error)) return false;
    // Zeroing both Z values measures in the XY plane: (distance '(0 0) '(3 4 12)) is 5.0, while
    // two 3D points give the full distance.
    if (!a3d || !b3d) a.z = b.z = 0.0;
    value = LispValue::real(a.distanceTo(b));
    return true;
}

// The direction from the first point to the second in the plan, 0 to 2 pi.
bool angle(const LispArgs& args, LispValue& value, std::wstring& error) {
    AcGePoint3d a, b;
    bool a3d, b3d;
    if (!argCount(args, 2, 2, error) || !point(args[0], a, a3d, error) || !point(args[1], b, b3d, error)) return false;
    // Z is ignored whatever the points hold, and atan2 gives a value from -pi to pi.
    double direction = std::atan2(b.y - a.y, b.x - a.x);
    // A negative direction moves up one turn: from (0 0) to (0 -1) atan2 gives -pi/2, returned as
    // 3pi/2.
    if (direction < 0) direction += kTwoPi;
    value = LispValue::real(direction);
    return true;
}

bool polar(const LispArgs& args, LispValue& value, std::wstring& error) {
    AcGePoint3d from;
    bool is3d;
    double direction, length;
    if (!argCount(args, 3, 3, error) || !point(args[0], from, is3d, error) || !number(args[1], direction, error) ||
        !number(args[2], length, error))
        return false;
    // Only X and Y move, the start's Z is kept, and pointValue gets the start's is3d flag: (polar
    // '(1 1) 0 2) lands at X 3, Y 1.
    value = pointValue(AcGePoint3d(from.x + length * std::cos(direction), from.y + length * std::sin(direction), from.z),
                       is3d);
    return true;
}

// The template arguments supply the comparison and step variants, so one body serves each family
// of names.
const LispBuiltinEntry kFunctions[] = {
    {L"+", add},
    {L"-", subtract},
    {L"*", multiply},
    {L"/", divide},
    {L"=", equal},
    {L"/=", notEqual},
    {L"<", ordered<less>},
    {L">", ordered<greater>},
    {L"<=", ordered<lessOrEqual>},
    {L">=", ordered<greaterOrEqual>},
    {L"abs", absolute},
    {L"max", extreme<true>},
    {L"min", extreme<false>},
    {L"fix", fix},
    {L"float", toFloat},
    {L"rem", remainder},
    {L"1+", increment<1>},
    {L"1-", increment<-1>},
    {L"sqrt", unary<squareRoot>},
    {L"sin", unary<sine>},
    {L"cos", unary<cosine>},
    {L"atan", arcTangent},
    {L"distance", distance},
    {L"angle", angle},
    {L"polar", polar},
};
}  // namespace

// Static storage, so the span stays valid for the life of the program.
std::span<const LispBuiltinEntry> lispMathFunctions() { return kFunctions; }

}  // namespace cadhost
