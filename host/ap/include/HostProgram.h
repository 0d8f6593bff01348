#pragma once
// The host program `cadhost`:
//   cadhost [--install DIR] [--arg FILE] [--profile DIR] [--open IN.dxf]
//           [--script RUN.scr] [--save OUT.dxf]
// Exit status: 0 when the run ended as asked, 1 when a file is missing or no
// file, a plug-in fails to load, a save fails or the script stopped (at a line
// nothing could take, or ended while a prompt or a dialog waited), 2 for a
// bad command line.

#include <string>
#include <vector>

namespace cadhost {

struct HostOptions {
    std::wstring install;
    std::wstring argFile;
    std::wstring profile;
    std::wstring open;
    std::wstring script;
    std::wstring save;
    std::wstring codePage;  // of drawings before R2007 that name none ($DWGCODEPAGE)
    bool help = false;
    bool version = false;
};

// Options as "--name VALUE" or "--name=VALUE"; a later one wins. False with
// the reason for an unknown option, a missing value or a stray argument.
bool parseHostOptions(const std::vector<std::wstring>& args, HostOptions& options, std::wstring& error);
std::wstring hostUsage();

// The plug-in names of an argument file: one per line, blanks around them
// dropped; empty lines and lines starting with ';' or '#' are skipped. False
// when it cannot be read, with why as readFileBytes says it (TextFile.h).
bool readArgumentFile(const std::wstring& path, std::vector<std::wstring>& plugins, std::string* why = nullptr);

int runHost(const HostOptions& options);
// Parses argv (UTF-8) and runs.
int runHostProgram(int argc, char** argv);

}  // namespace cadhost
