#include "HostProgram.h"

#include "AcApDocManager.h"
#include "CommandLineOutput.h"
#include "DxfText.h"
#include "AfxWinApp.h"
#include "Editor.h"
#include "HostDocuments.h"
#include "HostOutput.h"
#include "HostPath.h"
#include "HostServices.h"
#include "HostSignals.h"
#include "InputSource.h"
#include "InstallRoot.h"
#include "Notice.h"
#include "PluginHost.h"
#include "TextEncoding.h"
#include "TextFile.h"

#include <unistd.h>

#include <array>
#include <functional>
#include <iostream>
#include <new>
#include <utility>

namespace cadhost {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

std::wstring trimmed(std::wstring_view text) {
    const auto first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos) return std::wstring();
    return std::wstring(text.substr(first, text.find_last_not_of(L" \t") - first + 1));
}

// Before the session starts a message is a line of its own; inside it, it
// starts its line, as everything on the command line does.
int refuse(const std::wstring& message, int status = kFailed) {
    hostPrint(L"cadhost: " + message + L"\n");
    flushOutput();
    return status;
}

void fail(const std::wstring& message) { hostPrint(L"\ncadhost: " + message); }

// Why a file was not read, after its name; nothing when no one said.
std::wstring because(const std::string& why) { return why.empty() ? std::wstring() : L": " + utf8ToWide(why); }

// The files the run reads must all be there before anything starts, and
// the drawing must be a file; the first one wanting, or nothing.
std::wstring missingInput(const HostOptions& options) {
    // A folder is there: its reading says what it is, as for a device.
    const auto missing = [](const wchar_t* what, const std::wstring& path) {
        return !path.empty() && !fileExists(path) && !directoryExists(path)
                   ? std::wstring(L"cannot find the ") + what + L" " + path
                   : std::wstring();
    };
    std::wstring why = missing(L"argument file", options.argFile);
    if (why.empty() && !options.open.empty()) why = unreadableDrawing(options.open);
    if (why.empty()) why = missing(L"script", options.script);
    return why;
}

// A file read at start-up that takes more memory than the run may have (a
// script, an argument file) is one that cannot be read: by the time this
// says so, what the reading took is given back.
bool readWithin(std::string& why, const std::function<bool(std::string*)>& read) {
    try {
        return read(&why);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        return false;
    }
}

bool loadPlugins(const HostOptions& options) {
    if (options.argFile.empty()) return true;
    std::vector<std::wstring> plugins;
    std::string why;
    if (!readWithin(why, [&](std::string* said) { return readArgumentFile(options.argFile, plugins, said); })) {
        fail(L"cannot read the argument file " + options.argFile + because(why));
        return false;
    }
    for (const std::wstring& plugin : plugins) {
        std::wstring error;
        if (!loadPlugin(plugin, error)) {
            fail(error);
            return false;
        }
        hostPrint(L"\nLoaded plug-in \"" + plugin + L"\".");
    }
    return true;
}

// Plug-ins are loaded first, so the classes they register are known when the
// drawing is read; each then gets its load-drawing message with the drawing.
AcApDocument* startDrawing(const HostOptions& options) {
    std::wstring error;
    AcApDocument* drawing = nullptr;
    try {
        drawing = options.open.empty() ? newDocument() : openDocument(options.open, error);
    } catch (const std::bad_alloc&) {
        error = L"cannot read the drawing " + options.open + L": out of memory";
    }
    if (!drawing) {
        fail(error);
        return nullptr;
    }
    hostPrint((options.open.empty() ? L"\nNew drawing \"" : L"\nOpened drawing \"") +
              std::wstring(drawing->docTitle()) + L"\".");
    if (!options.save.empty()) setDrawingSavedAtEnd(drawing);
    return drawing;
}

// Whether a person types the run's commands at a terminal.
bool typedAtTerminal(const HostOptions& options) { return options.script.empty() && isatty(STDIN_FILENO) != 0; }

// A Ctrl-C pressed while the plug-ins and the drawing loaded, which watch for
// none, is no Esc for the first prompt of the session.
void ignoreCtrlCWhileLoading(const HostOptions& options) {
    if (typedAtTerminal(options) && ctrlCPressed(false))
        hostPrint(L"\nCtrl-C while the drawing loaded: ignored, the drawing is read whole.");
}

