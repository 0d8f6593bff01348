#pragma once
// What the host program does with documents: open, make, save and close
// them. A new document becomes current, and every loaded plug-in receives
// its load-drawing message with it current; a closing document's plug-ins
// receive the unload-drawing message first.

#include <string>
#include <string_view>
#include <vector>

class AcApDocument;

namespace cadhost {

struct PluginModule;

// Why path cannot be opened as a drawing, said before anything is read:
// "cannot find the drawing X", or "cannot read the drawing X: a FIFO (named
// pipe), not a drawing" for a folder, FIFO, device, socket, a loop of
// symbolic links or a file that may not be read; empty for a regular file.
std::wstring unreadableDrawing(std::wstring_view path);
// Reads a DXF drawing into a new current document; null with the reason
// (naming the file, as unreadableDrawing does) when it cannot be read.
AcApDocument* openDocument(std::wstring_view path, std::wstring& error);
// A new drawing "DrawingN.dwg", current.
AcApDocument* newDocument();
bool saveDocument(AcApDocument* doc, std::wstring_view path, std::wstring& error);
// Whether the drawing changed since it was read, made or last saved: objects
// added, changed, erased (undo too) or header variables set. What plug-ins do
// to a drawing when they get it (their load-drawing message) is no change.
bool drawingChanged(const AcApDocument* doc);
// The drawing the host program saves when the run ends (--save), which QUIT
// and EXIT do not ask about; none until set, and none once it is closed.
void setDrawingSavedAtEnd(AcApDocument* doc);
AcApDocument* drawingSavedAtEnd();
// The next document in opening order becomes current (none after the last).
void closeDocument(AcApDocument* doc);
void closeAllDocuments();
std::vector<AcApDocument*> openDocuments();

// Sends kLoadDwgMsg or kUnloadDwgMsg to one plug-in for every open document,
// each current meanwhile.
void sendDrawingMessages(const PluginModule& plugin, int message);

// The host's document commands: NEW, OPEN, SAVEAS, SAVE, QSAVE, CLOSE and
// SWITCH; QUIT and EXIT, which end the run; HELP and ?. CLOSE, QUIT and EXIT
// ask whether to save the changes of a drawing that changed ("Save changes
// to NAME?" Yes / No / Cancel).
void registerDocumentCommands();
// HELP: the commands and LISP functions there are, or where one comes from.
void helpCommand();

}  // namespace cadhost
