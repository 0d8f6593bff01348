// LAYER: the command-line form of the layer table (a script's form of the
// layer dialog): one option after another until Enter. Name lists are
// separated by commas and may hold wildcards.

#include <cwchar>
#include <memory>
#include <vector>

#include "AcDbDatabase.h"
#include "AcDbSymbolTable.h"
#include "AcEdPrompts.h"
#include "AcEdSysVars.h"
#include "AcutWildcard.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "NoCase.h"
#include "EditCommands.h"
#include "EditorState.h"

namespace cadhost {

namespace {

// Reads CLAYER and falls back to "0" when the variable can't be read or isn't text. The string
// acedGetVar returned is copied, then freed with acutDelString.
std::wstring currentLayerName() {
    resbuf rb{};
    if (acedGetVar(L"CLAYER", &rb) != RTNORM || rb.restype != RTSTR) return L"0";
    std::wstring name = rb.resval.rstring ? rb.resval.rstring : L"";
    acutDelString(rb.resval.rstring);
    return name;
}

// A whole line of answer (names may hold blanks); RTNONE for Enter.
int askLine(const std::wstring& prompt, std::wstring& answer) {
    // getString reads the whole line, so a name holding blanks stays in one piece. Cancel and
    // error codes pass through unchanged. An answer of only blanks trims to nothing and counts as
    // Enter.
    std::wstring typed;
    const int rc = getString(prompt.c_str(), typed);
    if (rc != RTNORM) return rc;
    answer = std::wstring(trimBlanks(typed));
    return answer.empty() ? RTNONE : RTNORM;
}

// A column of the listing: text padded with blanks to width; longer text whole.
std::wstring padded(std::wstring text, std::size_t width) {
    // For example, "0" at width 9 becomes "0" followed by 8 blanks. A 40-character name stays 40
    // characters long, which pushes that row's later columns to the right.
    if (text.size() < width) text.append(width - text.size(), L' ');
    return text;
}

// The loop runs while start <= size so that the piece after the last comma is read too. For
// example, "A, ,B," gives the pieces "A", " ", "B" and a final empty one. Trimmed empty pieces are
// dropped, so the result is {"A","B"}.
std::vector<std::wstring> splitNames(const std::wstring& list) {
    std::vector<std::wstring> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(L',', start);
        if (comma == std::wstring::npos) comma = list.size();
        std::wstring name(trimBlanks(std::wstring_view(list).substr(start, comma - start)));
        if (!name.empty()) names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

// Calls change(layer) on each layer whose name matches one of the patterns;
// the number of layers found.
template <class Change>
int forEachLayer(const std::wstring& patterns, Change&& change) {
    AcDbDatabase* db = editorDatabase();
    AcDbLayerTable* table = nullptr;
    // Without a database or a layer table, nothing is visited and the count is 0. The table is
    // closed once the iterator exists, before any record is opened.
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    table->close();
    int found = 0;
    // Both the patterns and each layer name are upper-cased, so wildcard matching ignores case.
    const std::wstring upperPatterns = upperCase(patterns);
    for (; it && !it->done(); it->step()) {
        AcDbLayerTableRecord* layer = nullptr;
        // Records are opened for write so that change can modify them. A record that fails to open
        // is skipped and not counted.
        if (it->getRecord(layer, AcDb::kForWrite) != Acad::eOk) continue;
        bool matches = false;
        // Each comma-separated pattern is tried on its own. A layer that several patterns match is
        // still counted and changed once: "A*,*B" against layer "AB" adds 1.
        for (const auto& pattern : splitNames(upperPatterns)) matches = matches || wcMatch(upperCase(layer->name()).c_str(), pattern.c_str());
        if (matches) {
            ++found;
            change(layer);
        }
        // Every record opened is closed, whether it matched or not.
        layer->close();
    }
    delete it;
    return found;
}

// A new layer of that name (colour 7, Continuous); false with the reason printed.
bool makeLayer(const std::wstring& name) {
    AcDbDatabase* db = editorDatabase();
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
    // An existing layer of that name counts as success and is left unchanged. Make then simply
    // makes it current.
    if (table->has(name.c_str())) {
        table->close();
        return true;
    }
    // The unique_ptr owns the record until add succeeds. If setName or add fails, the record is
    // deleted on return.
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    const bool made = layer->setName(name.c_str()) == Acad::eOk && table->add(layer.get()) == Acad::eOk;
    table->close();
    if (!made) {
        printText(L"\nInvalid layer name \"" + name + L"\".");
        return false;
    }
    // After a successful add, ownership passes to the table and the record is only closed.
    layer.release()->close();
    return true;
}

// Sets CLAYER by name. The resbuf points into name's own buffer and is used only for the duration
// of the call. Any failure is reported as the layer not being found.
bool setCurrent(const std::wstring& name) {
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<ACHAR*>(name.c_str());
    if (acedSetVar(L"CLAYER", &value) == RTNORM) return true;
    printText(L"\nCannot find layer \"" + name + L"\".");
    return false;
}

void reportNone(int found, const std::wstring& names) {
    if (found == 0) printText(L"\nNo matching layer names found for \"" + names + L"\".");
}

// Entry 0 is null so that positions 1–7 line up with colour numbers.
const wchar_t* const kColorNames[] = {nullptr, L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};

// A colour by number (1-255) or by the name of one of the first seven; 0 for anything else.
int colorIndex(const std::wstring& answer) {
    // Names are tried before numbers. "Red" gives 1 and "12" gives 12. "12x" leaves end on 'x' and
    // gives 0, and "300" is out of range and gives 0.
    for (int i = 1; i <= 7; ++i)
        if (equalsNoCase(answer, kColorNames[i])) return i;
    wchar_t* end = nullptr;
    const long n = std::wcstol(answer.c_str(), &end, 10);
    return end && !*end && n >= 1 && n <= 255 ? static_cast<int>(n) : 0;
}

std::wstring colorText(int index) {
    std::wstring text = std::to_wstring(index);
    // Expects an index of at least 1, as colorIndex's non-zero results are. For example, 3 gives
    // "3 (green)" and 30 gives "30".
    return index <= 7 ? text + L" (" + kColorNames[index] + L")" : text;
}

// Prints the header, then one row per matching layer. The match count is not used, so no matches
// leaves the header alone. The current layer is found by a comparison that ignores case. The
// colour column shows the index number, and the linetype reads "Continuous" when its record can't
// be opened.
void listLayers(const std::wstring& patterns) {
    printText(L"\nLayer name                       State         Color     Linetype");
    const std::wstring current = currentLayerName();
    forEachLayer(patterns, [&](AcDbLayerTableRecord* layer) {
        std::wstring state = layer->isOff() ? L"Off" : L"On";
        state += layer->isFrozen() ? L" Frozen" : L"";
        state += layer->isLocked() ? L" Locked" : L"";
        std::wstring name = layer->name();
        if (equalsNoCase(name, current)) name += L" (current)";
        std::wstring linetype = L"Continuous";
        AcDbLinetypeTableRecord* type = nullptr;
        if (acdbOpenObject(type, layer->linetypeObjectId(), AcDb::kForRead) == Acad::eOk) {
            linetype = type->name();
            type->close();
        }
        printText(L"\n" + padded(name, 32) + L" " + padded(state, 13) + L" " +
                  padded(std::to_wstring(layer->color().colorIndex()), 9) + L" " + linetype);
    });
}

// One option of the command; false when the command is to end.
bool runOption(const std::wstring& option, int& rc) {
    // rc receives each prompt's result. Returning true for RTNORM or RTNONE means Enter at a
    // sub-prompt goes back to the option prompt, while cancel or error ends the command.
    std::wstring answer;
    if (option == L"?") {
        rc = askLine(L"\nEnter layer name(s) to list <*>: ", answer);
        if (rc == RTNONE) answer = L"*";
        if (rc == RTNORM || rc == RTNONE) listLayers(answer);
    } else if (option == L"Make") {
        rc = askLine(L"\nEnter name for new layer (becomes the current layer) <" + currentLayerName() + L">: ", answer);
        // Enter at Make does nothing: the default shown is not used. A layer is made current only
        // once it exists or was made.
        if (rc == RTNORM && makeLayer(answer)) setCurrent(answer);
    } else if (option == L"Set") {
        rc = askLine(L"\nEnter layer name to make current <" + currentLayerName() + L">: ", answer);
        if (rc == RTNORM) setCurrent(answer);
    } else if (option == L"New") {
        rc = askLine(L"\nEnter name list for new layer(s): ", answer);
        // Each name in the list is made separately. A failure prints its reason and the rest are
        // still tried.
        if (rc == RTNORM)
            for (const auto& name : splitNames(answer)) makeLayer(name);
    } else if (option == L"ON" || option == L"Thaw" || option == L"Unlock") {
        const wchar_t* what = option == L"ON" ? L"turn on" : option == L"Thaw" ? L"thaw" : L"unlock";
        rc = askLine(L"\nEnter name list of layer(s) to " + std::wstring(what) + L": ", answer);
        if (rc == RTNORM)
            reportNone(forEachLayer(answer,
                                    [&](AcDbLayerTableRecord* layer) {
                                        // A single lambda serves all three options, and option
                                        // picks which flag is cleared.
                                        if (option == L"ON") layer->setIsOff(false);
                                        else if (option == L"Thaw") layer->setIsFrozen(false);
                                        else layer->setIsLocked(false);
                                    }),
                       answer);
    } else if (option == L"OFF" || option == L"Freeze" || option == L"LOck") {
        const wchar_t* what = option == L"OFF" ? L"turn off" : option == L"Freeze" ? L"freeze" : L"lock";
        rc = askLine(L"\nEnter name list of layer(s) to " + std::wstring(what) + L": ", answer);
        // Enter here returns true, so the command goes on; cancel returns false.
        if (rc != RTNORM) return rc == RTNONE;
        const std::wstring current = currentLayerName();
        reportNone(forEachLayer(answer,
                                [&](AcDbLayerTableRecord* layer) {
                                    const bool isCurrent = equalsNoCase(layer->name(), current);
                                    if (option == L"LOck") {
                                        layer->setIsLocked(true);
                                    } else if (option == L"Freeze") {
                                        // Freezing the current layer is refused with a message,
                                        // but the layer still counts as found, so reportNone stays
                                        // silent.
                                        if (isCurrent) printText(L"\nCannot freeze layer \"" + current + L"\".  It is the CURRENT layer.");
                                        else layer->setIsFrozen(true);
                                    } else {
                                        // Unlike Freeze, OFF does not check for the current layer,
                                        // so it can turn it off.
                                        layer->setIsOff(true);
                                    }
                                }),
                   answer);
    } else if (option == L"Color") {
        rc = askLine(L"\nEnter color name or number (1-255): ", answer);
        if (rc != RTNORM) return rc == RTNONE;
        const int index = colorIndex(answer);
        // A bad colour prints its message and returns true, keeping the command at its option
        // prompt.
        if (index == 0) {
            printText(L"\nInvalid color: \"" + answer + L"\".");
            return true;
        }
        std::wstring names;
        rc = askLine(L"\nEnter name list of layer(s) for color " + colorText(index) + L" <" + currentLayerName() + L">: ", names);
        // Enter at the name list applies the colour to the current layer.
        if (rc == RTNONE) names = currentLayerName();
        if (rc == RTNORM || rc == RTNONE) {
            AcCmColor color;
            color.setColorIndex(static_cast<Adesk::UInt16>(index));
            reportNone(forEachLayer(names, [&](AcDbLayerTableRecord* layer) { layer->setColor(color); }), names);
        }
    }
    return rc == RTNORM || rc == RTNONE;
}

}  // namespace

int layerCommand() {
    for (;;) {
        // The current layer is printed again on every round. Each option's result is visible
        // before the next prompt.
        printText(L"\nCurrent layer:  \"" + currentLayerName() + L"\"");
        acedInitGet(0, L"? Make Set New ON OFF Color Freeze Thaw LOck Unlock");
        ACHAR option[16];
        // acedGetKword returns the keyword as spelled in the acedInitGet list, which is why
        // runOption compares exact forms like "LOck". The 16-character buffer holds the longest of
        // them, "Unlock".
        int rc = acedGetKword(L"\nEnter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: ", option, 16);
        // Enter at the option prompt ends the command normally. Other codes, such as cancel, are
        // returned as they are.
        if (rc == RTNONE) return RTNORM;
        if (rc != RTNORM) return rc;
        if (!runOption(option, rc)) return rc;
    }
}

}  // namespace cadhost
