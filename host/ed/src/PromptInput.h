#pragma once
// The common part of every prompt: print the prompt, read one answer, echo
// it, and tell Esc, Enter and the end of input apart; keywords of the next
// prompt (acedInitGet); the parsing of typed points and numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AcGePoint3d.h"
#include "InputSource.h"

namespace cadhost {

struct Answer {
    enum Kind { Text, Enter, Cancel } kind = Cancel;
    std::wstring text;
    InputSource::Line line;
};

// Prints the prompt (unless quiet), reads the next line and echoes it (unless
// told not to: echoLine then shows it if wanted); at the end of input the
// prompt's line is ended and nothing comes back.
std::optional<InputSource::Line> promptAndRead(std::wstring_view prompt, bool echo = true);
// The two halves of promptAndRead: the prompt printed and made the one
// waiting, then its answer read.
void showPrompt(std::wstring_view prompt);
std::optional<InputSource::Line> readShownPrompt(bool echo = true);
void echoLine(const InputSource::Line& line);
// "^C": Esc.
bool isCancel(std::wstring_view text);
// Prints the prompt and reads the answer ("^C" and the end of input cancel).
Answer readAnswer(const wchar_t* prompt);
// An answer the prompt cannot take: printed; from a script (or code, or a
// sent string) the run stops there and the prompt gives up (true); typed on
// the keyboard, the prompt asks again (false).
bool rejectAnswer(const Answer& answer, const std::wstring& message);

// acedInitGet's settings, taken by the next prompt.
struct PromptSettings {
    int flags = 0;
    std::vector<std::wstring> localKeywords;
    std::vector<std::wstring> globalKeywords;  // as many as the local ones, or none
};
// Settings from acedInitGet's arguments: flags and keywords ("Yes No", global
// names after "_").
PromptSettings promptSettings(int flags, const wchar_t* keywords);
PromptSettings takePromptSettings();
// The keyword an answer names (its global name when there is one), if any.
std::optional<std::wstring> matchKeyword(const PromptSettings& settings, std::wstring_view text);
// What acedGetInput returns: set by the last prompt, given whole.
void setLastInput(std::wstring text);
const std::wstring& lastInput();
// Why an answer of more than `longest` characters is refused where a
// caller's buffer holds no more: an answer is never cut.
std::wstring answerTooLong(std::size_t longest);

// No coordinate or value typed means anything beyond this size (a double no
// longer holds a tenth there), and what the commands work out of a few such
// values (1e308 typed) must stay finite: a larger number is no number.
constexpr double kLargestAnswer = 1e15;

// A number as typed; nothing unless the whole text is one, no larger in size
// than kLargestAnswer.
std::optional<double> parseNumber(std::wstring_view text);
// A point as typed (UCS): "x,y", "x,y,z", "@dx,dy[,dz]", "@d<a", "d<a", "@";
// relative forms start from the last point.
std::optional<AcGePoint3d> parsePoint(std::wstring_view text);
// The last point entered (UCS).
AcGePoint3d lastPointUcs();
void setLastPointUcs(const AcGePoint3d& point);

// A point answer given on the drawing (a pick, a typed point, a drag's cursor
// move): parsed as parsePoint does, and the mouse goes there.
std::optional<AcGePoint3d> pickedPoint(std::wstring_view text);
// Where the mouse stands (WCS): on the pixel of the view under the last point
// answer, or in the middle of the view before any, as a screen's mouse stands
// on a pixel. A drag starts with a sample there.
AcGePoint3d mousePoint();

}  // namespace cadhost
