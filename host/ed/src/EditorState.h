#pragma once
// What the editor keeps between calls: per document and for the session.

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AcEdDisplay.h"
#include "AcDbObjectId.h"
#include "AcEdView.h"
#include "Editor.h"
#include "InputSource.h"
#include "LispEval.h"
#include "LispValue.h"

namespace cadhost {

struct LispFunction {
    std::wstring name;
    int code = 0;
    const void* app = nullptr;
};

struct DocumentState {
    std::vector<LispFunction> functions;  // of plug-ins
    // Variables set with setq (by upper-case name; nil ones are not kept) and functions defined with defun.
    std::map<std::wstring, LispValue> lispVariables;
    std::map<std::wstring, std::shared_ptr<const LispUserFunction>> lispFunctions;
    std::optional<AcGePoint3d> lastPoint;  // WCS
    std::optional<AcGePoint3d> mouse;      // WCS: the last point answer given on the drawing
    std::vector<TemporaryVector> temporaryVectors;
    std::vector<AcDbObjectId> previousSelection;
    // Entities blanked with acedRedraw mode 2: not shown, so not picked, until
    // redrawn (mode 1, REDRAW, REGEN).
    std::vector<AcDbObjectId> blanked;
    std::vector<ViewState> previousViews;  // for ZOOM Previous
    std::vector<UcsState> previousUcs;     // for UCS Previous
    bool wipeoutFrames = true;             // WIPEOUT Frames: new wipeouts show theirs
    ViewState view;
    UcsState ucs;
};

// The LISP call being served by a plug-in.
struct LispCall {
    int code = 0;
    resbuf* args = nullptr;
    LispValue result;
};

// A command, or a plug-in's LISP function, that failed (threw, or the host
// refused it memory or a handle) in the command-line line running.
struct CommandFailure {
    std::wstring command;
    std::wstring why;  // "out of memory" (or empty), "error: ...", "no handle left for a new object"

    std::wstring reason() const { return why.empty() ? L"out of memory" : why; }
};

struct EditorState {
    AcDbDatabase* current = nullptr;
    std::map<AcDbDatabase*, DocumentState> documents;
    const void* messagedApp = nullptr;
    LispInvoker invoker = nullptr;
    std::map<std::pair<const void*, int>, int (*)()> directFunctions;
    std::vector<LispCall> calls;
    std::wstring activeCommand;
    // Commands and LISP expressions running, nested ones counted.
    int commandDepth = 0;
    // The drawing whose undo journal heard the outermost of them begin; null
    // once it is closed.
    AcDbDatabase* commandDatabase = nullptr;
    // Prompts and echo are not printed (a host command run from code with CMDECHO 0).
    bool quiet = false;
    // The prompt of the answer being read (shown again when a command that
    // LISP left waiting goes on reading the script).
    std::wstring waitingPrompt;
    // The last prompt text shown (acedPostCommandPrompt shows it again).
    std::wstring shownPrompt;
    int errnoValue = 0;
    // The command-line line just run was neither a command nor a LISP call of
    // a defined function (set by runLine and the LISP evaluator), or its LISP
    // could not be read: why then (the reader's error, such as its nesting),
    // which a script stops for instead.
    bool lineNotTaken = false;
    std::wstring lineUnreadable;
    // QUIT or EXIT ran: the command loop ends after the line.
    bool quitRequested = false;
    // Prompts and drags waiting for their answer (nested ones counted).
    int awaitingInput = 0;
    // The first failure in the line running: the line is cancelled and what
    // it changed undone when it ends, and until then no prompt reads an answer.
    std::optional<CommandFailure> failure;
    // A command or an expression typed (or read) at the prompt is running.
    bool lineRunning = false;
    // The outermost command or plug-in LISP function running in the line.
    std::wstring lineCommand;
    // The last line run at the prompt that was not sent to the document by a
    // command: the lines its commands send go on with it (read before any
    // other line), so a failure in one of them is named by this line, where
    // a script stops.
    std::optional<InputSource::Line> lineSending;
};

// Marks the editor waiting for an answer for as long as it lives.
class AwaitingInput {
public:
    AwaitingInput();
    ~AwaitingInput();
    AwaitingInput(const AwaitingInput&) = delete;
    AwaitingInput& operator=(const AwaitingInput&) = delete;
};

EditorState& editorState();
DocumentState& currentDocumentState();
// Runs a command by the name typed ("_" global, "." built-in): RTNORM, RTCAN, RTERROR.
int runCommand(std::wstring_view typed);
// Whether runCommand finds a command by that name.
bool isCommand(std::wstring_view typed);
// Notes that a command (or a plug-in's LISP function) run inside the line
// failed with the exception, or for the reason why (empty: out of memory):
// the line fails when it ends. Outside any line (a plug-in's start-up)
// nothing is noted.
void noteCommandFailure(const std::wstring& command, const std::exception& failure);
void noteCommandFailure(const std::wstring& command, const std::wstring& why);
// Whether the line running has a command that failed, whether it threw or
// the host met the failure (HostFailures.h) and the command went on: prompts,
// dialogs and drags then read nothing, so that what it started ends at once.
bool commandFailurePending();

// Makes a command or a plug-in's LISP function, for as long as it runs, the
// one a failure inside it is named by, unless one outside it already is
// ("out of memory: DMHZ cancelled ..." for an INSERT that DmHz runs); the
// failures the host meets meanwhile are its own.
class OutermostCommand {
public:
    explicit OutermostCommand(const std::wstring& name);
    ~OutermostCommand() { end(); }
    // The command has returned: what the host does after it (naming its undo
    // step) is no part of it.
    void end();
    OutermostCommand(const OutermostCommand&) = delete;
    OutermostCommand& operator=(const OutermostCommand&) = delete;

private:
    bool mNamed = false;
};
// The drawing the editor works on: the current document's, else the working database.
AcDbDatabase* editorDatabase();
// The viewport through which model space is worked on a paper layout
// (MSPACE: the sheet's last viewport switched on); null on the Model layout
// and in paper space.
AcDbObjectId workingViewport(AcDbDatabase* db);

}  // namespace cadhost
