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

// Reads a DXF drawing into a new current document; null with the reason
// (naming the file) when it cannot be read.
AcApDocument* openDocument(std::wstring_view path, std::wstring& error);
// A new drawing "DrawingN.dwg", current.
AcApDocument* newDocument();
bool saveDocument(AcApDocument* doc, std::wstring_view path, std::wstring& error);
// The next document in opening order becomes current (none after the last).
void closeDocument(AcApDocument* doc);
void closeAllDocuments();
std::vector<AcApDocument*> openDocuments();

// Sends kLoadDwgMsg or kUnloadDwgMsg to one plug-in for every open document,
// each current meanwhile.
void sendDrawingMessages(const PluginModule& plugin, int message);

// The host's document commands: NEW, OPEN, SAVEAS, SAVE, QSAVE, CLOSE and
// SWITCH; QUIT and EXIT, which end the run; HELP and ?.
void registerDocumentCommands();
// HELP: the commands and LISP functions there are, or where one comes from.
void helpCommand();

}  // namespace cadhost