// The script, or the keyboard (a terminal or whatever stdin is) without one.
bool runCommands(const HostOptions& options) {
    InputSource& input = editorInput();
    if (options.script.empty()) {
        const bool terminal = typedAtTerminal(options);
        input.setKeyboard(&std::cin, terminal);
        if (terminal) input.setKeyboardBreak(&ctrlCPressed);
    } else if (std::string why; !readWithin(why, [&](std::string* said) { return input.loadScript(options.script, said); })) {
        fail(L"cannot read the script " + options.script + because(why));
        return false;
    }
    const LoopResult result = runCommandLoop();
    if (result.ok) return true;
    fail(result.message);
    return false;
}

// The drawing the run started with is the one saved, wherever the script went.
bool save(AcApDocument* drawing, const HostOptions& options) {
    if (options.save.empty()) return true;
    std::wstring error;
    if (!saveDocument(drawing, options.save, error)) {
        fail(error);
        return false;
    }
    hostPrint(L"\nSaved \"" + options.save + L"\".");
    return true;
}

}  // namespace

bool parseHostOptions(const std::vector<std::wstring>& args, HostOptions& options, std::wstring& error) {
    const std::array<std::pair<const wchar_t*, std::wstring HostOptions::*>, 7> valued = {{
        {L"--install", &HostOptions::install},
        {L"--arg", &HostOptions::argFile},
        {L"--profile", &HostOptions::profile},
        {L"--open", &HostOptions::open},
        {L"--script", &HostOptions::script},
        {L"--save", &HostOptions::save},
        {L"--codepage", &HostOptions::codePage},
    }};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg == L"--help" || arg == L"-h") {
            options.help = true;
            continue;
        }
        if (arg == L"--version") {
            options.version = true;
            continue;
        }
        const size_t equals = arg.find(L'=');
        const std::wstring name = arg.substr(0, equals);
        bool known = false;
        for (const auto& [option, field] : valued) {
            if (name != option) continue;
            known = true;
            if (equals != std::wstring::npos) {
                options.*field = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                options.*field = args[++i];
            } else {
                error = name + L" needs a value";
                return false;
            }
            if ((options.*field).empty()) {
                error = name + L" needs a value";
                return false;
            }
        }
        if (!known) {
            error = (arg.starts_with(L"-") ? L"unknown option " : L"unexpected argument ") + arg;
            return false;
        }
    }
    if (!options.codePage.empty() && dxfCodePageCharset(wideToUtf8(options.codePage)).empty()) {
        error = L"unknown code page " + options.codePage + L" (ANSI_936, ANSI_1252, ANSI_1251 ...)";
        return false;
    }
    return true;
}

std::wstring hostUsage() {
    return L"Usage: cadhost [--install DIR] [--arg FILE] [--profile DIR] [--open IN.dxf] [--script RUN.scr] "
           L"[--save OUT.dxf] [--codepage NAME]\n"
           L"\n"
           L"The headless CAD host: loads the plug-ins named in the argument file, opens\n"
           L"a drawing (or starts a new one), runs the commands of the script (or reads\n"
           L"the keyboard) and saves the drawing.\n"
           L"\n"
           L"  --install DIR   the installation folder (bin/, Sys/, User/, dwg/);\n"
           L"                  default: $VEMK_HOME, else the folder above the host's bin/\n"
           L"  --arg FILE      the plug-ins to load, in order, one per line, relative to bin/\n"
           L"  --profile DIR   the folder of the application profile\n"
           L"                  (default: $XDG_CONFIG_HOME/cadhost or ~/.config/cadhost)\n"
           L"  --open FILE     the drawing to open (DXF)\n"
           L"  --script FILE   the commands to run; without it the keyboard is read\n"
           L"  --save FILE     where to save the drawing (DXF) when the run ends\n"
           L"  --codepage NAME the code page of drawings before R2007 that name none\n"
           L"                  (default ANSI_936; ANSI_1252, ANSI_1251, ANSI_932 ...)\n"
           L"  --help          print this text\n"
           L"  --version       print the host's version\n"
           L"\n"
           L"At the keyboard, each line is a command or a LISP expression; HELP lists the\n"
           L"commands and LISP functions there are. QUIT, EXIT or the end of the input\n"
           L"(Ctrl-D) ends the run, and --save then saves the drawing. QUIT and EXIT\n"
           L"first ask whether to save each drawing that changed but that one. At a\n"
           L"terminal Ctrl-C cancels the prompt waiting, as Esc does.\n"
           L"\n"
           L"A drawing is read from a regular file only. A save goes through a temporary\n"
           L"file beside the drawing and never replaces a read-only file; in a script a\n"
           L"save that fails stops the run at its line.\n"
           L"\n"
           L"Exit status:\n"
           L"  0  the run ended as asked (and --save saved the drawing)\n"
           L"  1  the run stopped, and --save saved nothing: a missing file, or a drawing\n"
           L"     that is no file or cannot be read; a plug-in that fails to load; a\n"
           L"     script line no prompt or dialog could take; a save that failed; a script\n"
           L"     that ended while a prompt or a dialog waited for its answer\n"
           L"  2  a bad command line\n";
}

