#include "InputSource.h"

#include <algorithm>
#include <istream>
#include <utility>

#include "CommandLineOutput.h"
#include "EditorState.h"
#include "TextEncoding.h"
#include "TextFile.h"

namespace cadhost {

namespace {
bool isBreak(std::wstring_view line) { return line == L"^C" || line == L"^c"; }

void stripLineEnd(std::wstring& line) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
}

// Every answer ends at its first NUL on its way (a C string), so a line
// holding one would be taken cut short.
bool holdsNul(std::wstring_view line) { return line.find(L'\0') != std::wstring_view::npos; }

constexpr const wchar_t* kNulRefused = L"the line holds a NUL byte";
// Said in the words a text file too large is.
const std::wstring kTooLongRefused =
    L"the line is longer than " + std::to_wstring(kLargestTextFile >> 20) + L" MiB, the most a line may hold";

// A piped line is held whole before it is taken, so one without an end
// (< /dev/zero) would take memory until there is none: reading stops at the
// size of the largest text file.
enum class LineRead { kLine, kEnd, kTooLong };
LineRead readBoundedLine(std::istream& in, std::string& bytes) {
    bytes.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return bytes.empty() ? LineRead::kEnd : LineRead::kLine;
        }
        if (c == '\n') return LineRead::kLine;
        if (bytes.size() == kLargestTextFile) return LineRead::kTooLong;
        bytes.push_back(static_cast<char>(c));
    }
}

// A typed line ends: the rest of one too long is passed over.
void passOverLine(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    for (int c = 0; c != '\n' && c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {}
}

bool isAscii(std::wstring_view text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// The bytes of the part of a line `size` characters long from `from`. Each
// ASCII character of a line's text is one ASCII byte of it, whatever the
// encoding, and each other byte makes a character beyond ASCII: with ASCII
// alone before and after the part, the part is where it is in the bytes too.
// Else it has none, as a part whose bytes cannot be told.
std::optional<std::string> bytesOfPart(const InputSource::Line& line, std::size_t from, std::size_t size) {
    if (!line.bytes || from > line.text.size() || size > line.text.size() - from) return std::nullopt;
    const std::size_t after = line.text.size() - from - size;
    if (!isAscii(std::wstring_view(line.text).substr(0, from)) || !isAscii(std::wstring_view(line.text).substr(from + size)) ||
        from + after > line.bytes->size())
        return std::nullopt;
    return line.bytes->substr(from, line.bytes->size() - from - after);
}

InputSource::Line lineOf(std::wstring text) {
    InputSource::Line line;
    line.text = std::move(text);
    return line;
}

// A typed line refused before any prompt saw it: the user is told and the
// prompt waiting shown again (on a line of its own), as a prompt asks again
// after an answer it cannot take.
void askAgain(std::wstring_view why) {
    std::wstring_view prompt = editorState().waitingPrompt;
    while (!prompt.empty() && prompt.front() == L'\n') prompt.remove_prefix(1);
    printText(L"\n" + std::wstring(why) + L": type it again.\n" + std::wstring(prompt));
    flushOutput();
}

// The start of a line too long to be shown whole.
std::wstring startOf(std::string_view bytes) { return InputSource::shown(decodeText(bytes.substr(0, 20))) + L"..."; }
}  // namespace

void InputSource::setScript(std::vector<std::wstring> lines) {
    std::vector<SourceLine> script;
    script.reserve(lines.size());
    for (auto& line : lines) script.push_back({std::move(line), std::nullopt});
    setScriptLines(std::move(script));
}

void InputSource::setScriptLines(std::vector<SourceLine> lines) { setScriptText(ScriptText(std::move(lines))); }

void InputSource::setScriptText(ScriptText script) {
    mScript = std::move(script);
    mNextScriptLine = mScript.first();
    mLastLine = 0;
}

bool InputSource::loadScript(std::wstring_view path, std::string* why) {
    ScriptText script;
    // Its lines before one holding a NUL still run: the line is refused when it comes.
    if (!script.read(path, why, AlsoOpen::kPipe)) return false;
    setScriptText(std::move(script));
    return true;
}

void InputSource::setKeyboard(std::istream* in, bool terminal) {
    mKeyboard = in;
    mKeyboardIsTerminal = terminal;
    mKeyboardEnded = false;
}

void InputSource::sendString(std::wstring_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos) end = text.size();
        std::wstring piece(text.substr(start, end - start));
        stripLineEnd(piece);
        mSent.push_back(std::move(piece));
        start = end + 1;
    }
}

