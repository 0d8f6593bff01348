// LISP text functions: strings, numbers as text in the drawing's units, and
// printing on the command line.

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <algorithm>

#include "AcDbRToS.h"
#include "AcEdSysVars.h"
#include "CommandLineOutput.h"
#include "GeMath.h"
#include "LispBuiltins.h"

namespace cadhost {

namespace {
using namespace lisp;

bool strcat(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring out, piece;
    for (const auto& a : args) {
        // Each argument must pass text(); the pieces join in argument order, so (strcat) gives the
        // empty string.
        if (!text(a, piece, error)) return false;
        out += piece;
    }
    value = LispValue::string(std::move(out));
    return true;
}

bool strlen(const LispArgs& args, LispValue& value, std::wstring& error) {
    // Lengths of all arguments are summed: (strlen "ab" "cde") is 5 and (strlen) is 0.
    std::size_t length = 0;
    std::wstring piece;
    for (const auto& a : args) {
        if (!text(a, piece, error)) return false;
        length += piece.size();
    }
    value = LispValue::integer(static_cast<std::int64_t>(length));
    return true;
}

// (substr text start [length]), start counting from 1.
bool substr(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring s;
    // A length of -1 means "to the end" when no third argument is given.
    std::int64_t start, length = -1;
    if (!argCount(args, 2, 3, error) || !text(args[0], s, error) || !integer(args[1], start, error) ||
        (args.size() == 3 && !integer(args[2], length, error)))
        return false;
    if (start < 1) return fail(error, L"bad argument value: positive " + printLisp(args[1]));
    if (args.size() == 3 && length < 0) return fail(error, L"bad argument value: non-negative " + printLisp(args[2]));
    // The 1-based start becomes a 0-based index: (substr "hello" 2 3) starts at index 1 and gives
    // "ell".
    const std::size_t from = static_cast<std::size_t>(start - 1);
    // A start past the end gives the empty string instead of reaching std::wstring::substr, which
    // would throw; a length past the end is cut at the end.
    value = LispValue::string(from >= s.size() ? std::wstring()
                                               : s.substr(from, length < 0 ? std::wstring::npos : static_cast<std::size_t>(length)));
    return true;
}

bool itoa(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::int64_t n;
    if (!argCount(args, 1, 1, error) || !integer(args[0], n, error)) return false;
    value = LispValue::string(std::to_wstring(n));
    return true;
}

// The number the text starts with (blanks first allowed); 0 when it starts with none.
bool atoi(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring s;
    if (!argCount(args, 1, 1, error) || !text(args[0], s, error)) return false;
    // wcstoll skips leading white space and stops at the first non-digit: "12abc" gives 12 and
    // "abc" gives 0.
    const long long n = std::wcstoll(s.c_str(), nullptr, 10);
    value = wrappedInteger(static_cast<std::int64_t>(n));
    return true;
}

bool atof(const LispArgs& args, LispValue& value, std::wstring& error) {
    std::wstring s;
    if (!argCount(args, 1, 1, error) || !text(args[0], s, error)) return false;
    const double n = std::wcstod(s.c_str(), nullptr);
    // Text that overflows, such as "1e999", parses to infinity and is returned as 0.0.
    value = LispValue::real(std::isfinite(n) ? n : 0.0);
    return true;
}

int intVar(const wchar_t* name, int fallback) {
    resbuf rb{};
    // A variable that cannot be read, or that is not a short integer, gives the fallback.
    return acedGetVar(name, &rb) == RTNORM && rb.restype == RTSHORT ? rb.resval.rint : fallback;
}

// The optional mode and precision arguments, with the drawing's defaults.
bool unitArgs(const LispArgs& args, const wchar_t* modeVar, const wchar_t* precisionVar, int& mode, int& precision,
              std::wstring& error) {
    // Defaults come from the drawing's variables, or 2 and 4 when those cannot be read; explicit
    // arguments override them.
    std::int64_t m = intVar(modeVar, 2), p = intVar(precisionVar, 4);
    if ((args.size() > 1 && !integer(args[1], m, error)) || (args.size() > 2 && !integer(args[2], p, error)))
        return false;
    mode = static_cast<int>(m);
    // Precision is clamped without an error, so 12 becomes 8 and -1 becomes 0; the mode is passed
    // on unchecked.
    precision = static_cast<int>(std::clamp<std::int64_t>(p, 0, 8));
    return true;
}

// Decimal with the precision (0 to 8), never "-0".
std::wstring fixed(double n, int precision) {
    std::wstring out;
    // Mode 2 asks acdbRToS for decimal form.
    acdbRToS(n, 2, precision, out);
    return out;
}

// DIMZIN: 4 drops a leading zero ("0.5" -> ".5"), 8 trailing zeros ("2.50" -> "2.5", "2.00" -> "2").
std::wstring suppressZeros(std::wstring number) {
    const int zin = intVar(L"DIMZIN", 0);
    // The exponent is cut off first and appended again at the end, so only the mantissa loses
    // zeros: with DIMZIN 8, "2.50E+01" becomes "2.5E+01".
    std::size_t end = number.find_first_of(L"eE");
    std::wstring exponent = end == std::wstring::npos ? L"" : number.substr(end);
    number.erase(std::min(end, number.size()));
    // Trailing zeros go only when a decimal point exists, so "100" keeps its zeros.
    if ((zin & 8) && number.find(L'.') != std::wstring::npos) {
        while (number.back() == L'0') number.pop_back();
        if (number.back() == L'.') number.pop_back();
    }
    if (zin & 4) {
        // A minus sign is stepped over, so "-0.5" becomes "-.5".
        const std::size_t digit = number.front() == L'-' ? 1 : 0;
        if (number.compare(digit, 2, L"0.") == 0) number.erase(digit, 1);
    }
    return number + exponent;
}

// (rtos number [mode [precision]]): mode 1 scientific, 2 decimal; the
// drawing's LUNITS and LUPREC by default, its DIMZIN for zeros.
bool rtos(const LispArgs& args, LispValue& value, std::wstring& error) {
    double n;
    int mode, precision;
    if (!argCount(args, 1, 3, error) || !number(args[0], n, error) ||
        !unitArgs(args, L"LUNITS", L"LUPREC", mode, precision, error))
        return false;
    if (!std::isfinite(n)) return badType(error, L"numberp", args[0]);
    if (mode == 1) {
        wchar_t buf[64];
        // At precision 2, %E writes 1234.5 as "1.23E+03"; 64 characters are ample for any double
        // at precision up to 8.
        std::swprintf(buf, 64, L"%.*E", precision, n);
        value = LispValue::string(suppressZeros(buf));
    } else if (mode == 2) {
        value = LispValue::string(suppressZeros(fixed(n, precision)));
    } else {
        return fail(error, L"rtos mode " + std::to_wstring(mode) + L" is not supported (1 scientific, 2 decimal)");
    }
    return true;
}

// Precision 0 gives whole degrees, 1 and 2 minutes, 3 and 4 seconds, more
// decimals of seconds: 45d30'15".
std::wstring degreesMinutesSeconds(double degrees, int precision) {
    // Precision 0 rounds to whole degrees: 45.6 gives "46d".
    if (precision == 0) return std::to_wstring(std::llround(degrees)) + L"d";
    if (precision <= 2) {
        // Rounding to whole minutes before the split keeps 59.9999 degrees from showing 60
        // minutes: 3599.994 minutes round to 3600, giving 60d0'.
        const long long minutes = std::llround(degrees * 60.0);
        return std::to_wstring(minutes / 60) + L"d" + std::to_wstring(minutes % 60) + L"'";
    }
    // Precisions 3 and 4 give whole seconds; each step above 4 adds one decimal of seconds.
    const int decimals = precision - 4 > 0 ? precision - 4 : 0;
    const double scale = std::pow(10.0, decimals);
    // Rounding is done on total seconds first: 45.504167 degrees is 163815 seconds, split into 45
    // degrees, 30 minutes and 15 seconds.
    const double seconds = std::round(degrees * 3600.0 * scale) / scale;
    const long long whole = static_cast<long long>(seconds / 3600.0);
    const long long minutes = static_cast<long long>((seconds - static_cast<double>(whole) * 3600.0) / 60.0);
    const double rest = seconds - static_cast<double>(whole) * 3600.0 - static_cast<double>(minutes) * 60.0;
    return std::to_wstring(whole) + L"d" + std::to_wstring(minutes) + L"'" + fixed(rest, decimals) + L"\"";
}

// (angtos radians [mode [precision]]): mode 0 degrees, 1 degrees minutes
// seconds, 2 grads, 3 radians; AUNITS and AUPREC by default. The angle is
// taken between 0 and a full turn.
bool angtos(const LispArgs& args, LispValue& value, std::wstring& error) {
    double a;
    int mode, precision;
    if (!argCount(args, 1, 3, error) || !number(args[0], a, error) ||
        !unitArgs(args, L"AUNITS", L"AUPREC", mode, precision, error))
        return false;
    if (!std::isfinite(a)) return badType(error, L"numberp", args[0]);
    // fmod keeps the sign, so a negative angle gets a turn added: -pi/2 becomes 3pi/2, shown in
    // mode 0 as 270 degrees.
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    const double degrees = a * 180.0 / kPi;
    switch (mode) {
    case 0: value = LispValue::string(fixed(degrees, precision)); return true;
    case 1: value = LispValue::string(degreesMinutesSeconds(degrees, precision)); return true;
    // A full turn is 400 grads, so 90 degrees gives 100g.
    case 2: value = LispValue::string(fixed(degrees * 400.0 / 360.0, precision) + L"g"); return true;
    // Radians are shown from the normalized angle, so they are never negative.
    case 3: value = LispValue::string(fixed(a, precision) + L"r"); return true;
    default: return fail(error, L"angtos mode " + std::to_wstring(mode) + L" is not supported (0 to 3)");
    }
}

// princ, prin1 and print give back their argument; without one, no value
// (nothing is printed after them).
template <std::wstring (*Form)(const LispValue&)>
bool printed(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 0, 1, error)) return false;
    if (args.empty()) {
        value = LispValue::noValue();
        return true;
    }
    // Form picks the shape: princ uses printLispPlain, prin1 printLisp, and print the printLisp
    // form with a line break before and a space after.
    printText(Form(args[0]));
    value = args[0];
    return true;
}
std::wstring printForm(const LispValue& v) { return L"\n" + printLisp(v) + L" "; }

bool terpri(const LispArgs& args, LispValue& value, std::wstring& error) {
    if (!argCount(args, 0, 0, error)) return false;
    // A bare line break is printed, and the result is nil rather than the no-value result of an
    // empty princ.
    printText(L"\n");
    value = LispValue::nil();
    return true;
}

const LispBuiltinEntry kFunctions[] = {
    {L"strcat", strcat}, {L"strlen", strlen}, {L"substr", substr}, {L"itoa", itoa},     {L"atoi", atoi},
    {L"atof", atof},     {L"rtos", rtos},     {L"angtos", angtos}, {L"princ", printed<printLispPlain>},
    {L"prin1", printed<printLisp>}, {L"print", printed<printForm>},   {L"terpri", terpri},
};
}  // namespace

// Static storage, so the span stays valid for the life of the program.
std::span<const LispBuiltinEntry> lispTextFunctions() { return kFunctions; }

}  // namespace cadhost
