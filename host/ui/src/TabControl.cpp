// The tab control: a row of tabs as wide as their titles, one of them
// selected; a click on another asks the parent first.

#include <cmath>

#include "CommCtrl.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// A tab's title, plus the caller's value set and read through TCIF_PARAM.
struct TabItem {
    std::wstring text;
    LPARAM value = 0;
};

// selected is -1 while there are no items.
struct TabState : ControlState {
    std::vector<TabItem> items;
    int selected = -1;
};

constexpr int kTabPadding = 12;  // pixels left and right of a title

// A view over one control's handle and state, built afresh for each message; it keeps no state of
// its own.
struct Tabs {
    HWND h;
    TabState& s;

    int count() const { return static_cast<int>(s.items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    int height() const { return fontPixelHeight(find(h)->font) + 8; }
    // Tabs are laid out left to right from x = 0, each as wide as its title plus 24 pixels.
    // Example: titles 40 and 60 pixels wide give tab 0 {0,0,64,h} and tab 1 {64,0,148,h}. The loop
    // has no bound, so callers pass only a valid index.
    RECT itemRect(int index) const {
        const double textHeight = fontPixelHeight(find(h)->font);
        int left = 0;
        for (int i = 0;; ++i) {
            const int width = static_cast<int>(std::lround(textWidth(s.items[i].text, textHeight))) + 2 * kTabPadding;
            if (i == index) return RECT{left, 0, left + width, height()};
            left += width;
        }
    }
    // Returns -1 when no tab contains the point.
    int hitTest(POINT p) const {
        for (int i = 0; i < count(); ++i) {
            const RECT r = itemRect(i);
            if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
        }
        return -1;
    }
    // What the caller's record asks for, into the item.
    static void take(TabItem& item, const TCITEM& info) {
        // A null title pointer stores an empty title.
        if (info.mask & TCIF_TEXT) item.text = info.pszText ? info.pszText : L"";
        if (info.mask & TCIF_PARAM) item.value = info.lParam;
    }
    void click(int index) {
        if (!valid(index) || index == s.selected) return;
        NMHDR record{};
        // The parent may veto the change by returning non-zero to TCN_SELCHANGING.
        if (sendNotify(h, TCN_SELCHANGING, record)) return;
        // The notification can destroy the control, and with it s, so the handle is checked again
        // before s is touched.
        if (!IsWindow(h)) return;
        s.selected = index;
        sendNotify(h, TCN_SELCHANGE, record);
    }
};

}  // namespace

LRESULT tabControlProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // State is created on WM_NCCREATE; any message that arrives without state goes to
        // DefWindowProc.
        find(h)->state = std::make_unique<TabState>();
        return TRUE;
    }
    auto* s = stateOf<TabState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    Tabs tabs{h, *s};
    const int index = static_cast<int>(wParam);
    switch (message) {
    case TCM_GETITEMCOUNT: return tabs.count();
    case TCM_INSERTITEMW: {
        const auto* info = reinterpret_cast<const TCITEM*>(lParam);
        if (!info || index < 0) return -1;
        // A negative index is rejected; an index past the end appends.
        const int at = std::min(index, tabs.count());
        TabItem item;
        Tabs::take(item, *info);
        s->items.insert(s->items.begin() + at, std::move(item));
        // The selection follows its tab when an item is inserted before it (selected 1, insert at
        // 0, selected becomes 2). The first item inserted becomes selected.
        if (s->selected >= at) ++s->selected;
        else if (s->selected < 0) s->selected = 0;
        InvalidateRect(h, nullptr, TRUE);
        return at;
    }
    case TCM_SETITEMW: {
        const auto* info = reinterpret_cast<const TCITEM*>(lParam);
        if (!info || !tabs.valid(index)) return FALSE;
        Tabs::take(s->items[static_cast<size_t>(index)], *info);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    case TCM_GETITEMW: {
        auto* info = reinterpret_cast<TCITEM*>(lParam);
        if (!info || !tabs.valid(index)) return FALSE;
        const TabItem& item = s->items[static_cast<size_t>(index)];
        if ((info->mask & TCIF_TEXT) && info->pszText) copyToBuffer(item.text, info->pszText, info->cchTextMax);
        if (info->mask & TCIF_PARAM) info->lParam = item.value;
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (!tabs.valid(index)) return FALSE;
        s->items.erase(s->items.begin() + index);
        // Example: with 3 items and the last one selected, deleting it leaves the new last tab
        // selected (index 1). Deleting the only item leaves -1. Deleting a selected middle tab
        // keeps the index, so the next tab becomes selected.
        if (s->selected > index || s->selected >= tabs.count()) --s->selected;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !tabs.valid(index)) return FALSE;
        *r = tabs.itemRect(index);
        return TRUE;
    }
    case TCM_GETCURSEL: return s->selected;
    // Changes the selection without notifying the parent and returns the previous index.
    case TCM_SETCURSEL: {
        if (!tabs.valid(index)) return -1;
        const int previous = s->selected;
        s->selected = index;
        InvalidateRect(h, nullptr, TRUE);
        return previous;
    }
    case WM_LBUTTONDOWN:
        // A disabled control ignores clicks; a miss (-1) is rejected inside click by valid.
        if (IsWindowEnabled(h)) tabs.click(tabs.hitTest(pointOf(lParam)));
        return 0;
    default: return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
