/*
 * Holds a process-wide registry of dialog templates, bitmap sizes, strings and icon ids, each
 * keyed by a resource handle and an id, and makes numbered handles for named modules. Every lookup
 * tries the preferred handle first, then the current resource handle, then the host's, so a
 * module's own resource wins over the host's one of the same id. setCurrentResourceHandle chooses
 * the second handle tried. The dlg helpers build template controls with standard child styles.
 * LoadString and LoadIcon answer from this registry.
 */
#include "DialogTemplate.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <utility>

namespace cadhost {
namespace {

struct Resources {
    // Count of handles made so far; the n-th made handle is handleOf(n), counting from 1.
    size_t made = 0;
    std::map<HINSTANCE, std::wstring> names;
    std::map<std::pair<HINSTANCE, UINT>, DialogTemplate> dialogs;
    std::map<std::pair<HINSTANCE, UINT>, std::pair<int, int>> bitmaps;
    std::map<std::pair<HINSTANCE, UINT>, std::wstring> strings;
    std::map<std::pair<HINSTANCE, UINT>, bool> icons;
};

Resources& resources() {
    // Allocated and never destroyed, so lookups made while other statics are being destroyed still
    // find the registry.
    static Resources& r = *new Resources;
    return r;
}

// Made handles are odd numbers, which no module handle (a pointer) is; they are never dereferenced.
HINSTANCE handleOf(size_t n) { return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(2 * n + 1)); }

// Returns a pointer into the map, which stays valid since std::map nodes do not move, or a null of
// the mapped type; a preferred handle that is null or equal to one of the other two simply repeats
// a lookup.
template <class Map>
auto* lookUp(Map& map, UINT id, HINSTANCE preferred) {
    for (HINSTANCE h : {preferred, currentResourceHandle(), hostResourceHandle()}) {
        auto it = map.find({h, id});
        if (it != map.end()) return &it->second;
    }
    return static_cast<typename Map::mapped_type*>(nullptr);
}

DialogControl make(std::wstring cls, std::wstring text, int id, DWORD style, int x, int y, int cx, int cy) {
    DialogControl c;
    c.id = id;
    c.className = std::move(cls);
    c.text = std::move(text);
    c.style = style;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

HINSTANCE& current() {
    static HINSTANCE h = hostResourceHandle();
    return h;
}

}  // namespace

namespace dlg {
// Every dlg helper but control adds WS_CHILD | WS_VISIBLE; control adds only WS_CHILD, so its
// window starts hidden unless its style includes WS_VISIBLE.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
DialogControl pushButton(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Button", std::move(text), id, kShown | WS_TABSTOP | BS_PUSHBUTTON | style, x, y, cx, cy);
}
DialogControl defPushButton(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Button", std::move(text), id, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON | style, x, y, cx, cy);
}
DialogControl checkBox(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Button", std::move(text), id, kShown | WS_TABSTOP | BS_AUTOCHECKBOX | style, x, y, cx, cy);
}
DialogControl radioButton(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Button", std::move(text), id, kShown | BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
DialogControl groupBox(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Button", std::move(text), id, kShown | BS_GROUPBOX | style, x, y, cx, cy);
}
DialogControl label(std::wstring text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Static", std::move(text), id, kShown | WS_GROUP | style, x, y, cx, cy);
}
// The text names the bitmap as "#" and its id, e.g. bitmap 120 gives "#120".
DialogControl bitmap(UINT bitmapId, int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Static", L"#" + std::to_wstring(bitmapId), id, kShown | SS_BITMAP | style, x, y, cx, cy);
}
DialogControl edit(int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"Edit", L"", id, kShown | WS_TABSTOP | WS_BORDER | style, x, y, cx, cy);
}
DialogControl listBox(int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"ListBox", L"", id, kShown | WS_TABSTOP | WS_BORDER | style, x, y, cx, cy);
}
DialogControl comboBox(int id, int x, int y, int cx, int cy, DWORD style) {
    return make(L"ComboBox", L"", id, kShown | WS_TABSTOP | style, x, y, cx, cy);
}
DialogControl control(std::wstring text, int id, std::wstring className, DWORD style, int x, int y, int cx, int cy) {
    return make(std::move(className), std::move(text), id, WS_CHILD | style, x, y, cx, cy);
}
}  // namespace dlg

