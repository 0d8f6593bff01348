/*
 * Takes one answer per prompt. showPrompt makes a prompt the waiting one and prints it;
 * readShownPrompt flushes output only when the keyboard must be waited for, takes the next line
 * from editorInput and echoes it; readAnswer adds the stop check and sorts the line into Text,
 * Enter or Cancel. acedInitGet parks its settings in a static that the next prompt empties with
 * takePromptSettings, so they serve one prompt. What setLastInput stores waits there for
 * acedGetInput, and the last line readEchoedLine read is kept so it can be refused later.
 * parseNumber and parsePoint turn typed text into values; relative points start from the
 * document's last point, kept in WCS.
 */
#include "PromptInput.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "AcEdScreen.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "Editor.h"
#include "EditorState.h"
#include "GeMath.h"
#include "NoCase.h"

namespace cadhost {

namespace {
// Filled by acedInitGet; takePromptSettings moves the settings out and resets them.
PromptSettings& pendingSettings() {
    static PromptSettings settings;
    return settings;
}

std::wstring& lastInputText() {
    static std::wstring text;
    return text;
}

// Blanks and commas both part words, and a run of them counts as one, so "Yes,,No " gives {Yes,
// No}; no empty word comes back.
std::vector<std::wstring> splitWords(std::wstring_view text) {
    std::vector<std::wstring> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (std::iswspace(text[i]) || text[i] == L',')) ++i;
        std::size_t start = i;
        while (i < text.size() && !std::iswspace(text[i]) && text[i] != L',') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// The key letters of a keyword: its ASCII capitals and digits ("LType" ->
// "LT"); a keyword without them is typed as the whole word.
std::wstring keyLetters(const std::wstring& keyword) {
    std::wstring key;
    for (wchar_t c : keyword)
        if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) key += c;
    return key;
}

// Tries the whole word, then the key letters, then a prefix reaching past the last key letter. For
// "LType" (key "LT"), "lt" matches by its key and "lty" as a prefix past index 1, while "l" is too
// short.
bool matchesKeyword(const std::wstring& keyword, std::wstring_view text) {
    if (equalsNoCase(keyword, text)) return true;
    std::wstring key = keyLetters(keyword);
    // A keyword with no capitals or digits, or with nothing else ("YES"), matches only as the
    // whole word.
    if (key.empty() || key == keyword) return false;
    if (equalsNoCase(key, text)) return true;
    // A longer part of the word, as long as it holds every key letter.
    std::size_t lastKey = keyword.find_last_of(key);
    return text.size() > lastKey && text.size() <= keyword.size() &&
           equalsNoCase(std::wstring_view(keyword).substr(0, text.size()), text);
}
}  // namespace

void echoLine(const InputSource::Line& line) {
    // Quiet: nothing is printed and the input line is not ended.
    if (editorState().quiet) return;
    // A typed answer is on the terminal already, with its line end.
    if (!line.fromKeyboard) printText(line.text + L"\n");
    endInputLine();
}

void showPrompt(std::wstring_view prompt) {
    // An empty prompt still becomes the waiting one, but shownPrompt keeps the last one that had
    // text.
    editorState().waitingPrompt = prompt;
    if (!prompt.empty()) editorState().shownPrompt = prompt;
    if (!editorState().quiet) printText(prompt);
}

std::optional<InputSource::Line> promptAndRead(std::wstring_view prompt, bool echo) {
    showPrompt(prompt);
    return readShownPrompt(echo);
}

std::optional<InputSource::Line> readShownPrompt(bool echo) {
    const bool quiet = editorState().quiet;
    // The prompt goes out before the keyboard is waited for; an answer at
    // hand (a script's, a command's from code) needs no flush, which would
    // fix a progress line on the sink before it is rewritten or cleared.
    if (!editorInput().hasPending()) flushOutput();
    auto line = editorInput().next();
    // At the end of input the prompt's line is ended here, since no answer will end it; an
    // unechoed keyboard answer still has its line ended.
    if (!line) {
        if (!quiet) {
            printText(L"\n");
            endInputLine();
        }
    } else if (echo) {
        echoLine(*line);
    } else if (line->fromKeyboard && !quiet) {
        endInputLine();
    }
    // A transcript going to a file shows every answer taken, so that a run
    // killed in a command shows where it stood.
    flushEndedLines();
    return line;
}

