// The prompt functions: one answer each, as the host reads it.

#include <algorithm>
#include <cmath>
#include <functional>

#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "EditorState.h"
#include "GeMath.h"
#include "PromptInput.h"

namespace cadhost {

// The errno that ask leaves: cleared at the start of each prompt and set to kErrnoEnter when Enter
// gives RTERROR.
int editorErrno() { return editorState().errnoValue; }

namespace {
// Takes a typed value: RTNORM (or another result) when it fits, or a message
// to reject it with.
using Taker = std::function<int(const Answer&, std::wstring& error)>;

// Reads answers until one is taken: keywords first, then the value; Enter
// gives enterResult unless RSG_NONULL; RSG_OTHER takes any text of at most
// `longest` characters as the input.
int ask(const ACHAR* prompt, const PromptSettings& settings, int enterResult, const Taker& take,
        std::size_t longest = std::wstring::npos) {
    editorState().errnoValue = kErrnoNone;
    for (;;) {
        Answer answer = readAnswer(prompt);
        // Esc, a stopped run and the end of input all arrive here as Cancel.
        if (answer.kind == Answer::Cancel) return RTCAN;
        if (answer.kind == Answer::Enter) {
            if (!(settings.flags & RSG_NONULL)) {
                if (enterResult == RTERROR) editorState().errnoValue = kErrnoEnter;
                return enterResult;
            }
            // With RSG_NONULL, Enter is refused: when typed, the prompt asks again; from a script
            // it gives RTCAN.
            if (rejectAnswer(answer, L"A value is required.")) return RTCAN;
            continue;
        }
        // Keywords are tried before the value, so a keyword spelled as a number wins over the
        // number.
        if (auto keyword = matchKeyword(settings, answer.text)) {
            setLastInput(*keyword);
            return RTKWORD;
        }
        std::wstring error;
        int rc = take(answer, error);
        // An empty error takes rc as it is, including RTCAN from a cancelled second point.
        if (error.empty()) return rc;
        // Under RSG_OTHER, text the value refused is handed over as input with RTKWORD, if it fits
        // the caller's buffer; a longest of npos takes any length.
        if ((settings.flags & RSG_OTHER) && answer.text.size() <= longest) {
            setLastInput(answer.text);
            return RTKWORD;
        }
        // Too long for the buffer under RSG_OTHER: the length is reported, not the value's fault.
        if (settings.flags & RSG_OTHER) error = answerTooLong(longest);
        if (rejectAnswer(answer, error)) return RTCAN;
    }
}

// The sign and zero checks of acedInitGet for a number.
std::wstring checkNumber(const PromptSettings& settings, double value) {
    // An empty message means the value passes both flags.
    if ((settings.flags & RSG_NOZERO) && value == 0.0) return L"Value must be nonzero.";
    if ((settings.flags & RSG_NONEG) && value < 0.0) return L"Value must be positive.";
    return {};
}

void store(const AcGePoint3d& p, ads_point result) {
    result[X] = p.x;
    result[Y] = p.y;
    result[Z] = p.z;
}

// A point answer that also records the last point.
int takePoint(const Answer& answer, std::wstring& error, ads_point result) {
    auto point = pickedPoint(answer.text);
    if (!point) {
        error = L"Invalid point.";
        return RTERROR;
    }
    // Recorded so that the next "@" answer starts here.
    setLastPointUcs(*point);
    store(*point, result);
    return RTNORM;
}

// A second point typed for a distance or an angle without a base point.
std::optional<AcGePoint3d> readSecondPoint() {
    ads_point second;
    // No keywords or flags, and nothing taken from the pending settings; Enter gives RTNONE and so
    // no point.
    PromptSettings none;
    int rc = ask(L"\nSpecify second point: ", none, RTNONE,
                 [&](const Answer& a, std::wstring& error) { return takePoint(a, error, second); });
    if (rc != RTNORM) return std::nullopt;
    return asPnt3d(second);
}

// A distance or an angle from a number or from points: `fromNumber` turns the
// number, `fromPoints` two UCS points into the value.
int askMeasure(const ads_point base, const ACHAR* prompt, const wchar_t* invalid, ads_real* result,
               const std::function<double(double)>& fromNumber,
               const std::function<double(const AcGePoint3d&, const AcGePoint3d&)>& fromPoints) {
    if (!result) return RTERROR;
    // Taken once, before the loop, so a refused answer keeps the same keywords and checks.
    PromptSettings settings = takePromptSettings();
    return ask(prompt, settings, RTNONE, [&](const Answer& a, std::wstring& error) {
        double value = 0.0;
        // A number is tried first: "3" is a distance, while "3,4" has a comma and is tried as a
        // point.
        if (auto number = parseNumber(a.text)) {
            value = fromNumber(*number);
        } else if (auto point = pickedPoint(a.text)) {
            setLastPointUcs(*point);
            // With base (0,0,0), the answer "3,4" gives 5; without a base, "0,0" asks for a second
            // point, and "3,4" there gives 5.
            if (base) {
                value = fromPoints(asPnt3d(base), *point);
            } else {
                auto second = readSecondPoint();
                // A second prompt that is cancelled or left with Enter ends the whole prompt as
                // RTCAN.
                if (!second) return RTCAN;
                value = fromPoints(*point, *second);
            }
        } else {
            error = invalid;
            return RTERROR;
        }
        error = checkNumber(settings, value);
        *result = value;
        return RTNORM;
    });
}

// The angle in the XY plane only, in [0, 2π): from (0,0) to (0,-1), atan2 gives -π/2 and the
// result is 3π/2.
double planAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x);
    return a < 0 ? a + kTwoPi : a;
}

