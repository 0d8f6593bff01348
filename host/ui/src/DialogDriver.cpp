// Drives a modal dialog from the dialog input as its user would:
//   NAME=VALUE     types into an edit (every character as WM_CHAR, after
//                  selecting all; a character the edit refuses, as a
//                  digits-only field refuses ".", ends the line there and
//                  is reported), checks or clears a check box (1/0),
//                  clicks a radio button (1), chooses a list or combo item
//   NAME           presses a button (or clicks a notifying static)
//   NAME:ROW:COLUMN=VALUE
//                  edits a cell in place: clicks the cell, types into the
//                  editor that opens and presses Enter
//   OK, CANCEL     click those buttons
//   (empty line)   Enter: the default button, the focus staying where it is
//   ^C             Esc: Cancel, likewise
//   DBLCLK NAME    double-clicks a control
//   HOVER NAME     moves the mouse over a control
//   WAIT MS        lets time pass, so timers fire
//   TAB TITLE      clicks the tab of that title (a property sheet's page)
// NAME is a control's template name (any case) or its id number; the
// controls of a shown dialog inside the dialog (a property page) are the
// dialog's too, after its own. At a
// terminal the dialog is shown as a form before each line; in a transcript
// its title is the prompt of each line.
// A floating window (a modeless dialog) takes NAME=VALUE, ENTER and ESC
// while the command line reads on (applyFloatingWindowLine).

#include "DialogDriver.h"

#include <cwchar>
#include <string>

#include "CommCtrl.h"
#include "HostPath.h"
#include "InputText.h"
#include "NoCase.h"
#include "SlideViewer.h"
#include "UiHost.h"
#include "UiIo.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

enum class Kind { Edit, CheckBox, Radio, PushButton, GroupBox, Label, Picture, List, Combo, Table, Slide, Tabs, Other };

Kind kindOf(HWND h) {
    DWORD style = find(h)->style;
    if (isClass(h, L"Edit")) return Kind::Edit;
    if (isClass(h, L"ListBox")) return Kind::List;
    if (isClass(h, L"ComboBox")) return Kind::Combo;
    if (isClass(h, WC_LISTVIEW)) return Kind::Table;
    if (isClass(h, kSlideViewerClass)) return Kind::Slide;
    if (isClass(h, WC_TABCONTROL)) return Kind::Tabs;
    if (isClass(h, L"Static")) return (style & SS_TYPEMASK) == SS_BITMAP ? Kind::Picture : Kind::Label;
    if (isClass(h, L"Button")) {
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return Kind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::Radio;
        case BS_GROUPBOX: return Kind::GroupBox;
        default: return Kind::PushButton;
        }
    }
    return Kind::Other;
}

const wchar_t* kindName(Kind k) {
    switch (k) {
    case Kind::Edit: return L"edit";
    case Kind::CheckBox: return L"check";
    case Kind::Radio: return L"radio";
    case Kind::PushButton: return L"button";
    case Kind::GroupBox: return L"group";
    case Kind::Label: return L"label";
    case Kind::Picture: return L"picture";
    case Kind::List: return L"list";
    case Kind::Combo: return L"combo";
    case Kind::Table: return L"table";
    case Kind::Slide: return L"slide";
    case Kind::Tabs: return L"tabs";
    default: return L"control";
    }
}

std::wstring nameOf(HWND h) {
    Window* w = find(h);
    if (!w->name.empty()) return w->name;
    return w->id == IDC_STATIC ? L"-" : std::to_wstring(w->id);
}

std::wstring textOf(HWND h) { return find(h)->text; }

