// The command line: documents, one line at a time, and the command loop.

#include "Editor.h"

#include "AcDbDatabase.h"
#include "AcDbUndo.h"
#include "AcEdCommandStack.h"
#include "BuiltinCommands.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "EditorState.h"
#include "HostFailures.h"
#include "LispEval.h"
#include "MutedOutput.h"
#include "NoCase.h"
#include "PromptInput.h"
#include "SelectionFilter.h"
#include "TextEncoding.h"

#include <malloc.h>

#include <new>
#include <optional>

namespace cadhost {

EditorState& editorState() {
    static EditorState state;
    return state;
}

DocumentState& currentDocumentState() {
    EditorState& state = editorState();
    return state.documents[state.current];
}

void setCurrentDocument(AcDbDatabase* db) { editorState().current = db; }
AcDbDatabase* currentDocument() { return editorState().current; }

void documentClosed(AcDbDatabase* db) {
    EditorState& state = editorState();
    state.documents.erase(db);
    if (state.current == db) state.current = nullptr;
    if (state.commandDatabase == db) state.commandDatabase = nullptr;
    forgetUndoNames(db);
}

std::wstring activeCommand() { return editorState().activeCommand; }

AwaitingInput::AwaitingInput() { ++editorState().awaitingInput; }
AwaitingInput::~AwaitingInput() { --editorState().awaitingInput; }

bool editorAwaitsInput() { return editorState().awaitingInput > 0; }

namespace {
// "_" asks for the global name and "." for the built-in one; "'" runs transparently.
std::wstring_view commandName(std::wstring_view name, bool& global) {
    global = false;
    while (!name.empty() && (name.front() == L'_' || name.front() == L'.' || name.front() == L'\'')) {
        global = global || name.front() == L'_';
        name.remove_prefix(1);
    }
    return name;
}

// The registered or built-in command a typed name runs (a plug-in's wins;
// "." asks for the built-in one), or a command defined in LISP; false for none.
struct FoundCommand {
    std::wstring_view name;
    BuiltinCommand builtin = nullptr;
    AcEdCommand* registered = nullptr;
    bool lisp = false;
};

bool findCommand(std::wstring_view typed, FoundCommand& found) {
    bool global = false;
    const bool builtinAsked = typed.find(L'.') < typed.find_first_not_of(L"_.'");
    found.name = commandName(typed, global);
    if (found.name.empty()) return false;
    if (!builtinAsked) {
        std::wstring key = global ? L"_" + std::wstring(found.name) : std::wstring(found.name);
        found.registered = acedRegCmds->lookupCmd(key.c_str());
    }
    if (!found.registered) found.builtin = findBuiltinCommand(found.name);
    found.lisp = !found.registered && !found.builtin && !builtinAsked && isLispCommand(found.name);
    return found.registered || found.builtin || found.lisp;
}

void printValue(const LispValue& value) {
    if (value.kind() != LispValue::Kind::NoValue) printText(L"\n" + printLisp(value));
}

// A command typed at the prompt (or a LISP expression there), for as long as
// it runs: what it changes is one step to undo, named by the command (a LISP
// expression's is a group), whatever host commands, marks and groups it runs
// inside. U and UNDO themselves work on the steps, and saving takes none.
class TypedCommand {
public:
    TypedCommand(bool undoable, std::wstring name) : mName(std::move(name)) {
        EditorState& state = editorState();
        if (state.commandDepth++ > 0 || !undoable) return;
        state.commandDatabase = editorDatabase();
        if (!state.commandDatabase) return;
        // Inside an open group the command's changes join the group's step.
        mRecorded = state.commandDatabase->undoRecording();
        mOwnStep = mRecorded && !state.commandDatabase->undoJournal().inGroup();
        try {
            state.commandDatabase->undoJournal().beginCommand();
        } catch (...) {
            // Not begun: the next command is the outermost again.
            --state.commandDepth;
            state.commandDatabase = nullptr;
            throw;
        }
    }
    ~TypedCommand() {
        EditorState& state = editorState();
        if (--state.commandDepth > 0) return;
        // Null when the drawing was closed meanwhile.
        if (state.commandDatabase) {
            state.commandDatabase->undoJournal().endCommand();
            // The journal restores what it can and says what it could not;
            // a step without its name is still a step.
            if (mTakenBack) {
                // A failed command is not redone: what it took is given back,
                // with what its searches kept to answer the next faster.
                state.commandDatabase->undoJournal().discardCommand();
                forgetKeptSelectionFilter();
            } else if (mOwnStep) {
                try {
                    nameLastUndoStep(state.commandDatabase, mName);
                } catch (const std::exception&) {
                }
            }
        }
        state.commandDatabase = nullptr;
    }
    TypedCommand(const TypedCommand&) = delete;
    TypedCommand& operator=(const TypedCommand&) = delete;