// Degrees to radians in [0, 2π): -90 gives 3π/2, and 450 gives π/2.
double normalizedRadians(double degrees) {
    double a = std::fmod(degrees * kPi / 180.0, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// A string answer of at most `longest` characters: a longer one is refused,
// never cut.
int readString(const ACHAR* prompt, std::size_t longest, std::wstring& result) {
    // Pending settings are dropped so they don't reach a later prompt; no keyword counts here.
    takePromptSettings();
    for (;;) {
        Answer answer = readAnswer(prompt);
        if (answer.kind == Answer::Cancel) return RTCAN;
        // Enter is an empty string, taken with RTNORM.
        if (answer.text.size() <= longest) {
            result = std::move(answer.text);
            return RTNORM;
        }
        if (rejectAnswer(answer, answerTooLong(longest))) return RTCAN;
    }
}

// What the host's older prompts fill without a buffer size.
constexpr std::size_t kLegacyBuffer = 133;
}  // namespace

}  // namespace cadhost

using namespace cadhost;

// The base point is not used.
int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result) {
    if (!result) return RTERROR;
    PromptSettings settings = takePromptSettings();
    return ask(prompt, settings, RTNONE,
               [&](const Answer& a, std::wstring& error) { return takePoint(a, error, result); });
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result) {
    // A corner needs a base point but is then read as any point.
    if (!pt) return RTERROR;
    return acedGetPoint(pt, prompt, result);
}

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result) {
    return askMeasure(
        pt, prompt, L"Requires numeric distance or second point.", result, [](double d) { return d; },
        [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b); });
}

int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result) {
    // A number is taken as degrees; two points give their plane angle.
    return askMeasure(pt, prompt, L"Requires valid numeric angle or second point.", result, normalizedRadians,
                      planAngle);
}

int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result) {
    return acedGetAngle(pt, prompt, result);
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
    if (!result) return RTERROR;
    PromptSettings settings = takePromptSettings();
    return ask(prompt, settings, RTNONE, [&](const Answer& a, std::wstring& error) {
        auto number = parseNumber(a.text);
        if (!number) {
            error = L"Requires numeric value.";
            return RTERROR;
        }
        error = checkNumber(settings, *number);
        *result = *number;
        return RTNORM;
    });
}

int acedGetInt(const ACHAR* prompt, int* result) {
    if (!result) return RTERROR;
    PromptSettings settings = takePromptSettings();
    return ask(prompt, settings, RTNONE, [&](const Answer& a, std::wstring& error) {
        auto number = parseNumber(a.text);
        // Whole numbers in the 16-bit range only: "2.0" gives 2, while "2.5" and "40000" are
        // refused.
        if (!number || *number != std::floor(*number) || *number < -32768 || *number > 32767) {
            error = L"Requires an integer value.";
            return RTERROR;
        }
        error = checkNumber(settings, *number);
        *result = static_cast<int>(*number);
        return RTNORM;
    });
}

int cadhost::getString(const ACHAR* prompt, std::wstring& result) {
    // No length limit.
    return readString(prompt, std::wstring::npos, result);
}

int cadhost::getFileName(const ACHAR* prompt, std::wstring& name, std::wstring* text) {
    takePromptSettings();
    for (;;) {
        Answer answer = readAnswer(prompt);
        if (answer.kind == Answer::Cancel) return RTCAN;
        // Whatever InputSource::fileNameIn finds in the answer's line; the raw text goes to text
        // when it is asked for.
        if (auto named = InputSource::fileNameIn(answer.line)) {
            name = std::move(*named);
            if (text) *text = std::move(answer.text);
            return RTNORM;
        }
        if (rejectAnswer(answer, InputSource::kNoFileName)) return RTCAN;
    }
}

int acedGetString(int, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
    if (!result || bufLen == 0) return RTERROR;
    std::wstring text;
    // One place is kept for the terminator, so bufLen 133 takes answers of up to 132 characters;
    // cronly is not used.
    const int rc = readString(prompt, bufLen - 1, text);
    if (rc != RTNORM) return rc;
    text.copy(result, text.size());
    result[text.size()] = 0;
    return RTNORM;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
    return acedGetString(cronly, prompt, result, kLegacyBuffer);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen) {
    if (!result || bufLen == 0) return RTERROR;
    PromptSettings settings = takePromptSettings();
    // The value taker refuses everything, so only a keyword, Enter or, under RSG_OTHER, text of up
    // to bufLen - 1 characters gets through.
    int rc = ask(
        prompt, settings, RTNONE,
        [&](const Answer&, std::wstring& error) {
            error = L"Invalid option keyword.";
            return RTERROR;
        },
        bufLen - 1);
    // The keyword's global name, or the other text, comes out of lastInput into the caller's
    // buffer.
    if (rc == RTKWORD) return acedGetInput(result, bufLen);
    // Enter leaves an empty string.
    if (rc == RTNONE) result[0] = 0;
    return rc;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) { return acedGetKword(prompt, result, kLegacyBuffer); }