std::wstring itemsOf(HWND h, UINT countMsg, UINT lengthMsg, UINT textMsg, UINT selMsg) {
    int count = static_cast<int>(SendMessage(h, countMsg, 0, 0));
    int selected = static_cast<int>(SendMessage(h, selMsg, 0, 0));
    std::wstring out;
    for (int i = 0; i < count; ++i) {
        std::wstring item(static_cast<size_t>(SendMessage(h, lengthMsg, i, 0)) + 1, L'\0');
        SendMessage(h, textMsg, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(std::wcslen(item.c_str()));
        if (i) out += L" | ";
        out += i == selected ? L">" + item + L"<" : item;
    }
    return out;
}

// Rows of cells, "a | b" each, rows apart by " / ".
std::wstring cellsOf(HWND h) {
    const int rows = static_cast<int>(SendMessage(h, LVM_GETITEMCOUNT, 0, 0));
    const HWND header = reinterpret_cast<HWND>(SendMessage(h, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessage(header, HDM_GETITEMCOUNT, 0, 0));
    std::wstring out;
    for (int r = 0; r < rows; ++r) {
        if (r) out += L" / ";
        for (int c = 0; c < columns; ++c) {
            wchar_t cell[MAX_PATH] = {};
            LVITEM item{};
            item.iSubItem = c;
            item.pszText = cell;
            item.cchTextMax = MAX_PATH;
            SendMessage(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
            out += (c ? L" | " : L"") + std::wstring(cell);
        }
    }
    return out;
}

std::wstring tabTitle(HWND h, int index) {
    wchar_t title[MAX_PATH] = {};
    TCITEM item{TCIF_TEXT, 0, 0, title, MAX_PATH, 0, 0};
    SendMessage(h, TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return title;
}

std::wstring tabsOf(HWND h) {
    const int count = static_cast<int>(SendMessage(h, TCM_GETITEMCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessage(h, TCM_GETCURSEL, 0, 0));
    std::wstring out;
    for (int i = 0; i < count; ++i) out += (i ? L" | " : L"") + (i == selected ? L">" + tabTitle(h, i) + L"<" : tabTitle(h, i));
    return out;
}

// A dialog inside the dialog (a property sheet, a page): its controls count as the dialog's.
bool isInnerDialog(HWND h) { return isClass(h, L"#32770") && (find(h)->style & WS_CHILD); }

// The shown controls of the dialog in order, those of a shown inner dialog where it stands.
void collectControls(HWND dialog, std::vector<HWND>& out) {
    for (HWND c : find(dialog)->children) {
        if (!isShown(c)) continue;
        if (isInnerDialog(c)) collectControls(c, out);
        else out.push_back(c);
    }
}

std::wstring valueOf(HWND h, Kind k) {
    switch (k) {
    case Kind::Edit: return L"\"" + textOf(h) + L"\"";
    case Kind::CheckBox: {
        static const wchar_t* marks[] = {L"[ ] ", L"[x] ", L"[-] "};
        return marks[SendMessage(h, BM_GETCHECK, 0, 0) % 3] + textOf(h);
    }
    case Kind::Radio: return (SendMessage(h, BM_GETCHECK, 0, 0) ? L"(o) " : L"( ) ") + textOf(h);
    case Kind::Picture: return L"(picture)";
    case Kind::List: return itemsOf(h, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL);
    case Kind::Combo: return itemsOf(h, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL);
    case Kind::Table: return cellsOf(h);
    case Kind::Slide: return fileNameOf(textOf(h)) + (fileExists(textOf(h)) ? L"" : L" (missing)");
    case Kind::Tabs: return tabsOf(h);
    default: return textOf(h);
    }
}

std::wstring form(HWND dialog) {
    Window* d = find(dialog);
    std::wstring out = L"\n[" + d->text + L"]\n";
    std::vector<HWND> controls;
    collectControls(dialog, controls);
    for (HWND c : controls) {
        Kind k = kindOf(c);
        std::wstring name = nameOf(c);
        std::wstring kind = kindName(k);
        name.resize(std::max<size_t>(name.size(), 12), L' ');
        kind.resize(8, L' ');
        out += L"  " + name + L" " + kind + L" " + valueOf(c, k);
        if (!IsWindowEnabled(c)) out += L"  (disabled)";
        else if (k == Kind::Edit && (find(c)->style & ES_READONLY)) out += L"  (read-only)";
        out += L"\n";
    }
    return out + L"NAME=VALUE, a button's NAME, OK or CANCEL: ";
}

void say(const std::wstring& text) { uiIo().print(text + L"\n"); }

// The dialog's own controls (hidden ones too, which the caller reports), then those of its shown inner dialogs.
HWND findControl(HWND dialog, const std::wstring& token) {
    for (HWND c : find(dialog)->children)
        if (!find(c)->name.empty() && equalsNoCase(find(c)->name, token)) return c;
    wchar_t* end = nullptr;
    const long id = std::wcstol(token.c_str(), &end, 10);
    if (!token.empty() && end && *end == 0)
        for (HWND c : find(dialog)->children)
            if (find(c)->id == id && !isInnerDialog(c)) return c;
    for (HWND c : find(dialog)->children)
        if (isInnerDialog(c) && isShown(c))
            if (HWND inner = findControl(c, token)) return inner;
    return nullptr;
}

// A click on the tab of that title, in the first shown tab row that has one;
// why it cannot be clicked, or nothing.
std::wstring clickTab(HWND dialog, const std::wstring& title) {
    std::vector<HWND> controls;
    collectControls(dialog, controls);
    for (HWND h : controls) {
        if (kindOf(h) != Kind::Tabs) continue;
        const int count = static_cast<int>(SendMessage(h, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            if (tabTitle(h, i) != title) continue;
            if (!IsWindowEnabled(h)) return L"The tabs are disabled.";
            RECT r{};
            SendMessage(h, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            SetFocus(h);
            sendInput(h, WM_LBUTTONDOWN, MK_LBUTTON, lParamOf(at));
            if (IsWindow(h)) sendInput(h, WM_LBUTTONUP, 0, lParamOf(at));
            return {};
        }
    }
    return L"No tab " + title + L" in this dialog.";
}

// Why the user could not reach the control; empty when they could.
std::wstring unreachable(HWND h, const std::wstring& name) {
    if (!isShown(h)) return name + L" is hidden.";
    if (!IsWindowEnabled(h)) return name + L" is disabled.";
    return {};
}

void click(HWND h) {
    Kind k = kindOf(h);
    if (k != Kind::Label && k != Kind::Picture) SetFocus(h);
    RECT r;
    GetClientRect(h, &r);
    LPARAM at = MAKELPARAM(static_cast<DWORD>(r.right / 2), static_cast<DWORD>(r.bottom / 2));
    sendInput(h, WM_LBUTTONDOWN, 1, at);
    sendInput(h, WM_LBUTTONUP, 0, at);
}

// As a user double-clicks: a click, then the second press that the system
// reports as the double click (the first may already have closed the dialog).
void doubleClick(HWND h) {
    click(h);
    if (!IsWindow(h)) return;
    RECT r;
    GetClientRect(h, &r);
    LPARAM at = MAKELPARAM(static_cast<DWORD>(r.right / 2), static_cast<DWORD>(r.bottom / 2));
    sendInput(h, WM_LBUTTONDBLCLK, 1, at);
    if (IsWindow(h)) sendInput(h, WM_LBUTTONUP, 0, at);
}

// Enter and Esc: the window objects from the focus up may take the key first
// (PreTranslateMessage), as the message loop offers it; else the dialog hears
// of its button without the focus moving.
void pressKey(HWND dialog, int id, UINT key) {
    const HWND focus = GetFocus();
    MSG down{focus && (focus == dialog || isDescendant(focus, dialog)) ? focus : dialog, WM_KEYDOWN, key, 1, 0, {}};
    if (preTranslated(down)) return;
    HWND b = GetDlgItem(dialog, id);
    if (b && !IsWindowEnabled(b)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<DWORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(b));
}

// A dialog without such a button still ends by OK or Cancel, as by Enter or Esc.
std::wstring pressButton(HWND dialog, int id) {
    HWND b = GetDlgItem(dialog, id);
    if (!b) {
        pressKey(dialog, id, id == IDCANCEL ? VK_ESCAPE : VK_RETURN);
        return {};
    }
    std::wstring why = unreachable(b, nameOf(b));
    if (why.empty()) click(b);
    return why;
}

// The edit's text and selection, to see whether a character was taken.
struct EditSnapshot {
    std::wstring text;
    DWORD selection;
    bool operator==(const EditSnapshot&) const = default;
};
EditSnapshot snapshot(HWND edit) {
    return {textOf(edit), static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0))};
}

// Types the text as a user would. A character the edit refuses (a
// digits-only field given "." or "１", a number field given "n") changes
// neither its text nor its selection: the typing stops there, and why is
// said, since what the field would hold ("25" for "2.5") is not what was
// meant. A field full to its limit cuts the text, as it always has.
std::wstring type(HWND edit, const std::wstring& name, const std::wstring& text) {
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    if (text.empty()) sendInput(edit, WM_CHAR, VK_BACK, 1);
    for (wchar_t c : text) {
        const EditSnapshot before = snapshot(edit);
        sendInput(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
        if (c < 32 || !IsWindow(edit) || !(snapshot(edit) == before)) continue;
        if (before.text.size() >= static_cast<size_t>(SendMessage(edit, EM_GETLIMITTEXT, 0, 0))) continue;
        return name + L" refuses the character \"" + std::wstring(1, c) + L"\" of \"" + text + L"\".";
    }
    return {};
}

// 1 or 0 (or 2, indeterminate) as a user means it; -1 for anything else.
int checkState(const std::wstring& value) {
    for (const wchar_t* on : {L"1", L"ON", L"YES", L"TRUE"})
        if (equalsNoCase(value, on)) return BST_CHECKED;
    for (const wchar_t* off : {L"0", L"OFF", L"NO", L"FALSE"})
        if (equalsNoCase(value, off)) return BST_UNCHECKED;
    return value == L"2" ? BST_INDETERMINATE : -1;
}

// Chooses the item, or types the value into an editable combo box; why it
// cannot, or nothing.
std::wstring choose(HWND h, const std::wstring& name, const std::wstring& value, bool list) {
    const UINT findMsg = list ? UINT{LB_FINDSTRINGEXACT} : UINT{CB_FINDSTRINGEXACT};
    int index = static_cast<int>(SendMessage(h, findMsg, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())));
    if (index < 0) {
        bool editable = !list && (find(h)->style & 0x3) != CBS_DROPDOWNLIST;
        if (!editable) return name + L" has no item \"" + value + L"\".";
        SetFocus(h);
        SetWindowText(h, value.c_str());
        notifyParent(h, CBN_EDITCHANGE);
        return {};
    }
    SetFocus(h);
    SendMessage(h, list ? UINT{LB_SETCURSEL} : UINT{CB_SETCURSEL}, static_cast<WPARAM>(index), 0);
    if (!list || (find(h)->style & LBS_NOTIFY)) notifyParent(h, list ? UINT{LBN_SELCHANGE} : UINT{CBN_SELCHANGE});
    return {};
}

// Sets the control as a user would; why the value cannot be set, or nothing.
std::wstring setValue(HWND h, const std::wstring& name, const std::wstring& value) {
    switch (kindOf(h)) {
    case Kind::Edit:
        if (find(h)->style & ES_READONLY) return name + L" is read-only.";
        return type(h, name, value);
    case Kind::CheckBox: {
        int wanted = checkState(value);
        if (wanted < 0) return name + L" takes 1 (checked) or 0 (clear).";
        // An automatic three-state box may need two clicks; any other box gets one,
        // and a manual box changes only if its dialog changes it.
        const int clicks = (find(h)->style & BS_TYPEMASK) == BS_AUTO3STATE ? 2 : 1;
        for (int i = 0; i < clicks && IsWindow(h) && SendMessage(h, BM_GETCHECK, 0, 0) != wanted; ++i) click(h);
        return {};
    }
    case Kind::Radio:
        if (checkState(value) != BST_CHECKED) return name + L" is cleared by choosing another button of its group.";
        click(h);
        return {};
    case Kind::PushButton: return name + L" is a button: give its name alone to press it.";
    case Kind::List: return choose(h, name, value, true);
    case Kind::Combo: return choose(h, name, value, false);
    default: return name + L" cannot be changed.";
    }
}

// What follows the first "=": its blanks are characters the user types.
std::wstring typedValue(const std::wstring& raw) {
    std::wstring value = raw.substr(raw.find(L'=') + 1);
    while (!value.empty() && (value.back() == L'\r' || value.back() == L'\n')) value.pop_back();
    return value;
}

// A cell edited in place (NAME:ROW:COLUMN), as a user edits it: a click on
// the cell where the control says it is, the value typed into the editor that
// the control or its parent opens, and Enter. A row may hold ":" itself.
// Why the cell cannot be edited, or nothing.
std::wstring editCell(HWND dialog, const std::wstring& cell, const std::wstring& value) {
    const size_t first = cell.find(L':'), last = cell.rfind(L':');
    const std::wstring name = trimmed(cell.substr(0, first));
    HWND h = findControl(dialog, name);
    if (!h) return L"No control " + name + L" in this dialog.";
    if (first == last) return L"A cell is given as " + name + L":ROW:COLUMN=VALUE.";
    if (std::wstring why = unreachable(h, name); !why.empty()) return why;
    const std::wstring row = cell.substr(first + 1, last - first - 1), column = trimmed(cell.substr(last + 1));
    wchar_t* end = nullptr;
    const long columnIndex = std::wcstol(column.c_str(), &end, 10);
    CellPoint where{row.c_str(), {}};
    if (column.empty() || *end != 0 || columnIndex < 0 ||
        !SendMessage(h, kCellPointMessage, static_cast<WPARAM>(columnIndex), reinterpret_cast<LPARAM>(&where)))
        return L"No cell " + cell + L" in this dialog.";
    POINT screen = where.point;
    ClientToScreen(h, &screen);
    moveMouseTo(h, screen);
    sendInput(h, WM_LBUTTONDOWN, MK_LBUTTON, lParamOf(where.point));
    if (IsWindow(h)) sendInput(h, WM_LBUTTONUP, 0, lParamOf(where.point));
    pumpMessages();
    const HWND editor = GetFocus();
    const bool edit = editor && isClass(editor, L"Edit"), combo = editor && isClass(editor, L"ComboBox");
    if (!editor || editor == h || !(edit || combo)) return L"No editor opened on cell " + cell + L".";
    std::wstring why;
    if (edit) why = type(editor, cell, value);
    else why = choose(editor, cell, value, false);
    if (why.empty() && IsWindow(editor)) cadhost::pressKey(editor, VK_RETURN);
    return why;
}

std::wstring press(HWND h, const std::wstring& name) {
    Kind k = kindOf(h);
    bool notifyingStatic = k == Kind::Label && (find(h)->style & SS_NOTIFY);
    if (!(k == Kind::PushButton || k == Kind::Radio || k == Kind::CheckBox || k == Kind::Slide || notifyingStatic))
        return name + L" is not a button.";
    click(h);
    return {};
}

// Does what the line says, as the user would; why the dialog cannot take it, or nothing.
std::wstring applyLine(HWND dialog, const std::wstring& raw) {
    const std::wstring line = trimmed(raw);
    if (line.empty()) {
        pressKey(dialog, LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), VK_RETURN);
        return {};
    }
    if (isEscape(line)) {
        pressKey(dialog, IDCANCEL, VK_ESCAPE);
        return {};
    }
    if (equalsNoCase(line, L"CANCEL")) return pressButton(dialog, IDCANCEL);
    if (equalsNoCase(line, L"OK")) return pressButton(dialog, IDOK);

    const size_t eq = line.find(L'=');
    const size_t space = line.find(L' ');
    if (eq == std::wstring::npos && space != std::wstring::npos) {
        const std::wstring word = line.substr(0, space), arg = trimmed(line.substr(space + 1));
        if (equalsNoCase(word, L"WAIT")) {
            advanceTime(static_cast<unsigned>(std::max(0L, std::wcstol(arg.c_str(), nullptr, 10))));
            return {};
        }
        if (equalsNoCase(word, L"DBLCLK")) {
            HWND c = findControl(dialog, arg);
            if (!c) return L"No control " + arg + L" in this dialog.";
            std::wstring why = unreachable(c, arg);
            if (why.empty()) doubleClick(c);
            return why;
        }
        if (equalsNoCase(word, L"TAB")) return clickTab(dialog, arg);
        if (equalsNoCase(word, L"HOVER")) {
            HWND c = findControl(dialog, arg);
            if (!c) return L"No control " + arg + L" in this dialog.";
            RECT r;
            GetWindowRect(c, &r);
            moveMouseTo(c, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            return {};
        }
    }
    const std::wstring name = trimmed(line.substr(0, eq));
    if (eq != std::wstring::npos && name.find(L':') != std::wstring::npos) return editCell(dialog, name, typedValue(raw));
    HWND c = findControl(dialog, name);
    if (!c) return L"No control " + name + L" in this dialog.";
    if (std::wstring why = unreachable(c, name); !why.empty()) return why;
    if (eq == std::wstring::npos) return press(c, name);
    return setValue(c, name, typedValue(raw));
}

// A key pressed in a floating window: it reaches the control holding the
// focus there (else the window), its PreTranslateMessage first.
void pressKeyIn(HWND window, UINT key) {
    HWND focus = GetFocus();
    cadhost::pressKey(focus && (focus == window || isDescendant(focus, window)) ? focus : window, key);
}

}  // namespace

void driveModalDialog(HWND dialog, const std::function<bool()>& ended, const std::function<void()>& cancel) {
    UiIo& io = uiIo();
    for (;;) {
        pumpMessages();
        if (ended() || !IsWindow(dialog)) return;
        if (io.isTerminal()) io.print(form(dialog));
        else if (io.keepsTranscript()) io.print(L"[" + find(dialog)->text + L"] ");
        std::wstring line;
        const bool read = io.readLine(line);
        if (read) {
            const std::wstring problem = applyLine(dialog, line);
            if (problem.empty()) continue;
            say(problem);
            if (!io.refuse(problem)) continue;  // typed: the user tries again
        } else if (!io.stopped()) {
            say(L"End of input: dialog \"" + find(dialog)->text + L"\" cancelled.");
            io.ranOut(L"the dialog \"" + find(dialog)->text + L"\"");
        }
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        if (!ended()) cancel();
        return;
    }
}

}  // namespace cadhost::win

namespace cadhost {

bool applyFloatingWindowLine(std::wstring_view line, std::wstring& problem) {
    using namespace win;
    const HWND window = floatingWindow();
    if (!window) {
        problem = L"No floating window is open.";
        return false;
    }
    const std::wstring raw(line), text = trimmed(raw);
    const size_t eq = text.find(L'=');
    if (equalsNoCase(text, L"ENTER") || equalsNoCase(text, L"ESC")) {
        pressKeyIn(window, equalsNoCase(text, L"ENTER") ? VK_RETURN : VK_ESCAPE);
    } else if (eq == std::wstring::npos) {
        problem = L"A floating window takes ID=VALUE, NAME=VALUE, ENTER or ESC.";
        return false;
    } else {
        const std::wstring name = trimmed(text.substr(0, eq));
        HWND c = findControl(window, name);
        if (!c) {
            problem = L"No control " + name + L" in \"" + find(window)->text + L"\".";
            return false;
        }
        if (problem = unreachable(c, name); !problem.empty()) return false;
        if (problem = setValue(c, name, typedValue(raw)); !problem.empty()) return false;
    }
    pumpMessages();
    return true;
}

}  // namespace cadhost
