#pragma once
// Where the editor's answers come from: strings sent to the document
// (sendStringToExecute) first, then the script's lines, then the keyboard
// when the session is interactive. Host commands run from code (acedCommand)
// push their arguments in front of everything while they run.
//
// Script conventions: a line starting with ';' is a comment and skipped, an
// empty line is Enter, "^C" is Esc. A line is handed out whole; the prompt
// that reads it decides what it means. A line holding a NUL is never handed
// out: a script's (or a piped one) fails the input there, one typed at a
// terminal is asked again.

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TextFile.h"

namespace cadhost {

class InputSource {
public:
    // One answer and where it came from.
    struct Line {
        std::wstring text;
        bool fromScript = false;   // a script line (lineNumber tells which)
        bool fromKeyboard = false; // typed: the terminal has echoed it already
        bool fromCode = false;     // an acedCommand argument
        bool sent = false;         // a string sent to the document (sendStringToExecute)
        int lineNumber = 0;        // 1-based line of the script, 0 otherwise
        // What a script or the keyboard gave, where beyond ASCII (SourceLine):
        // a file it names is these bytes.
        std::optional<std::string> bytes;
    };

    // The file a line names, by the rule of the command line: the line's
    // bytes (bytesToWide), whatever encoding its text was read in; the text
    // of an answer that came as text (from code, sent). Nothing for a text
    // holding U+FFFD without its bytes: a character no encoding read, which
    // names no file.
    static std::optional<std::wstring> fileNameIn(const Line& line);
    // Text as a message quotes it: what shows nothing is written out, a NUL
    // as \0 and a BOM (U+FEFF) as \uFEFF, so "CIR\uFEFFCLE" is not taken
    // for a CIRCLE that was refused.
    static std::wstring shown(std::wstring_view text);
    // Why fileNameIn found no name, for a person.
    static constexpr const wchar_t* kNoFileName =
        L"The name holds bytes no encoding reads (shown as \uFFFD): it names no file.";

    // Replaces the script with these lines (numbered from 1) and rewinds.
    void setScript(std::vector<std::wstring> lines);
    void setScriptLines(std::vector<SourceLine> lines);
    // Reads a script file (UTF-8 or GBK, decided line by line as readTextLines
    // does, or UTF-16 after its BOM), or a pipe a shell made, to its end,
    // keeping it compactly (ScriptText); false when it cannot be read, with
    // why as readFileBytes says it (TextFile.h).
    bool loadScript(std::wstring_view path, std::string* why = nullptr);
    // Reads the keyboard (the stream given, each line UTF-8 or GBK as
    // decodeText takes a line) once the script and the queue are empty. Lines from a terminal are
    // typed (echoed by the terminal, asked again when refused); lines piped
    // in are taken as a script's are.
    void setKeyboard(std::istream* in, bool terminal = true);
    // Ctrl-C at a terminal, as the host program learns of it: whether it was
    // pressed since last asked (taking it), after waiting, with waitForLine,
    // until the keyboard has a line or it is pressed. Ctrl-C is then Esc: the
    // answer of the prompt waiting ("^C"; the line typed so far is dropped),
    // or of the next one, and taken by a LISP loop and acedUsrBrk as a
    // scripted Esc is.
    using KeyboardBreak = std::function<bool(bool waitForLine)>;
    void setKeyboardBreak(KeyboardBreak pressed) { mKeyboardBreak = std::move(pressed); }

    // sendStringToExecute: the text is split at line ends ("\n" or "\r\n");
    // each piece is read before the next script line, in the order sent.
    void sendString(std::wstring_view text);
    // Forgets the strings sent that wait to be read: what a command that
    // failed queued to run after it (its next run) goes with it.
    void dropSent() { mSent.clear(); }
    // acedCommand: answers read before anything else while a host command
    // called from code runs; popped by the caller when the call returns. A
    // frame with `more` asks it for the next answer once its own are used
    // (LISP's command, whose later calls go on answering); when `more` gives
    // nothing, the input goes on as without the frame.
    using MoreAnswers = std::function<std::optional<std::wstring>()>;
    void pushCodeAnswers(std::vector<std::wstring> answers, MoreAnswers more = nullptr);
    void popCodeAnswers();
    // The next answer of the innermost code frame, if it has one left.
    std::optional<std::wstring> nextCodeAnswer();