namespace {
InputSource::Line& lastEchoedLine() {
    static InputSource::Line line;
    return line;
}

// A line read that cannot be taken as text: typed at a terminal the user goes
// on (false); from anywhere else the run stops at it (true).
bool stopAt(const InputSource::Line& line, const std::wstring& text, const std::wstring& reason) {
    if (line.fromKeyboard) return false;
    // An answer LISP's command gave comes from the script line that runs it.
    editorInput().setFailed(line.fromCode ? editorInput().lineNumber() : line.lineNumber, text, reason);
    return true;
}
}  // namespace

std::optional<std::wstring> readEchoedLine() {
    if (inputStopped()) return std::nullopt;
    auto line = promptAndRead(L"");
    if (!line) return std::nullopt;
    // Kept before its text is moved out, for refuseEchoedLine and echoedLineName.
    lastEchoedLine() = *line;
    return std::move(line->text);
}

bool refuseEchoedLine(const std::wstring& reason) {
    return stopAt(lastEchoedLine(), lastEchoedLine().text, reason);
}

std::optional<std::wstring> echoedLineName() { return InputSource::fileNameIn(lastEchoedLine()); }

bool failLastLine(const std::wstring& reason) {
    return stopAt(editorInput().lastLine(), editorInput().lastLine().text, reason);
}

// Stopped once the input has failed or commandFailurePending says so.
bool inputStopped() { return editorInput().failed() || commandFailurePending(); }

bool typedAtTerminal() { return editorInput().keyboardIsTerminal(); }

// Only these exact texts count; blanks around them make a Text answer.
bool isCancel(std::wstring_view text) { return text == L"^C" || text == L"^c"; }

Answer readAnswer(const wchar_t* prompt) {
    InputSource& input = editorInput();
    std::wstring promptText = prompt ? prompt : L"";
    // Starts as Cancel, so stopped input, the end of input and "^C" all give Cancel; empty text is
    // Enter, anything else Text.
    Answer answer;
    if (inputStopped()) {
        flushOutput();
        return answer;
    }
    const AwaitingInput awaiting;
    auto line = promptAndRead(promptText);
    if (!line) {
        // The input learns which prompt found nothing left.
        input.setRanOut(promptText);
        return answer;
    }
    answer.line = *line;
    answer.text = line->text;
    if (isCancel(line->text)) {
        printText(L"\n*Cancel*");
        return answer;
    }
    answer.kind = line->text.empty() ? Answer::Enter : Answer::Text;
    return answer;
}

bool rejectAnswer(const Answer& answer, const std::wstring& message) {
    // The message goes on a line of its own before the run is stopped or the prompt asks again.
    printText(L"\n" + message);
    return stopAt(answer.line, answer.text, message);
}

PromptSettings promptSettings(int flags, const wchar_t* keywords) {
    PromptSettings settings;
    settings.flags = flags;
    if (!keywords) return settings;
    bool global = false;
    // Words after the first one starting with "_" are global: "Yes No _Y N" gives local {Yes, No}
    // and global {Y, N}; a lone "_" only switches.
    for (auto& word : splitWords(keywords)) {
        if (word.front() == L'_') {
            global = true;
            word.erase(0, 1);
            if (word.empty()) continue;
        }
        (global ? settings.globalKeywords : settings.localKeywords).push_back(word);
    }
    // With only global words, each is its own local name too.
    if (settings.localKeywords.empty()) settings.localKeywords = settings.globalKeywords;
    // Counts that differ pair nothing, so the globals are dropped: "A B _X" keeps local {A, B} and
    // no global.
    if (settings.globalKeywords.size() != settings.localKeywords.size()) settings.globalKeywords.clear();
    return settings;
}

PromptSettings takePromptSettings() {
    PromptSettings settings = std::move(pendingSettings());
    // Reset after the move so that a prompt with no acedInitGet before it gets no keywords and no
    // flags.
    pendingSettings() = {};
    return settings;
}

std::optional<std::wstring> matchKeyword(const PromptSettings& settings, std::wstring_view text) {
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;
    // A leading "_" searches the global names first, and the index found picks the global name.
    // With local {Yes, No} and global {Y, N}, both "no" and "_N" give "N"; with no globals the
    // local name comes back.
    bool global = text.front() == L'_';
    if (global) text.remove_prefix(1);
    const auto& first = global ? settings.globalKeywords : settings.localKeywords;
    const auto& second = global ? settings.localKeywords : settings.globalKeywords;
    for (const auto* list : {&first, &second}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!matchesKeyword((*list)[i], text)) continue;
            bool hasGlobal = i < settings.globalKeywords.size();
            return hasGlobal ? settings.globalKeywords[i] : settings.localKeywords[i];
        }
    }
    return std::nullopt;
}

void setLastInput(std::wstring text) { lastInputText() = std::move(text); }

const std::wstring& lastInput() { return lastInputText(); }