bool readArgumentFile(const std::wstring& path, std::vector<std::wstring>& plugins, std::string* why) {
    std::vector<std::wstring> lines;
    if (!readTextLines(path, lines, why)) return false;
    for (const std::wstring& line : lines) {
        std::wstring name = trimmed(line);
        if (!name.empty() && name.front() != L';' && name.front() != L'#') plugins.push_back(std::move(name));
    }
    return true;
}

int runHost(const HostOptions& options) {
    if (options.help || options.version) {
        hostPrint(options.help ? hostUsage() : std::wstring(L"cadhost ") + hostVersion() + L"\n");
        flushOutput();
        return kOk;
    }
    if (!options.install.empty()) {
        if (!directoryExists(options.install)) return refuse(L"cannot find the installation folder " + options.install);
        setInstallRoot(options.install);
    }
    if (!options.profile.empty()) setProfileFolder(options.profile);
    if (!options.codePage.empty()) setDxfHostCodePage(wideToUtf8(options.codePage));
    keepDialogDataInProfile();
    answerDialogsFromEditor();
    setNoticeSink([](std::wstring_view notice) { hostPrint(L"\n" + std::wstring(notice)); });
    if (const std::wstring missing = missingInput(options); !missing.empty()) return refuse(missing);

    hostPrint(std::wstring(L"cadhost ") + hostVersion());
    // A user at a terminal presses Ctrl-C to cancel a prompt, as Esc in a CAD
    // program, not to lose the session, nor the drawing while it loads; piped
    // lines keep it ending the run.
    if (typedAtTerminal(options)) takeCtrlCAsEsc();
    registerDocumentCommands();
    AcApDocument* drawing = loadPlugins(options) ? startDrawing(options) : nullptr;
    if (drawing) ignoreCtrlCWhileLoading(options);
    const bool ran = drawing && runCommands(options) && save(drawing, options);
    closeAllDocuments();
    unloadAllPlugins();
    hostPrint(L"\n");
    flushOutput();
    return ran ? kOk : kFailed;
}

int runHostProgram(int argc, char** argv) {
    answerSignals();
    try {
        std::vector<std::wstring> args;
        for (int i = 1; i < argc; ++i) args.push_back(bytesToWide(argv[i]));
        HostOptions options;
        std::wstring error;
        if (!parseHostOptions(args, options, error)) {
            return refuse(error + L"\nTry 'cadhost --help'.", kBadCommandLine);
        }
        return runHost(options);
    } catch (const std::bad_alloc&) {
        // Where nothing nearer took it (loading a plug-in, the session's own
        // state): the run still ends with its status and a line saying why,
        // written without taking memory.
        static constexpr char kSaid[] = "\ncadhost: out of memory\n";
        try {
            flushOutput();
        } catch (const std::bad_alloc&) {
        }
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, kSaid, sizeof kSaid - 1);
        // The drawings close and the plug-ins unload as at the end of any run,
        // so that nothing a plug-in keeps outlives what it keeps it for.
        try {
            closeAllDocuments();
            unloadAllPlugins();
            flushOutput();
        } catch (const std::bad_alloc&) {
        }
        return kFailed;
    }
}

}  // namespace cadhost
