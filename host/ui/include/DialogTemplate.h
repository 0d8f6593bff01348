#pragma once
// Dialog templates declared in code, our stand-in for a resource script. A
// plug-in registers each of its dialogs under its own resource handle when it
// loads; dialogs find their template through the current resource handle.
//
//   // in the plug-in's start-up, with its module handle
//   cadhost::registerDialogTemplate(hInstance, {1000, L"Choose a layer", L"宋体", 9,
//       0, 0, 150, 120, cadhost::kModalDialogStyle, {
//       cadhost::dlg::listBox(1001, 7, 7, 136, 80, LBS_SORT | LBS_NOTIFY).named(L"Layers"),
//       cadhost::dlg::comboBox(1002, 7, 90, 60, 60).withItems({L"A0", L"A1"}),
//       cadhost::dlg::defPushButton(L"OK", IDOK, 20, 105, 50, 14),
//       cadhost::dlg::pushButton(L"Cancel", IDCANCEL, 80, 105, 50, 14)}});
//
// Positions and sizes are dialog units: 1 unit is 1.5 pixels both ways,
// whatever the font, so geometry is the same on every machine.

#include <string>
#include <vector>

#include "WinUser.h"

namespace cadhost {

struct DialogControl {
    int id = IDC_STATIC;
    std::wstring className;  // "Button", "Edit", "Static", "ListBox", "ComboBox" or any other
    std::wstring text;       // for a bitmap static: "#<bitmap resource id>"
    DWORD style = 0;         // WS_CHILD is implied
    int x = 0, y = 0, cx = 0, cy = 0;
    std::wstring name;  // how the dialog driver may call it besides its id
    DWORD exStyle = 0;
    // A combo or list box's initial data: added in order when the control is
    // made, before the dialog's initialisation sees it.
    std::vector<std::wstring> items;

    DialogControl named(std::wstring n) const {
        DialogControl c = *this;
        c.name = std::move(n);
        return c;
    }
    DialogControl withItems(std::vector<std::wstring> initial) const {
        DialogControl c = *this;
        c.items = std::move(initial);
        return c;
    }
};

struct DialogTemplate {
    UINT id = 0;
    std::wstring caption;
    std::wstring fontFace;
    int fontPoints = 9;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    std::vector<DialogControl> controls;
};

constexpr DWORD kModalDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChildDialogStyle = DS_CONTROL | DS_SETFONT | WS_CHILD;

// Builders with the styles a resource compiler gives each statement by default.
namespace dlg {
DialogControl pushButton(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl defPushButton(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl checkBox(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style = 0);
// WS_GROUP on the first radio button of a group.
DialogControl radioButton(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl groupBox(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl label(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style = SS_LEFT);
DialogControl bitmap(UINT bitmapId, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl edit(int id, int x, int y, int cx, int cy, DWORD style = ES_AUTOHSCROLL);
DialogControl listBox(int id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY);
DialogControl comboBox(int id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST);
// Any class, the style exactly as given (plus WS_CHILD).
DialogControl control(std::wstring text, int id, std::wstring className, DWORD style, int x, int y, int cx, int cy);
}  // namespace dlg

// A resource handle is any token naming a module's resources: a plug-in's
// module handle, or one made here. Its name keys the values its dialogs keep.
HINSTANCE newResourceHandle(std::wstring_view moduleName);
void nameResourceHandle(HINSTANCE handle, std::wstring_view moduleName);
HINSTANCE hostResourceHandle();
std::wstring resourceModuleName(HINSTANCE handle);  // empty when never named
// The handle resources are looked up under (AfxGetResourceHandle); nullptr restores the host's.
HINSTANCE currentResourceHandle();
void setCurrentResourceHandle(HINSTANCE handle);

// A later registration under the same handle and id replaces the earlier one.
void registerDialogTemplate(HINSTANCE resources, DialogTemplate dialog);
void registerBitmapResource(HINSTANCE resources, UINT id, int width, int height);
void registerIconResource(HINSTANCE resources, UINT id);
// A string table entry (LoadString, CString::LoadString).
void registerStringResource(HINSTANCE resources, UINT id, std::wstring text);
// Looks under the given handle (when not null), the current one, then the host's own.
const DialogTemplate* findDialogTemplate(UINT id, HINSTANCE preferred = nullptr);
bool findBitmapResource(UINT id, int& width, int& height, HINSTANCE preferred = nullptr);
const std::wstring* findStringResource(UINT id, HINSTANCE preferred = nullptr);
bool findIconResource(UINT id, HINSTANCE preferred = nullptr);

// Dialog units to pixels.
int dialogUnitsToPixels(int units);

}  // namespace cadhost
