// The host's document commands, typed or scripted like any command:
//   NEW                     a new drawing becomes current
//   OPEN    file            a DXF drawing is opened and becomes current
//   SAVEAS  file            the current drawing is saved as DXF
//   SWITCH  title|number    another open drawing becomes current
//   CLOSE                   the current drawing is closed (never the last one),
//                           asked whether to save it when it changed
//   SAVE, QSAVE             the current drawing is saved under its name (asked when it has none)
//   QUIT, EXIT              the run ends, asked about each changed drawing first
//   HELP, ?                 the commands and LISP functions there are (HelpCommand.cpp)

#include "HostDocuments.h"

#include "AcApDocManager.h"
#include "AcDbDatabase.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AfxDlgs.h"
#include "Editor.h"
#include "NoCase.h"


namespace cadhost {

namespace {

constexpr const ACHAR* kGroup = L"CADHOST";

void sayCurrent() {
    if (AcApDocument* doc = acDocManager->curDocument()) acutPrintf(L"\nCurrent drawing: %s", doc->docTitle());
}

// The file (or drawing) an answer names: its line's bytes, as a name on the
// command line is; false when none was given.
bool askName(const ACHAR* prompt, std::wstring& name) {
    return getFileName(prompt, name) == RTNORM && !name.empty();
}

AcApDocument* findDocument(const std::wstring& titleOrNumber) {
    const std::vector<AcApDocument*> docs = openDocuments();
    for (AcApDocument* doc : docs)
        if (equalsNoCase(doc->docTitle(), titleOrNumber) || equalsNoCase(doc->fileName(), titleOrNumber)) return doc;
    wchar_t* end = nullptr;
    const long number = std::wcstol(titleOrNumber.c_str(), &end, 10);
    if (end && !*end && number >= 1 && static_cast<size_t>(number) <= docs.size()) return docs[number - 1];
    return nullptr;
}

void newCommand() {
    newDocument();
    sayCurrent();
}

// A drawing that cannot be read, or a save that fails, stops a script at the
// line that asked for it, so that nothing after it runs on another drawing
// than the one it named, or as if it had been saved (a QSAVE over the
// drawing's own file); the drawing keeps its name.
void openCommand() {
    std::wstring path, error;
    if (!askName(L"\nEnter name of drawing to open: ", path)) return;
    const bool opened = openDocument(path, error) != nullptr;
    if (!opened) acutPrintf(L"\n%s", error.c_str());
    sayCurrent();
    if (!opened) failLastLine(error);
}

bool saveAs(AcApDocument* doc, const std::wstring& path) {
    std::wstring error;
    if (saveDocument(doc, path, error)) {
        acutPrintf(L"\nSaved %s", path.c_str());
        return true;
    }
    acutPrintf(L"\n%s", error.c_str());
    failLastLine(error);
    return false;
}

bool saveAsAsked(AcApDocument* doc) {
    std::wstring path;
    return askName(L"\nSave drawing as: ", path) && saveAs(doc, path);
}

void saveAsCommand() { saveAsAsked(acDocManager->curDocument()); }

// The drawing's own file: the one it was opened from or last saved as.
bool saveUnderItsName(AcApDocument* doc) {
    const ACHAR* named = doc && doc->database() ? doc->database()->fileName() : nullptr;
    return named && *named ? saveAs(doc, named) : saveAsAsked(doc);
}

void saveCommand() { saveUnderItsName(acDocManager->curDocument()); }

// Before a changed drawing closes, as a CAD program asks: Yes saves it under
// its name, No lets the changes go. False when it is to stay open: Cancel
// (Esc, the end of a script), or a save that failed or was given no name.
bool changesSettled(AcApDocument* doc) {
    if (!drawingChanged(doc)) return true;
    const std::wstring question = L"Save changes to " + std::wstring(doc->docTitle()) + L"?";
    switch (AfxMessageBox(question.c_str(), MB_YESNOCANCEL)) {
    case IDYES: return saveUnderItsName(doc);
    case IDNO: return true;
    default: return false;
    }
}

// The drawing --save writes when the run ends is saved then, unasked.
void quitCommand() {
    for (AcApDocument* doc : openDocuments())
        if (doc != drawingSavedAtEnd() && !changesSettled(doc)) return;
    requestQuit();
}

void switchCommand() {
    acutPrintf(L"\nOpen drawings:");
    int number = 0;
    for (AcApDocument* doc : openDocuments()) acutPrintf(L"\n  %d. %s", ++number, doc->docTitle());
    std::wstring answer;
    if (!askName(L"\nDrawing to make current (title or number): ", answer)) return;
    if (AcApDocument* doc = findDocument(answer)) acDocManager->activateDocument(doc);
    else acutPrintf(L"\nNo open drawing \"%s\".", answer.c_str());
    sayCurrent();
}

void closeCommand() {
    if (openDocuments().size() < 2) {
        acutPrintf(L"\nThe last open drawing stays open.");
        return;
    }
    if (!changesSettled(acDocManager->curDocument())) return;
    closeDocument(acDocManager->curDocument());
    sayCurrent();
}

}  // namespace

void registerDocumentCommands() {
    const struct {
        const ACHAR* name;
        AcRxFunctionPtr function;
    } commands[] = {{L"NEW", &newCommand}, {L"OPEN", &openCommand}, {L"SAVEAS", &saveAsCommand},
                    {L"SWITCH", &switchCommand}, {L"CLOSE", &closeCommand}, {L"SAVE", &saveCommand},
                    {L"QSAVE", &saveCommand}, {L"QUIT", &quitCommand}, {L"EXIT", &quitCommand},
                    {L"HELP", &helpCommand},   {L"?", &helpCommand}};
    acedRegCmds->removeGroup(kGroup);
    for (const auto& c : commands) {
        // Saving changes nothing to undo: U after it takes back the command before.
        const bool saves = c.function == &saveCommand || c.function == &saveAsCommand;
        acedRegCmds->addCommand(kGroup, c.name, c.name,
                                ACRX_CMD_MODAL | ACRX_CMD_SESSION | (saves ? ACRX_CMD_NO_UNDO_MARKER : 0), c.function);
    }
}

}  // namespace cadhost
