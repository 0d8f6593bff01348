#include "BuiltinCommands.h"

#include "AcEdDisplay.h"
#include "EdText.h"

namespace cadhost {

namespace {
int redraw() {
    clearTemporaryVectors();
    return RTNORM;
}

struct Entry {
    const wchar_t* name;
    BuiltinCommand run;
};

// Each built-in command is one entry; later ones (UCS, PLAN, OFFSET ...) join here.
const Entry kCommands[] = {
    {L"REDRAW", redraw},
    {L"REDRAWALL", redraw},
    {L"REGEN", redraw},
    {L"REGENALL", redraw},
};
}  // namespace

BuiltinCommand findBuiltinCommand(std::wstring_view name) {
    for (const auto& entry : kCommands)
        if (equalsNoCase(entry.name, name)) return entry.run;
    return nullptr;
}

}  // namespace cadhost
