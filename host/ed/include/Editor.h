#pragma once
// The editor as the application drives it: which document is current, the
// command loop, one line at a time, and the link that carries LISP calls to
// the plug-in that defined the function.
//
// Per document the editor keeps the LISP functions defined for it, the last
// point, the previous selection and the temporary graphics; it keys them by
// the document's database. The application tells the editor when the current
// document changes (and before it sends a plug-in the load-drawing message
// for a document, so that acedDefun lands in that document's table).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LispValue.h"

class AcDbDatabase;

namespace cadhost {

// The current document (its database; the drawing the editor works on).
void setCurrentDocument(AcDbDatabase* db);
AcDbDatabase* currentDocument();
// Forgets what the editor kept for a document that closes.
void documentClosed(AcDbDatabase* db);

// The plug-in being messaged: acedDefun and acedRegFunc register for it.
// The application sets it around each call of a plug-in's entry point.
void setMessagedApp(const void* app);
const void* messagedApp();
// Sends the invoke message to app (which serves the call through acedGetFunCode,
// acedGetArgs and acedRet*); returns the plug-in's answer (RSRSLT, or RSERR
// when the call failed).
using LispInvoker = int (*)(const void* app);
void setLispInvoker(LispInvoker invoker);
// Removes every function an unloading plug-in defined, in all documents.
void forgetApp(const void* app);

// Runs one command-line line: a command name (local, or global with "_";
// a plug-in's command wins over the host's own of the same name, which
// "." asks for), or LISP expressions in parentheses whose values are
// printed. Returns RTNORM, RTCAN (cancelled) or RTERROR (unknown command, a
// LISP error).
int runLine(std::wstring_view line);
// Evaluates a LISP expression (text) and gives its value; RTERROR with the
// message printed on an error.
int evaluateLisp(std::wstring_view text, LispValue& value);

// How the command loop ended.
struct LoopResult {
    bool ok = true;         // the input ran to its end with every line taken
    int line = 0;           // the script line that stopped it (0: not a script line)
    std::wstring message;   // why, for the user
};
// Prompts "Command: " and runs lines from the editor's input until it ends
// or QUIT asks it to end. It stops at a script line no prompt could take (an
// unknown command, an answer a prompt refused) or when a prompt found no
// answer left. A LISP expression may span lines.
LoopResult runCommandLoop();
// Ends the command loop after the line being run (QUIT, EXIT).
void requestQuit();

// What HELP lists: the host's own commands (built into the editor), the
// host's LISP functions, and the functions plug-ins defined for the current
// document with the plug-in (messaged app) that defined each.
std::vector<std::wstring> builtinCommandNames();
std::vector<std::wstring> hostLispFunctionNames();
struct DefinedLispFunction {
    std::wstring name;
    const void* app = nullptr;
};
std::vector<DefinedLispFunction> definedLispFunctions();

// The next answer for a prompt that the caller printed itself (dialogs,
// message boxes, file dialogs), echoed after it on the command line unless a
// person typed it at a terminal; nothing at the end of the input, and nothing
// once the run stops at a refused answer.
std::optional<std::wstring> readEchoedLine();
// The answer readEchoedLine gave last cannot be taken (the caller printed
// why). Typed at a terminal it is asked again (false); from a script, code or
// a string sent to the document the run stops at that line (true), as at a
// prompt.
bool refuseEchoedLine(const std::wstring& reason);
// The file the answer readEchoedLine gave last names (InputSource::fileNameIn).
std::optional<std::wstring> echoedLineName();
// What the last line read asked for could not be done (the caller printed
// why): a save that failed. From a script, code or a string sent to the
// document the run stops at that line (true), as at an answer no prompt
// could take; typed at a terminal the user goes on (false).
bool failLastLine(const std::wstring& reason);
// The run stops at an answer that no prompt or dialog could take.
bool inputStopped();
// Whether the input is a person typing at a terminal (dialogs show as forms).
bool typedAtTerminal();

// The command being run ("" at the command prompt).
std::wstring activeCommand();

// True while a prompt or a drag waits for its answer: a click on the drawing
// view then answers it with the point under the mouse.
bool editorAwaitsInput();

}  // namespace cadhost