    // The rest of the line just read, to be the next answer before anything
    // else, from where that line came from ("HELP LINE": LINE answers HELP);
    // `from` is where it starts in the line, for the bytes it names a file by.
    void typeAhead(std::wstring text, std::size_t from = std::wstring::npos);

    // The next answer, or nothing at the end of all input.
    std::optional<Line> next();
    // Whether an answer is ready without waiting for the keyboard.
    bool hasPending() const;
    // How many strings sent to the document wait to be read.
    std::size_t sentWaiting() const { return mSent.size(); }
    // Takes a Ctrl-C pressed at the terminal, or a "^C" waiting in the queue
    // or the script (the scripted Esc a LISP loop polls for); false,
    // consuming nothing, otherwise.
    bool takeBreak();
    // Takes a Ctrl-C pressed at the terminal, or a "^C" sent to the document
    // and waiting first (Esc pressed in a window while an operation runs);
    // false, consuming nothing, otherwise. A script's "^C" is left for the
    // prompt that reads it.
    bool takeSentBreak();

    // The end of input was reached while a prompt waited (set by the prompts,
    // with the prompt), or a dialog (set by the dialogs, naming it for a
    // person: `the dialog "Route"`). The first end counts: a prompt that a
    // command shows after a dialog the end cancelled does not hide where the
    // input ended.
    bool ranOut() const { return mRanOut; }
    void setRanOut(std::wstring prompt);
    void setRanOutInDialog(std::wstring dialog);
    const std::wstring& ranOutPrompt() const { return mRanOutPrompt; }
    const std::wstring& ranOutDialog() const { return mRanOutDialog; }

    // An answer that no prompt could take (a script line, a sent string or a
    // code answer; lineNumber 0 when not a script line): the run stops there.
    bool failed() const { return mFailed; }
    void setFailed(int lineNumber, std::wstring text, std::wstring reason);
    int failedLine() const { return mFailedLine; }
    const std::wstring& failedText() const { return mFailedText; }
    const std::wstring& failedReason() const { return mFailedReason; }

    // The last script line handed out (0 before the first).
    int lineNumber() const { return mLastLine; }
    // The last line handed out, from wherever it came.
    const Line& lastLine() const { return mLastOrigin; }
    bool interactive() const { return mKeyboard != nullptr; }
    // Whether the keyboard is a terminal a person types at (not piped text).
    bool keyboardIsTerminal() const { return mKeyboard != nullptr && mKeyboardIsTerminal; }
    // The person at the terminal ended the input (Ctrl-D): no failure, as a
    // script's end at a prompt is, but Esc for what waited and the end of the
    // run, as at `Command:`. Nothing more is read from the keyboard.
    bool typingEnded() const { return mKeyboardEnded && keyboardIsTerminal(); }

    // Forgets script, queues and state.
    void clear();

private:
    std::optional<Line> fromQueues();
    void setScriptText(ScriptText script);
    std::optional<Line> fromScript(bool consume);
    // The next script line that is no comment (or the script's end).
    ScriptText::Position nextCommand() const;
    std::optional<Line> fromKeyboard();
    bool pressedCtrlC(bool waitForLine);

    struct CodeFrame {
        std::deque<std::wstring> answers;
        MoreAnswers more;
    };
    std::vector<CodeFrame> mCodeFrames;
    std::optional<Line> mTypedAhead;
    Line mLastOrigin;  // the last line handed out
    std::deque<std::wstring> mSent;
    ScriptText mScript;
    ScriptText::Position mNextScriptLine;
    std::istream* mKeyboard = nullptr;
    bool mKeyboardIsTerminal = true;
    bool mKeyboardEnded = false;  // a terminal gives more after its end: it is not read again
    KeyboardBreak mKeyboardBreak;
    int mLastLine = 0;
    bool mRanOut = false;
    std::wstring mRanOutPrompt;
    std::wstring mRanOutDialog;
    bool mFailed = false;
    int mFailedLine = 0;
    std::wstring mFailedText;
    std::wstring mFailedReason;
};

// The editor's input (one per process; documents share the script).
InputSource& editorInput();

}  // namespace cadhost