void InputSource::pushCodeAnswers(std::vector<std::wstring> answers, MoreAnswers more) {
    mCodeFrames.push_back({std::deque<std::wstring>(answers.begin(), answers.end()), std::move(more)});
}

void InputSource::popCodeAnswers() {
    if (!mCodeFrames.empty()) mCodeFrames.pop_back();
}

std::optional<std::wstring> InputSource::nextCodeAnswer() {
    if (mCodeFrames.empty() || mCodeFrames.back().answers.empty()) return std::nullopt;
    std::wstring answer = std::move(mCodeFrames.back().answers.front());
    mCodeFrames.back().answers.pop_front();
    return answer;
}

std::wstring InputSource::shown(std::wstring_view text) {
    std::wstring quoted;
    for (const wchar_t c : text) {
        if (c == L'\0') quoted += L"\\0";
        else if (c == L'\uFEFF') quoted += L"\\uFEFF";
        else quoted += c;
    }
    return quoted;
}

std::optional<InputSource::Line> InputSource::fromQueues() {
    if (!mCodeFrames.empty() && mCodeFrames.back().answers.empty() && mCodeFrames.back().more) {
        // `more` may wait while other code pushes and pops frames: it runs from
        // a copy, and the frame is looked up again after.
        const std::size_t frame = mCodeFrames.size() - 1;
        const MoreAnswers more = mCodeFrames[frame].more;
        auto answer = more();
        if (answer) {
            Line line = lineOf(std::move(*answer));
            line.fromCode = true;
            return line;
        }
        mCodeFrames[frame].more = nullptr;
    }
    if (!mCodeFrames.empty() && !mCodeFrames.back().answers.empty()) {
        Line line = lineOf(std::move(mCodeFrames.back().answers.front()));
        line.fromCode = true;
        mCodeFrames.back().answers.pop_front();
        return line;
    }
    if (!mSent.empty()) {
        Line line = lineOf(std::move(mSent.front()));
        line.sent = true;
        mSent.pop_front();
        return line;
    }
    return std::nullopt;
}

std::optional<InputSource::Line> InputSource::fromScript(bool consume) {
    const ScriptText::Position at = nextCommand();
    if (consume) mNextScriptLine = at;
    if (mScript.atEnd(at)) return std::nullopt;
    SourceLine source = mScript.line(at);
    Line line = lineOf(std::move(source.text));
    line.bytes = std::move(source.bytes);
    line.fromScript = true;
    line.lineNumber = static_cast<int>(at.line) + 1;
    if (consume) {
        mNextScriptLine = mScript.after(at);
        mLastLine = line.lineNumber;
        if (holdsNul(line.text)) {
            setFailed(line.lineNumber, InputSource::shown(line.text), kNulRefused);
            return std::nullopt;
        }
    }
    return line;
}