std::wstring answerTooLong(std::size_t longest) {
    return L"The answer is longer than the " + std::to_wstring(longest) + L" characters this prompt takes.";
}

std::optional<double> parseNumber(std::wstring_view text) {
    std::wstring t(trimBlanks(text));
    // Only digits, signs, points and exponents pass, so "inf", "nan" and hex never parse; wcstod
    // must use the whole text, so "1-2" is refused.
    if (t.empty() || t.find_first_not_of(L"0123456789+-.eE") != std::wstring::npos) return std::nullopt;
    wchar_t* end = nullptr;
    double value = std::wcstod(t.c_str(), &end);
    // The negated <= also turns NaN away; "1e16" is refused and "-1e15" taken.
    if (!end || *end || !(std::fabs(value) <= kLargestAnswer)) return std::nullopt;
    return value;
}

AcGePoint3d lastPointUcs() {
    const auto& last = currentDocumentState().lastPoint;
    // Stored in WCS and turned into the current UCS on each read, so a UCS change moves it; before
    // any point is stored, this gives the origin.
    return last ? wcsToUcs(*last) : AcGePoint3d::kOrigin;
}

void setLastPointUcs(const AcGePoint3d& point) { currentDocumentState().lastPoint = ucsToWcs(point); }

std::optional<AcGePoint3d> pickedPoint(std::wstring_view text) {
    auto point = parsePoint(text);
    if (point) currentDocumentState().mouse = ucsToWcs(*point);
    return point;
}

AcGePoint3d mousePoint() {
    const auto& mouse = currentDocumentState().mouse;
    const ViewState view = currentView();
    // Goes through pixel coordinates and back; before any point answer, the view's center is used.
    return viewPixelToWorld(worldToViewPixel(mouse.value_or(view.center)));
}

// With last point (1,1,0), "@3<90" gives about (1,4,0), "@2,0" gives (3,1,0) and "@" gives the
// last point; "3<90" starts at the origin. The angle is in degrees, and z stays the base's.
std::optional<AcGePoint3d> parsePoint(std::wstring_view text) {
    text = trimBlanks(text);
    bool relative = !text.empty() && text.front() == L'@';
    if (relative) text.remove_prefix(1);
    AcGePoint3d from = relative ? lastPointUcs() : AcGePoint3d::kOrigin;
    if (relative && trimBlanks(text).empty()) return from;
    if (auto angleAt = text.find(L'<'); angleAt != std::wstring_view::npos) {
        auto dist = parseNumber(text.substr(0, angleAt));
        auto angle = parseNumber(text.substr(angleAt + 1));
        if (!dist || !angle) return std::nullopt;
        double a = *angle * kPi / 180.0;
        return AcGePoint3d(from.x + *dist * std::cos(a), from.y + *dist * std::sin(a), from.z);
    }
    double c[3] = {0.0, 0.0, 0.0};
    int n = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(L',', start);
        // Each comma-separated part must be a whole number to parseNumber, so "1,,2" fails on its
        // empty part.
        std::wstring_view part = text.substr(start, comma == std::wstring_view::npos ? text.npos : comma - start);
        auto value = parseNumber(part);
        // A fourth part is refused: "1,2,3,4" gives nothing.
        if (!value || n == 3) return std::nullopt;
        c[n++] = *value;
        if (comma == std::wstring_view::npos) break;
        start = comma + 1;
    }
    // "5" alone is no point; a missing z adds 0 to the base.
    if (n < 2) return std::nullopt;
    return AcGePoint3d(from.x + c[0], from.y + c[1], from.z + c[2]);
}

}  // namespace cadhost

int acedInitGet(int val, const ACHAR* kwl) {
    // A second call before a prompt replaces the first call's settings.
    cadhost::pendingSettings() = cadhost::promptSettings(val, kwl);
    return RTNORM;
}

int acedGetInput(ACHAR* str, size_t bufLen) {
    if (!str || bufLen == 0) return RTERROR;
    const std::wstring& text = cadhost::lastInput();
    // The terminator needs a place. With bufLen 4, "Yes" fits, while "Last" is refused as longer
    // than 3 characters; the buffer is left empty and a scripted run is stopped.
    if (text.size() >= bufLen) {
        str[0] = 0;
        const std::wstring why = cadhost::answerTooLong(bufLen - 1);
        cadhost::printText(L"\n" + why);
        cadhost::failLastLine(why);
        return RTERROR;
    }
    text.copy(str, text.size());
    str[text.size()] = 0;
    return RTNORM;
}

// A buffer of 512 is taken for granted.
int acedGetInput(ACHAR* str) { return acedGetInput(str, 512); }