// Each call makes a new handle even for a name already used; e.g. the third call returns
// handleOf(3), which is 7.
HINSTANCE newResourceHandle(std::wstring_view moduleName) {
    HINSTANCE h = handleOf(++resources().made);
    nameResourceHandle(h, moduleName);
    return h;
}

void nameResourceHandle(HINSTANCE handle, std::wstring_view moduleName) { resources().names[handle] = moduleName; }

HINSTANCE hostResourceHandle() {
    static HINSTANCE h = newResourceHandle(L"cadhost");
    return h;
}

std::wstring resourceModuleName(HINSTANCE handle) {
    auto it = resources().names.find(handle);
    return it == resources().names.end() ? std::wstring() : it->second;
}

HINSTANCE currentResourceHandle() { return current(); }
// A null handle falls back to the host handle, so the current handle is never null.
void setCurrentResourceHandle(HINSTANCE handle) { current() = handle ? handle : hostResourceHandle(); }

// A template registered again under the same handle and id replaces the earlier one.
void registerDialogTemplate(HINSTANCE res, DialogTemplate dialog) {
    UINT id = dialog.id;
    resources().dialogs[{res, id}] = std::move(dialog);
}

void registerBitmapResource(HINSTANCE res, UINT id, int width, int height) {
    resources().bitmaps[{res, id}] = {width, height};
}

void registerIconResource(HINSTANCE res, UINT id) { resources().icons[{res, id}] = true; }

bool findIconResource(UINT id, HINSTANCE preferred) { return lookUp(resources().icons, id, preferred) != nullptr; }

void registerStringResource(HINSTANCE res, UINT id, std::wstring text) {
    resources().strings[{res, id}] = std::move(text);
}

const std::wstring* findStringResource(UINT id, HINSTANCE preferred) { return lookUp(resources().strings, id, preferred); }

const DialogTemplate* findDialogTemplate(UINT id, HINSTANCE preferred) {
    return lookUp(resources().dialogs, id, preferred);
}

bool findBitmapResource(UINT id, int& width, int& height, HINSTANCE preferred) {
    auto* size = lookUp(resources().bitmaps, id, preferred);
    if (!size) return false;
    width = size->first;
    height = size->second;
    return true;
}

// For example, 50 units give 75 pixels, and 3 units give lround(4.5), which is 5, because halves
// round away from zero.
int dialogUnitsToPixels(int units) {
    // A 9-point dialog font is 6 pixels wide on average and 12 high: 1.5 pixels a unit.
    return static_cast<int>(std::lround(units * 1.5));
}

}  // namespace cadhost

// Copies at most size-1 characters and then a terminating zero. For example, a 10-character string
// with size 5 gives 4 characters and returns 4. An unknown id, a null buffer or a size of zero or
// less returns 0, the same as an empty string.
int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int size) {
    const std::wstring* text = cadhost::findStringResource(id, instance);
    if (!text || !buffer || size <= 0) return 0;
    const size_t length = std::min(text->size(), static_cast<size_t>(size - 1));
    std::wmemcpy(buffer, text->data(), length);
    buffer[length] = 0;
    return static_cast<int>(length);
}

// Only integer resource ids are looked up; an icon given by name returns null.
HICON LoadIcon(HINSTANCE instance, LPCTSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    // An icon is known by its id; icons of the system cursors' range never clash.
    return cadhost::findIconResource(id, instance) ? reinterpret_cast<HICON>(0x7E000000 + static_cast<UINT_PTR>(id))
                                                   : nullptr;
}
