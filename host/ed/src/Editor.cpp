// The command line: documents, one line at a time, and the command loop.

#include "Editor.h"

#include "AcDbDatabase.h"
#include "AcDbUndo.h"
#include "AcEdCommandStack.h"
#include "BuiltinCommands.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "EditorState.h"
#include "NoCase.h"
#include "PromptInput.h"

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
}

std::wstring activeCommand() { return editorState().activeCommand; }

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

// The built-in or registered command a typed name runs; false for none.
bool findCommand(std::wstring_view typed, std::wstring_view& name, BuiltinCommand& builtin, AcEdCommand*& registered) {
    bool global = false;
    name = commandName(typed, global);
    builtin = findBuiltinCommand(name);
    registered = nullptr;
    if (!builtin) {
        std::wstring key = global ? L"_" + std::wstring(name) : std::wstring(name);
        registered = acedRegCmds->lookupCmd(key.c_str());
    }
    return !name.empty() && (builtin || registered);
}
}  // namespace

int runCommand(std::wstring_view typed) {
    EditorState& state = editorState();
    std::wstring_view name;
    BuiltinCommand builtin = nullptr;
    AcEdCommand* registered = nullptr;
    if (!findCommand(typed, name, builtin, registered)) {
        printText(L"\nUnknown command \"" + upperCase(name) + L"\".  Press F1 for help.");
        return RTERROR;
    }
    // Each command typed at the prompt is one step to undo; UNDO and U work on the steps.
    AcDbDatabase* db = editorDatabase();
    bool undoCommand = builtin && (equalsNoCase(name, L"UNDO") || equalsNoCase(name, L"U"));
    if (db && state.commandDepth == 0 && !undoCommand) db->undoJournal().newStep();
    std::wstring outer = state.activeCommand;
    state.activeCommand = builtin ? upperCase(name) : std::wstring(registered->globalName());
    ++state.commandDepth;
    int rc = RTNORM;
    if (builtin) {
        rc = builtin();
    } else {
        registered->functionAddr()();
    }
    --state.commandDepth;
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
        std::wstring_view name;
        BuiltinCommand builtin = nullptr;
        AcEdCommand* registered = nullptr;
        state.lineNotTaken = !findCommand(text, name, builtin, registered);
        return runCommand(text);
    }
    AcDbDatabase* db = editorDatabase();
    if (db && state.commandDepth == 0) db->undoJournal().newStep();
    LispValue value;
    int rc = evaluateLisp(text, value);
    if (rc == RTNORM && value.kind() != LispValue::Kind::NoValue) printText(L"\n" + printLisp(value));
    return rc;
}

namespace {
std::wstring describe(const InputSource& input) {
    std::wstring where = input.failedLine() ? L"script line " + std::to_wstring(input.failedLine()) : L"input";
    return where + L" \"" + input.failedText() + L"\": " + input.failedReason();
}
}  // namespace

LoopResult runCommandLoop() {
    InputSource& input = editorInput();
    for (;;) {
        if (!input.hasPending() && !input.interactive()) break;
        auto line = promptAndRead(L"\nCommand: ");
        if (!line) break;
        if (isCancel(line->text)) {
            printText(L"\n*Cancel*");
            continue;
        }
        runLine(line->text);
        if (editorState().lineNotTaken && !line->fromKeyboard)
            input.setFailed(line->lineNumber, line->text, L"not a command or a defined function");
        if (input.failed()) {
            flushOutput();
            return {false, input.failedLine(), describe(input)};
        }
        if (input.ranOut()) {
            flushOutput();
            return {false, input.lineNumber(),
                    L"the script ended while a prompt waited for an answer: \"" +
                        std::wstring(trimBlanks(input.ranOutPrompt())) + L"\""};
        }
    }
    flushOutput();
    return {};
}

}  // namespace cadhost