    // What the command changed is undone when it ends (inside a group an
    // earlier line opened, a series of commands that queue one another, its
    // own part of it, and the group ends); false when it is none of the
    // line's own (a command another runs) or its drawing was closed.
    bool takeBack() {
        AcDbDatabase* db = editorState().commandDatabase;
        mTakenBack = mRecorded && db;
        // What the command left open can be restored only once closed.
        if (mTakenBack) closeObjectsLeftOpen(db);
        return mTakenBack;
    }

private:
    std::wstring mName;
    bool mRecorded = false;  // what it changes is journalled
    bool mOwnStep = false;
    bool mTakenBack = false;
};

// A command that failed half-way (ran out of memory, or threw) was cancelled:
// the user is told, and a script stops at its line as at any line that could
// not be done. An undo that could not restore every object is said too: the
// drawing is then kept from being saved over a file (see writeDxfFile).
void failedIn(const std::wstring& command, const std::wstring& failure, bool takenBack, bool restored,
              const InputSource::Line& line) {
    const std::wstring why =
        failure + L": " + command +
        (!takenBack  ? L" cancelled"
         : restored ? L" cancelled and what it changed undone"
                    : L" cancelled, but what it changed could not all be undone: the drawing is not saved over a file");
    printText(L"\n" + why);
    if (!line.fromKeyboard) editorInput().setFailed(line.lineNumber, line.text, why);
}

// The command running, for as long as it runs, whatever it throws.
class ActiveCommand {
public:
    explicit ActiveCommand(std::wstring name) : mOuter(std::move(editorState().activeCommand)) {
        editorState().activeCommand = std::move(name);
    }
    ~ActiveCommand() { editorState().activeCommand = std::move(mOuter); }
    ActiveCommand(const ActiveCommand&) = delete;
    ActiveCommand& operator=(const ActiveCommand&) = delete;

private:
    std::wstring mOuter;
};

// What a failure is called where the user is told.
std::wstring failureName(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return L"out of memory";
    return L"error: " + utf8ToWide(failure.what());
}

// What the outermost command (or LISP expression) of a line does about
// failures inside it, wherever they were caught: a command typed, one a
// plug-in runs (acedCommand, LISP's command), a plug-in's LISP function.
class LineFailures {
public:
    LineFailures() : mOutermost(editorState().commandDepth == 0), mDb(editorDatabase()) {
        if (!mOutermost) return;
        mLine = editorInput().lastLine();
        std::optional<InputSource::Line>& sending = editorState().lineSending;
        if (!mLine.sent || !sending) sending = mLine;
        else mLine = *sending;
        editorState().failure.reset();
        editorState().lineRunning = true;
        mRestoredBefore = !mDb || !mDb->undoJournal().someNotRestored();
    }
    ~LineFailures() {
        if (!mOutermost) return;
        const bool failed = editorState().failure.has_value();
        editorState().failure.reset();
        editorState().lineRunning = false;
        // What the cancelled line took goes back to the system, not only to
        // the heap: a save under the memory the run had before the line
        // could not have it otherwise.
        if (failed) ::malloc_trim(0);
    }
    LineFailures(const LineFailures&) = delete;
    LineFailures& operator=(const LineFailures&) = delete;

