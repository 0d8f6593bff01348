// HELP and ?: the commands and LISP functions there are, and where each one
// comes from. Enter lists them all; a name says which group it belongs to.

#include "HostDocuments.h"

#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "Editor.h"
#include "NoCase.h"
#include "PluginHost.h"

#include <algorithm>
#include <map>

namespace cadhost {

namespace {

constexpr const wchar_t* kHostGroup = L"CADHOST";

// Names by the group they belong to, each group sorted.
using Groups = std::map<std::wstring, std::vector<std::wstring>>;

std::wstring pluginName(const void* app) {
    const PluginModule* plugin = findPlugin(app);
    return plugin ? plugin->fileName() : L"a plug-in";
}

// The host's own commands (the editor's and the CADHOST group), and the
// other groups' commands.
void collectCommands(std::vector<std::wstring>& host, Groups& plugins) {
    host = builtinCommandNames();
    AcEdCommandIterator* it = acedRegCmds->iterator();
    for (; !it->done(); it->next()) {
        const std::wstring group = it->commandGroup();
        (group == kHostGroup ? host : plugins[group]).emplace_back(it->command()->localName());
    }
    delete it;
}

Groups pluginFunctions() {
    Groups groups;
    for (const DefinedLispFunction& f : definedLispFunctions()) groups[pluginName(f.app)].push_back(f.name);
    return groups;
}

void sortNames(std::vector<std::wstring>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return upperCase(a) < upperCase(b); });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const auto& a, const auto& b) { return equalsNoCase(a, b); }),
                names.end());
}

// A heading and the names under it, as many to a line as fit in 78 columns.
void printNames(const std::wstring& heading, std::vector<std::wstring> names) {
    sortNames(names);
    acutPrintf(L"\n%ls", heading.c_str());
    std::wstring line;
    for (const auto& name : names) {
        if (!line.empty() && line.size() + 2 + name.size() > 78) {
            acutPrintf(L"\n%ls", line.c_str());
            line.clear();
        }
        line += (line.empty() ? L"  " : L"  ") + name;
    }
    if (!line.empty()) acutPrintf(L"\n%ls", line.c_str());
}

void listEverything() {
    std::vector<std::wstring> host;
    Groups commands;
    collectCommands(host, commands);
    printNames(L"Host commands:", host);
    for (auto& [group, names] : commands) printNames(L"Commands of group " + group + L":", names);
    printNames(L"LISP functions of the host:", hostLispFunctionNames());
    for (auto& [plugin, names] : pluginFunctions()) printNames(L"LISP functions of " + plugin + L":", names);
    acutPrintf(L"\nHELP NAME tells where a command or a LISP function comes from.");
}

bool contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::any_of(names.begin(), names.end(), [&](const auto& n) { return equalsNoCase(n, name); });
}

void describe(const std::wstring& name) {
    std::vector<std::wstring> host;
    Groups commands;
    collectCommands(host, commands);
    bool found = false;
    // A plug-in's command comes first: it is the one that runs.
    for (const auto& [group, names] : commands) {
        if (!contains(names, name)) continue;
        acutPrintf(L"\n%ls is a command of group %ls.", name.c_str(), group.c_str());
        found = true;
    }
    if (contains(host, name)) {
        acutPrintf(found ? L"\n%ls is also a host command (\".%ls\" runs it)." : L"\n%ls is a host command.", name.c_str(),
                   name.c_str());
        found = true;
    }
    for (const auto& [plugin, names] : pluginFunctions()) {
        if (!contains(names, name)) continue;
        acutPrintf(L"\n%ls is a LISP function of %ls.", name.c_str(), plugin.c_str());
        found = true;
    }
    if (contains(hostLispFunctionNames(), name)) {
        acutPrintf(L"\n%ls is a LISP function of the host.", name.c_str());
        found = true;
    }
    if (!found) acutPrintf(L"\n%ls is neither a command nor a LISP function here.", name.c_str());
}

}  // namespace

void helpCommand() {
    std::wstring name;
    const int rc = getString(L"\nEnter a command or LISP function name <list all>: ", name);
    if (rc == RTNONE || (rc == RTNORM && name.empty())) listEverything();
    else if (rc == RTNORM) describe(name);
}

}  // namespace cadhost
