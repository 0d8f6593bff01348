// The command line: documents, one line at a time, and the command loop.

#include "Editor.h"

#include "AcDbDatabase.h"
#include "AcDbUndo.h"
#include "AcEdCommandStack.h"
#include "BuiltinCommands.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "EditorState.h"
#include "LispEval.h"
#include "MutedOutput.h"
#include "NoCase.h"
#include "PromptInput.h"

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
        mOwnStep = state.commandDatabase->undoRecording() && !state.commandDatabase->undoJournal().inGroup();
        state.commandDatabase->undoJournal().beginCommand();
    }
    ~TypedCommand() {
        EditorState& state = editorState();
        if (--state.commandDepth > 0) return;
        // Null when the drawing was closed meanwhile.
        if (state.commandDatabase) {
            state.commandDatabase->undoJournal().endCommand();
            if (mTakenBack) state.commandDatabase->undoJournal().undoSteps(1);
            else if (mOwnStep) nameLastUndoStep(state.commandDatabase, mName);
        }
        state.commandDatabase = nullptr;
    }
    TypedCommand(const TypedCommand&) = delete;
    TypedCommand& operator=(const TypedCommand&) = delete;

    // What the command changed is undone when it ends; false when its changes
    // are no step of their own (a command another runs, one inside a group)
    // or its drawing was closed.
    bool takeBack() {
        mTakenBack = mOwnStep && editorState().commandDatabase;
        return mTakenBack;
    }

private:
    std::wstring mName;
    bool mOwnStep = false;
    bool mTakenBack = false;
};

// A command that ran out of memory half-way was cancelled: the user is told,
// and a script stops at its line as at any line that could not be done.
int outOfMemoryIn(const std::wstring& command, bool takenBack, bool outermost) {
    const std::wstring why =
        L"out of memory: " + command + (takenBack ? L" cancelled and what it changed undone" : L" cancelled");
    printText(L"\n" + why);
    if (outermost) failLastLine(why);
    return RTERROR;
}
}  // namespace

int runCommand(std::wstring_view typed) {
    EditorState& state = editorState();
    FoundCommand found;
    if (!findCommand(typed, found)) {
        printText(L"\nUnknown command \"" + upperCase(found.name) + L"\".  Type HELP for the list of commands.");
        return RTERROR;
    }
    const bool undoCommand = found.builtin && (equalsNoCase(found.name, L"UNDO") || equalsNoCase(found.name, L"U"));
    const bool noStep = found.registered && (found.registered->commandFlags() & ACRX_CMD_NO_UNDO_MARKER);
    std::wstring outer = state.activeCommand;
    state.activeCommand = found.registered ? std::wstring(found.registered->globalName()) : upperCase(found.name);
    const bool outermost = state.commandDepth == 0;
    int rc = RTNORM;
    bool outOfMemory = false;
    bool takenBack = false;
    {
        // A host command run from code with CMDECHO 0 ("1 found" of each selection ...).
        std::optional<MutedOutput> muted;
        if (found.builtin && state.quiet) muted.emplace();
        TypedCommand typed(!undoCommand && !noStep, state.activeCommand);
        // Caught at every level: nothing is thrown into a plug-in that runs a
        // command, nor out of the thread LISP's command runs commands on.
        try {
            if (found.registered) {
                found.registered->functionAddr()();
            } else if (found.builtin) {
                rc = found.builtin();
            } else {
                rc = runLispCommand(found.name, printValue);
            }
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            takenBack = typed.takeBack();
        }
    }
    if (outOfMemory) rc = outOfMemoryIn(state.activeCommand, takenBack, outermost);
    state.activeCommand = outer;
    InputSource& input = editorInput();
    if (input.failed() || input.ranOut()) rc = RTCAN;
    return rc;
}

int runLine(std::wstring_view line) {
    EditorState& state = editorState();
    state.lineNotTaken = false;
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
    const TypedCommand typed(true, L"GROUP");
    return evaluateLispText(text, printValue);
}

void requestQuit() { editorState().quitRequested = true; }

namespace {
std::wstring describe(const InputSource& input) {
    std::wstring where = input.failedLine() ? L"script line " + std::to_wstring(input.failedLine()) : L"input";
    return where + L" \"" + input.failedText() + L"\": " + input.failedReason();
}
}  // namespace

namespace {
// A LISP expression may go on over several lines: the next ones are read
// (prompted with its open parentheses, "(_> ") until it is whole or the input ends.
void completeExpression(InputSource::Line& line) {
    for (;;) {
        const LispOpenState open = lispOpenState(line.text);
        if (open.lists == 0 && !open.inString) return;
        auto more = promptAndRead(std::wstring(static_cast<std::size_t>(open.lists), L'(') +
                                  (open.inString ? L"\"" : L"") + L"_> ");
        if (!more) return;
        line.text += L"\n" + more->text;
    }
}
}  // namespace

LoopResult runCommandLoop() {
    InputSource& input = editorInput();
    EditorState& state = editorState();
    state.quitRequested = false;
    for (;;) {
        if (!input.hasPending() && !input.interactive()) break;
        auto line = promptAndRead(L"\nCommand: ");
        if (!line) break;
        if (isCancel(line->text)) {
            printText(L"\n*Cancel*");
            continue;
        }
        if (trimBlanks(line->text).starts_with(L"(")) completeExpression(*line);
        // An expression whose next line was refused is not run cut short.
        if (!input.failed()) {
            runLine(line->text);
            if (state.lineNotTaken && !line->fromKeyboard)
                input.setFailed(line->lineNumber, line->text, L"not a command or a defined function");
        }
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

}  // namespace cadhost