    bool outermost() const { return mOutermost; }

    // Whether the line failed, once its work is done and before its step
    // ends: a failure was noted in it, or the host met one in its command.
    bool failed() const { return mOutermost && commandFailurePending(); }

    // Says so, and stops a script at the line. What the line's commands
    // queued to run next (a command that runs itself again) goes with them.
    int report(const std::wstring& command, bool takenBack) {
        editorInput().dropSent();
        const bool restored = !mRestoredBefore || !open() || !mDb->undoJournal().someNotRestored();
        const auto& failure = editorState().failure;
        try {
            failedIn(command, failure ? failure->reason() : L"out of memory", takenBack, restored, mLine);
        } catch (const std::bad_alloc&) {
            // Too short of memory to say why: the script stops at the line all the same.
            if (!mLine.fromKeyboard) editorInput().setFailed(mLine.lineNumber, std::move(mLine.text), std::wstring());
        }
        return RTERROR;
    }

private:
    // The drawing is still there (a command may close it).
    bool open() const { return mDb && (mDb == editorDatabase() || editorState().documents.count(mDb) > 0); }

    bool mOutermost;
    // The line it was started on (for a line a command sent, the line that
    // sent it), where a script stops.
    InputSource::Line mLine;
    AcDbDatabase* mDb;
    bool mRestoredBefore = true;
};
}  // namespace

void noteCommandFailure(const std::wstring& command, const std::wstring& why) {
    EditorState& state = editorState();
    if (!state.lineRunning || state.failure) return;
    try {
        state.failure = CommandFailure{state.lineCommand.empty() ? command : state.lineCommand, why};
    } catch (const std::bad_alloc&) {
        // Named without its text: the line fails all the same.
        state.failure.emplace();
    }
}

void noteCommandFailure(const std::wstring& command, const std::exception& failure) {
    std::wstring why;
    try {
        why = failureName(failure);
    } catch (const std::bad_alloc&) {
    }
    noteCommandFailure(command, why);
}

namespace {
// What the host met in the command running (memory or a handle refused,
// whatever the command made of it) is the line's failure from then on.
void takeHostFailure() {
    EditorState& state = editorState();
    if (state.failure || state.lineCommand.empty()) return;
    switch (watchedHostFailure()) {
    case HostFailure::kNone: return;
    case HostFailure::kOutOfMemory: noteCommandFailure(state.lineCommand, std::wstring()); return;
    case HostFailure::kNoHandle: noteCommandFailure(state.lineCommand, L"no handle left for a new object"); return;
    }
}
}  // namespace

bool commandFailurePending() {
    takeHostFailure();
    return editorState().failure.has_value();
}

OutermostCommand::OutermostCommand(const std::wstring& name) {
    EditorState& state = editorState();
    if (!state.lineRunning || !state.lineCommand.empty()) return;
    state.lineCommand = name;
    mNamed = true;
    watchHostFailures();
}

void OutermostCommand::end() {
    if (!mNamed) return;
    mNamed = false;
    takeHostFailure();
    stopWatchingHostFailures();
    editorState().lineCommand.clear();
}

bool isCommand(std::wstring_view typed) {
    FoundCommand found;
    return findCommand(typed, found);
}

int runCommand(std::wstring_view typed) {
    EditorState& state = editorState();
    FoundCommand found;
    if (!findCommand(typed, found)) {
        printText(L"\nUnknown command \"" + InputSource::shown(upperCase(found.name)) +
                  L"\".  Type HELP for the list of commands.");
        return RTERROR;
    }
    // A line that failed runs no more commands: they would be taken back with it.
    if (state.commandDepth > 0 && state.failure) return RTERROR;
    const bool undoCommand = found.builtin && (equalsNoCase(found.name, L"UNDO") || equalsNoCase(found.name, L"U"));
    const bool noStep = found.registered && (found.registered->commandFlags() & ACRX_CMD_NO_UNDO_MARKER);
    const ActiveCommand active(found.registered ? std::wstring(found.registered->globalName()) : upperCase(found.name));
    LineFailures line;
    int rc = RTNORM;
    bool takenBack = false;
    // Caught at every level: nothing is thrown into a plug-in that runs a
    // command, nor out of the thread LISP's command runs commands on.
    try {
        OutermostCommand named(state.activeCommand);
        // A host command run from code with CMDECHO 0 ("1 found" of each selection ...).
        std::optional<MutedOutput> muted;
        if (found.builtin && state.quiet) muted.emplace();
        TypedCommand typed(!undoCommand && !noStep, state.activeCommand);
        try {
            if (found.registered) {
                found.registered->functionAddr()();
            } else if (found.builtin) {
                rc = found.builtin();
            } else {
                rc = runLispCommand(found.name, printValue);
            }
        } catch (const std::exception& e) {
            noteCommandFailure(state.activeCommand, e);
        }
        named.end();
        if (line.failed()) takenBack = typed.takeBack();
    } catch (const std::bad_alloc& e) {
        // Before the command began: nothing of it to take back.
        noteCommandFailure(state.activeCommand, e);
    }
    if (state.failure) rc = line.outermost() ? line.report(state.activeCommand, takenBack) : RTERROR;
    InputSource& input = editorInput();
    if (input.failed() || input.ranOut()) rc = RTCAN;
    return rc;
}

int runLine(std::wstring_view line) {
    EditorState& state = editorState();
    state.lineNotTaken = false;
    state.lineUnreadable.clear();
    std::wstring_view text = trimBlanks(line);
    if (text.empty()) return RTNORM;
    if (text.front() != L'(') {
        FoundCommand found;
        state.lineNotTaken = !findCommand(text, found);
        // A command may come with its first answer after a blank: "HELP LINE", "ZOOM E".
        const std::size_t blank = text.find_first_of(L" \t");
        if (state.lineNotTaken && blank != std::wstring_view::npos && findCommand(text.substr(0, blank), found)) {
            state.lineNotTaken = false;
            const std::wstring_view rest = trimBlanks(text.substr(blank));
            editorInput().typeAhead(std::wstring(rest), static_cast<std::size_t>(rest.data() - line.data()));
            text = text.substr(0, blank);
        }
        return runCommand(text);
    }
    LineFailures failures;
    int rc = RTNORM;
    bool takenBack = false;
    // Memory may run out before the expression is read (its undo step begun).
    try {
        TypedCommand typed(true, L"GROUP");
        rc = evaluateLispText(text, printValue);
        if (failures.failed()) takenBack = typed.takeBack();
    } catch (const std::bad_alloc&) {
        printText(L"\n; error: out of memory");
        rc = RTERROR;
    }
    if (!state.failure || !failures.outermost()) return rc;
    // Named by what failed in it: the expression has no name of its own.
    const std::wstring command = state.failure->command.empty() ? std::wstring(L"GROUP") : state.failure->command;
    return failures.report(command, takenBack);
}

void requestQuit() { editorState().quitRequested = true; }

namespace {
std::wstring describe(const InputSource& input) {
    std::wstring where = input.failedLine() ? L"script line " + std::to_wstring(input.failedLine()) : L"input";
    return where + L" \"" + InputSource::shown(input.failedText()) + L"\": " + input.failedReason();
}
}  // namespace

namespace {
// A LISP expression may go on over several lines: the next ones are read
// (prompted with its open parentheses, "(_> ") until it is whole or the input
// ends (false).
bool completeExpression(InputSource::Line& line) {
    for (;;) {
        const LispOpenState open = lispOpenState(line.text);
        if (open.lists == 0 && !open.inString) return true;
        auto more = promptAndRead(std::wstring(static_cast<std::size_t>(open.lists), L'(') +
                                  (open.inString ? L"\"" : L"") + L"_> ");
        if (!more) return false;
        line.text += L"\n" + more->text;
    }
}
}  // namespace

namespace {
enum class LineRun { NoLine, Cancelled, Run };

LineRun readLineAndRunIt() {
    InputSource& input = editorInput();
    // Given back when a command ran out of memory, so that it could still be cancelled.
    keepMemoryReserve();
    auto line = promptAndRead(L"\nCommand: ");
    if (!line) return LineRun::NoLine;
    if (isCancel(line->text)) {
        printText(L"\n*Cancel*");
        return LineRun::Cancelled;
    }
    const std::wstring firstLine = line->text;
    if (trimBlanks(line->text).starts_with(L"(") && !completeExpression(*line) && !input.failed() &&
        !input.typingEnded()) {
        // Run cut short, the expression would be something else than written
        // (an unknown function, a value missing): the script was cut short.
        input.setFailed(line->lineNumber, firstLine,
                        line->fromScript ? L"the script ended inside the expression"
                                         : L"the input ended inside the expression");
        return LineRun::Run;
    }
    // An expression whose next line was refused is not run cut short.
    if (!input.failed()) {
        runLine(line->text);
        if (const EditorState& state = editorState(); state.lineNotTaken && !line->fromKeyboard)
            input.setFailed(line->lineNumber, line->text,
                            state.lineUnreadable.empty() ? L"not a command or a defined function"
                                                         : state.lineUnreadable);
    }
    return LineRun::Run;
}

// Memory may run out outside any command too (a line read, a prompt shown):
// the user is told, and a script stops there as at a command that ran out.
LineRun readAndRunLine() {
    try {
        return readLineAndRunIt();
    } catch (const std::bad_alloc&) {
        printText(L"\nout of memory");
        if (!editorInput().lastLine().fromKeyboard) failLastLine(L"out of memory");
        return LineRun::Run;
    }
}
}  // namespace

namespace {
LoopResult commandLoop() {
    InputSource& input = editorInput();
    EditorState& state = editorState();
    state.quitRequested = false;
    for (;;) {
        if (!input.hasPending() && !input.interactive()) break;
        const LineRun run = readAndRunLine();
        if (run == LineRun::NoLine) break;
        if (run == LineRun::Cancelled) continue;
        if (input.failed()) {
            flushOutput();
            return {false, input.failedLine(), describe(input)};
        }
        // Ctrl-D at a terminal cancelled what waited; the run ends as at `Command:`.
        if (input.ranOut() && input.typingEnded()) break;
        if (input.ranOut()) {
            flushOutput();
            const std::wstring waiting =
                input.ranOutDialog().empty()
                    ? L"a prompt waited for an answer: \"" + std::wstring(trimBlanks(input.ranOutPrompt())) + L"\""
                    : input.ranOutDialog() + L" waited for an answer";
            return {false, input.lineNumber(), L"the script ended while " + waiting};
        }
        if (state.quitRequested) break;
    }
    state.quitRequested = false;
    flushOutput();
    // A script line refused before any prompt could take it (one holding a
    // NUL) ends the input here.
    if (input.failed()) return {false, input.failedLine(), describe(input)};
    return {};
}
}  // namespace

// Memory that runs out between lines (while the run's end is said) ends the
// run as a failure, never the host.
LoopResult runCommandLoop() {
    try {
        return commandLoop();
    } catch (const std::bad_alloc&) {
        // The line that stopped the script, if one did, not the last one read.
        const InputSource& input = editorInput();
        LoopResult stopped{false, input.failed() ? input.failedLine() : input.lineNumber(), std::wstring()};
        try {
            stopped.message = L"out of memory";
        } catch (const std::bad_alloc&) {
            // Said by the host program where it can say no more.
        }
        return stopped;
    }
}

}  // namespace cadhost