std::optional<InputSource::Line> InputSource::fromKeyboard() {
    if (mKeyboardEnded) return std::nullopt;
    std::string bytes;
    for (;;) {
        if (pressedCtrlC(true)) {
            // The terminal echoed "^C" and dropped the line typed so far: the
            // answer's line ends here, as Enter would end it.
            printText(L"\n");
            Line line = lineOf(L"^C");
            line.fromKeyboard = true;
            return line;
        }
        const LineRead read = readBoundedLine(*mKeyboard, bytes);
        if (read == LineRead::kEnd) {
            mKeyboardEnded = true;
            return std::nullopt;
        }
        if (read == LineRead::kTooLong) {
            if (!mKeyboardIsTerminal) {
                setFailed(0, startOf(bytes), kTooLongRefused);
                return std::nullopt;
            }
            passOverLine(*mKeyboard);
            askAgain(kTooLongRefused);
            continue;
        }
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        SourceLine decoded = decodeSourceLine(bytes);
        Line line = lineOf(std::move(decoded.text));
        line.bytes = std::move(decoded.bytes);
        line.fromKeyboard = mKeyboardIsTerminal;
        if (!holdsNul(line.text)) return line;
        if (!mKeyboardIsTerminal) {
            setFailed(0, InputSource::shown(line.text), kNulRefused);
            return std::nullopt;
        }
        // Typed: asked again, as a line a prompt cannot take is.
        askAgain(kNulRefused);
    }
}

bool InputSource::pressedCtrlC(bool waitForLine) { return mKeyboardBreak && mKeyboardBreak(waitForLine); }

void InputSource::typeAhead(std::wstring text, std::size_t from) {
    mTypedAhead = mLastOrigin;
    const bool inLastLine = from <= mLastOrigin.text.size() && mLastOrigin.text.compare(from, text.size(), text) == 0;
    mTypedAhead->bytes = inLastLine ? bytesOfPart(mLastOrigin, from, text.size()) : std::nullopt;
    mTypedAhead->text = std::move(text);
}

std::optional<std::wstring> InputSource::fileNameIn(const Line& line) {
    if (line.bytes) return bytesToWide(*line.bytes);
    if (line.text.find(L'\uFFFD') != std::wstring::npos) return std::nullopt;
    return line.text;
}

std::optional<InputSource::Line> InputSource::next() {
    std::optional<Line> line = std::exchange(mTypedAhead, std::nullopt);
    if (!line) line = fromQueues();
    if (!line) line = fromScript(true);
    if (!line && mKeyboard) line = fromKeyboard();
    if (line) mLastOrigin = *line;
    return line;
}

bool InputSource::hasPending() const {
    if (mTypedAhead) return true;
    if (!mCodeFrames.empty() && !mCodeFrames.back().answers.empty()) return true;
    if (!mSent.empty()) return true;
    return !mScript.atEnd(nextCommand());
}

ScriptText::Position InputSource::nextCommand() const {
    ScriptText::Position at = mNextScriptLine;
    while (!mScript.atEnd(at) && mScript.startsWith(at, ';')) at = mScript.after(at);
    return at;
}

bool InputSource::takeBreak() {
    if (pressedCtrlC(false)) return true;
    if (!mCodeFrames.empty() && !mCodeFrames.back().answers.empty()) return false;
    if (!mSent.empty()) {
        if (!isBreak(mSent.front())) return false;
        mSent.pop_front();
        return true;
    }
    auto line = fromScript(false);
    if (!line || !isBreak(line->text)) return false;
    fromScript(true);
    return true;
}

bool InputSource::takeSentBreak() {
    if (pressedCtrlC(false)) return true;
    if (mTypedAhead || (!mCodeFrames.empty() && !mCodeFrames.back().answers.empty())) return false;
    if (mSent.empty() || !isBreak(mSent.front())) return false;
    mSent.pop_front();
    return true;
}

void InputSource::setRanOut(std::wstring prompt) {
    if (mRanOut) return;
    mRanOut = true;
    mRanOutPrompt = std::move(prompt);
}

void InputSource::setRanOutInDialog(std::wstring dialog) {
    if (mRanOut) return;
    mRanOut = true;
    mRanOutDialog = std::move(dialog);
}

void InputSource::setFailed(int lineNumber, std::wstring text, std::wstring reason) {
    if (mFailed) return;
    mFailed = true;
    mFailedLine = lineNumber;
    mFailedText = std::move(text);
    mFailedReason = std::move(reason);
}

void InputSource::clear() { *this = InputSource(); }

InputSource& editorInput() {
    static InputSource input;
    return input;
}

}  // namespace cadhost
