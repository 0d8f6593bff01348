#include "BuiltinCommands.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <optional>

#include "AcDbDatabase.h"
#include "AcDbUndo.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "EdText.h"
#include "Editor.h"
#include "EditCommands.h"
#include "EditorState.h"
#include "GeMath.h"
#include "NoCase.h"
#include "PromptInput.h"

namespace cadhost {

namespace {
int redraw() {
    redrawView();
    return RTNORM;
}

int zoomExtents() {
    AcDbDatabase* db = editorDatabase();
    if (!db) return RTERROR;
    db->updateExt();
    AcGePoint3d lo = db->extmin(), hi = db->extmax();
    if (lo.x > hi.x || lo.y > hi.y) return RTNORM;  // an empty drawing keeps its view
    showArea(lo, hi);
    return RTNORM;
}

int zoomWindow(const ads_point first) {
    ads_point corner1, corner2;
    if (!first) {
        int rc = acedGetPoint(nullptr, L"\nSpecify first corner: ", corner1);
        if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
        first = corner1;
    }
    int rc = acedGetCorner(first, L"\nSpecify opposite corner: ", corner2);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    showArea(ucsToWcs(asPnt3d(first)), ucsToWcs(asPnt3d(corner2)));
    return RTNORM;
}

// A scale as typed: "2" or "2x" / "2xp" (relative to the current view); none for anything else.
std::optional<double> scaleFactor(const std::wstring& text, bool& relative) {
    std::wstring t = upperCase(trimBlanks(text));
    relative = !t.empty() && t.back() != L'P' ? t.back() == L'X' : t.size() > 1;
    while (!t.empty() && (t.back() == L'X' || t.back() == L'P')) t.pop_back();
    wchar_t* end = nullptr;
    double factor = std::wcstod(t.c_str(), &end);
    if (t.empty() || *end || !(factor > 0.0) || !std::isfinite(factor)) return std::nullopt;
    return factor;
}

// Every scale scales the current view: no drawing limits to be relative to.
bool zoomScale(const std::wstring& text) {
    bool relative = false;
    auto factor = scaleFactor(text, relative);
    if (!factor) return false;
    ViewState view = currentView();
    view.height /= *factor;
    changeView(view);
    return true;
}

int askScale() {
    std::wstring text;
    int rc = getString(L"\nEnter a scale factor (nX or nXP): ", text);
    if (rc != RTNORM) return rc;
    if (!zoomScale(text)) {
        printText(L"\nRequires a positive number, nX or nXP.");
        return RTERROR;
    }
    return RTNORM;
}

// A centre, then a height or a magnification ("2x").
int zoomCenter() {
    ads_point center;
    int rc = acedGetPoint(nullptr, L"\nSpecify center point: ", center);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    ViewState view = currentView();
    std::wstring text;
    rc = getString(L"\nEnter magnification or height: ", text);
    if (rc != RTNORM) return rc;
    if (!text.empty()) {
        bool relative = false;
        auto value = scaleFactor(text, relative);
        if (!value) {
            printText(L"\nRequires a positive number or nX.");
            return RTERROR;
        }
        view.height = relative ? view.height / *value : *value;
    }
    view.center = ucsToWcs(asPnt3d(center));
    changeView(view);
    return RTNORM;
}

int zoom() {
    acedInitGet(RSG_OTHER, L"All Center Dynamic Extents Previous Scale Window Object");
    ads_point first;
    int rc = acedGetPoint(nullptr,
                          L"\nSpecify corner of window, enter a scale factor (nX or nXP), or\n"
                          L"[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>: ",
                          first);
    if (rc == RTNORM) return zoomWindow(first);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTKWORD) return rc;
    const std::wstring option = lastInput();
    if (option == L"All" || option == L"Extents") return zoomExtents();
    if (option == L"Window" || option == L"Dynamic") return zoomWindow(nullptr);
    if (option == L"Center") return zoomCenter();
    if (option == L"Scale") return askScale();
    if (option == L"Previous") {
        auto& views = currentDocumentState().previousViews;
        if (views.empty()) {
            printText(L"\nNo previous view saved.");
            return RTNORM;
        }
        setCurrentView(views.back());
        views.pop_back();
        return RTNORM;
    }
    if (option == L"Object") return RTNORM;
    if (zoomScale(option)) return RTNORM;
    printText(L"\nRequires a point, a scale factor or an option keyword.");
    return RTERROR;
}

// PAN and -PAN: a displacement, or a base point and a second point.
int pan() {
    ads_point base, second;
    int rc = acedGetPoint(nullptr, L"\nSpecify base point or displacement: ", base);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    rc = acedGetPoint(base, L"\nSpecify second point: ", second);
    AcGeVector3d move;
    if (rc == RTNONE) {
        move = asVec3d(base);
    } else if (rc == RTNORM) {
        move = asPnt3d(second) - asPnt3d(base);
    } else {
        return rc;
    }
    UcsState ucs = currentUcs();
    AcGeVector3d world = ucs.xAxis() * move.x + ucs.yAxis() * move.y;
    ViewState view = currentView();
    view.center -= world;
    changeView(view);
    return RTNORM;
}

// Makes a UCS current, remembering the old one for UCS Previous.
void changeUcs(const UcsState& ucs) {
    currentDocumentState().previousUcs.push_back(currentUcs());
    setCurrentUcs(ucs);
}

// A new origin typed in the current UCS; Enter keeps the origin.
int moveUcsOrigin(const wchar_t* prompt) {
    ads_point typed;
    int rc = acedGetPoint(nullptr, prompt, typed);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    UcsState ucs = currentUcs();
    ucs.origin = ucsToWcs(asPnt3d(typed));
    changeUcs(ucs);
    return RTNORM;
}

// A rotation of the current UCS about its Z axis (degrees as typed).
int rotateUcsAboutZ() {
    double angle = kHalfPi;
    int rc = acedGetAngle(nullptr, L"\nSpecify rotation angle about Z axis <90>: ", &angle);
    if (rc != RTNORM && rc != RTNONE) return rc;
    UcsState ucs = currentUcs();
    ucs.rotation = std::remainder(ucs.rotation + angle, kTwoPi);
    changeUcs(ucs);
    return RTNORM;
}

// UCS: World (the default), a new origin, Move, New (an origin or Z), Z,
// Previous. Only rotations about Z: the host's UCS stays in the WCS plane.
int ucs() {
    acedInitGet(0, L"New Move Previous World Z");
    ads_point origin;
    int rc = acedGetPoint(nullptr, L"\nSpecify origin of UCS or [New/Move/Previous/World/Z] <World>: ", origin);
    if (rc == RTNONE) {
        changeUcs({});
        return RTNORM;
    }
    if (rc == RTNORM) {
        UcsState ucs = currentUcs();
        ucs.origin = ucsToWcs(asPnt3d(origin));
        changeUcs(ucs);
        return RTNORM;
    }
    if (rc != RTKWORD) return rc;
    ACHAR option[16];
    acedGetInput(option, 16);
    const std::wstring_view o = option;
    if (o == L"World") {
        changeUcs({});
    } else if (o == L"Z") {
        return rotateUcsAboutZ();
    } else if (o == L"Move") {
        return moveUcsOrigin(L"\nSpecify new origin point <0,0,0>: ");
    } else if (o == L"New") {
        acedInitGet(0, L"Z");
        rc = acedGetPoint(nullptr, L"\nSpecify origin of new UCS or [Z] <0,0,0>: ", origin);
        if (rc == RTKWORD) return rotateUcsAboutZ();
        if (rc == RTNORM) {
            UcsState ucs = currentUcs();
            ucs.origin = ucsToWcs(asPnt3d(origin));
            changeUcs(ucs);
        }
        return rc == RTNONE ? RTNORM : rc;
    } else if (o == L"Previous") {
        auto& previous = currentDocumentState().previousUcs;
        if (!previous.empty()) {
            setCurrentUcs(previous.back());
            previous.pop_back();
        }
    }
    return RTNORM;
}

// PLAN: the view turned so that the UCS (Current) or the WCS (World) reads
// straight, showing the whole drawing.
int plan() {
    acedInitGet(0, L"Current World");
    ACHAR option[16] = L"Current";
    int rc = acedGetKword(L"\nEnter an option [Current ucs/World] <Current>: ", option, 16);
    if (rc != RTNORM && rc != RTNONE) return rc;
    ViewState view = currentView();
    const double twist = std::wstring_view(option) == L"World" ? 0.0 : -currentUcs().rotation;
    view.twist = std::fmod(twist + kTwoPi, kTwoPi);
    changeView(view);
    return zoomExtents();
}

UndoJournal* journal() {
    AcDbDatabase* db = editorDatabase();
    return db ? &db->undoJournal() : nullptr;
}

// The names of each drawing's undo steps, in step order, as far as they are known.
std::map<const AcDbDatabase*, std::vector<std::wstring>>& undoNames() {
    static std::map<const AcDbDatabase*, std::vector<std::wstring>> names;
    return names;
}

// The names of the drawing's steps, one a step: a step made out of any
// command's knowledge (a plug-in's change between commands) is a group.
std::vector<std::wstring>& namesOfSteps(AcDbDatabase* db) {
    std::vector<std::wstring>& names = undoNames()[db];
    names.resize(static_cast<std::size_t>(db->undoJournal().numSteps()), L"GROUP");
    return names;
}

// Undoing says what it took back, as CAD hosts do: the names of the steps
// undone on one line ("CIRCLE LINE"), and when fewer steps were left than
// asked for, that everything has been undone.
void undoAndReport(AcDbDatabase* db, int count) {
    std::vector<std::wstring>& names = namesOfSteps(db);
    const int done = db->undoJournal().undoSteps(count);
    std::wstring line;
    for (int i = 0; i < done && !names.empty(); ++i) {
        line += (line.empty() ? L"" : L" ") + names.back();
        names.pop_back();
    }
    if (!line.empty()) printText(L"\n" + line);
    if (done < count) printText(L"\nEverything has been undone");
}

int undo() {
    UndoJournal* steps = journal();
    if (!steps) return RTERROR;
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Auto Control BEgin End Mark Back");
    int count = 1;
    int rc = acedGetInt(L"\nEnter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ",
                        &count);
    if (rc == RTNORM || rc == RTNONE) {
        undoAndReport(editorDatabase(), count);
        return RTNORM;
    }
    if (rc != RTKWORD) return rc;
    ACHAR option[16];
    acedGetInput(option, 16);
    std::wstring_view o = option;
    if (o == L"Mark") {
        steps->mark();
    } else if (o == L"Back") {
        // Back to a mark says nothing, even when nothing followed the mark.
        const bool toMark = steps->hasMark();
        steps->backToMark();
        namesOfSteps(editorDatabase());
        if (!toMark) printText(L"\nEverything has been undone");
    } else if (o == L"BEgin") {
        steps->beginGroup();
    } else if (o == L"End") {
        steps->endGroup();
    }
    return RTNORM;
}

int undoOne() {
    UndoJournal* steps = journal();
    if (!steps) return RTERROR;
    undoAndReport(editorDatabase(), 1);
    return RTNORM;
}

struct Entry {
    const wchar_t* name;
    BuiltinCommand run;
};

// Each built-in command is one entry.
const Entry kCommands[] = {
    {L"LINE", lineCommand},       {L"PLINE", plineCommand},     {L"ARC", arcCommand},
    {L"CIRCLE", circleCommand},   {L"TEXT", textCommand},       {L"ERASE", eraseCommand},
    {L"MOVE", moveCommand},       {L"COPY", copyCommand},       {L"ROTATE", rotateCommand},
    {L"SCALE", scaleCommand},     {L"EXPLODE", explodeCommand}, {L"OFFSET", offsetCommand},
    {L"STRETCH", stretchCommand}, {L"LAYER", layerCommand},     {L"-LAYER", layerCommand},
    {L"LIST", listCommand},       {L"ID", idCommand},           {L"INSERT", insertCommand},
    {L"-INSERT", insertCommand},  {L"WIPEOUT", wipeoutCommand}, {L"DRAWORDER", drawOrderCommand},
    {L"UNDO", undo},              {L"U", undoOne},              {L"REDRAW", redraw},
    {L"REDRAWALL", redraw},       {L"REGEN", redraw},           {L"REGENALL", redraw},
    {L"ZOOM", zoom},              {L"PAN", pan},                {L"-PAN", pan},
    {L"UCS", ucs},                {L"PLAN", plan},              {L"PSPACE", pspaceCommand},
    {L"MSPACE", mspaceCommand},   {L"MVIEW", mviewCommand},
};
}  // namespace

void nameLastUndoStep(AcDbDatabase* db, const std::wstring& name) {
    std::vector<std::wstring>& names = namesOfSteps(db);
    if (!names.empty()) names.back() = name;
}

void forgetUndoNames(AcDbDatabase* db) { undoNames().erase(db); }

BuiltinCommand findBuiltinCommand(std::wstring_view name) {
    for (const auto& entry : kCommands)
        if (equalsNoCase(entry.name, name)) return entry.run;
    return nullptr;
}

std::vector<std::wstring> builtinCommandNames() {
    std::vector<std::wstring> names;
    for (const auto& entry : kCommands) names.emplace_back(entry.name);
    return names;
}

}  // namespace cadhost
