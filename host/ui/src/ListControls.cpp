// List boxes and drop-down combo boxes. Both keep their items in one list
// type: sorted insertion and searches compare UTF-16 code units, case-
// sensitive, as the package's stored indexes expect.

#include <algorithm>

#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Characters beyond the BMP compare as their leading surrogate would.
unsigned utf16Unit(wchar_t c) { return c > 0xFFFF ? 0xD800 + ((static_cast<unsigned>(c) - 0x10000) >> 10) : static_cast<unsigned>(c); }

// Code-unit order, case-sensitive; a string sorts before any longer string it begins, so L"ab"
// comes before L"abc".
bool utf16Less(const std::wstring& a, const std::wstring& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return utf16Unit(x) < utf16Unit(y); });
}

struct Item {
    std::wstring text;
    LRESULT data = 0;
};

// The items, the selected index (-1 for none) and the drop-down flag, shared by list boxes and
// combo boxes; one is made for each window at WM_NCCREATE.
struct ItemList : ControlState {
    std::vector<Item> items;
    int current = -1;
    bool dropped = false;  // a combo box's list is down

    int count() const { return static_cast<int>(items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // An index outside 0..count, such as -1, appends; a selection at or after the insertion point
    // moves down with its item.
    int insert(int at, std::wstring text) {
        if (at < 0 || at > count()) at = count();
        items.insert(items.begin() + at, Item{std::move(text)});
        if (current >= at) ++current;
        return at;
    }
    // upper_bound places the new text after every equal item, so duplicates keep the order they
    // were added in; an unsorted list appends.
    int add(std::wstring text, bool sorted) {
        int at = count();
        if (sorted)
            at = static_cast<int>(std::upper_bound(items.begin(), items.end(), text,
                                                   [](const std::wstring& t, const Item& i) { return utf16Less(t, i.text); }) -
                                  items.begin());
        return insert(at, std::move(text));
    }
    // Removing the selected item clears the selection; the answer is the number of items left, or
    // LB_ERR for a bad index.
    int remove(int at) {
        if (!valid(at)) return LB_ERR;
        items.erase(items.begin() + at);
        if (current == at) current = -1;
        else if (current > at) --current;
        return count();
    }
    // Searches after `start` and wraps round; an empty prefix matches every item.
    int search(int start, const std::wstring& text, bool exact) const {
        int n = count();
        if (n == 0) return LB_ERR;
        // A start of -1 or out of range searches from item 0; with three items and start 1 the
        // order checked is 2, 0, 1, so the start item comes last.
        if (start < -1 || start >= n) start = -1;
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            const std::wstring& t = items[i].text;
            // A prefix longer than the item's text never matches, since compare then sees only the
            // item's shorter text.
            if (exact ? t == text : t.compare(0, text.size(), text) == 0) return i;
        }
        return LB_ERR;
    }
};

// A null pointer reads as the empty string.
std::wstring textArg(LPARAM p) { return p ? reinterpret_cast<LPCTSTR>(p) : L""; }

// The messages list boxes and combo boxes share, told apart by their codes.
struct Codes {
    UINT add, insert, remove, reset, count, setSel, getSel, getText, getTextLen, find, findExact, select,
        getData, setData;
};
// The two tables list the same messages in the same order, so listMessage serves both controls
// with one body.
constexpr Codes kListBox{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,    LB_RESETCONTENT, LB_GETCOUNT,
                         LB_SETCURSEL,   LB_GETCURSEL,    LB_GETTEXT,         LB_GETTEXTLEN,   LB_FINDSTRING,
                         LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETITEMDATA, LB_SETITEMDATA};
constexpr Codes kComboBox{CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING,    CB_RESETCONTENT, CB_GETCOUNT,
                          CB_SETCURSEL,   CB_GETCURSEL,    CB_GETLBTEXT,       CB_GETLBTEXTLEN, CB_FINDSTRING,
                          CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETITEMDATA, CB_SETITEMDATA};

// Handles a shared message; false when the message is not one of them.
bool listMessage(const Codes& c, ItemList& s, bool sorted, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& r) {
    // Passing through INT_PTR keeps a wParam of -1 as -1 rather than a large unsigned value.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (message == c.add) r = s.add(textArg(lParam), sorted);
    else if (message == c.insert) r = s.insert(index, textArg(lParam));
    else if (message == c.remove) r = s.remove(index);
    else if (message == c.reset) {
        s.items.clear();
        s.current = -1;
        r = 0;
    } else if (message == c.count) r = s.count();
    else if (message == c.setSel) {
        // An invalid index, -1 included, clears the selection and answers LB_ERR.
        s.current = s.valid(index) ? index : -1;
        r = s.valid(index) ? index : LB_ERR;
    } else if (message == c.getSel) r = s.current;
    else if (message == c.getText) {
        if (!s.valid(index)) r = LB_ERR;
        else {
            // The caller's buffer is sized by the length message, as the Windows API expects.
            const std::wstring& t = s.items[index].text;
            auto* out = reinterpret_cast<LPTSTR>(lParam);
            if (out) {
                std::copy(t.begin(), t.end(), out);
                out[t.size()] = 0;
            }
            // The answer is the length without the terminator; a null buffer gets only the length.
            r = static_cast<LRESULT>(t.size());
        }
    } else if (message == c.getTextLen) r = s.valid(index) ? static_cast<LRESULT>(s.items[index].text.size()) : LRESULT{LB_ERR};
    else if (message == c.find) r = s.search(index, textArg(lParam), false);
    else if (message == c.findExact) r = s.search(index, textArg(lParam), true);
    else if (message == c.select) {
        // Selecting by prefix leaves the selection as it was when nothing matches.
        int found = s.search(index, textArg(lParam), false);
        if (found != LB_ERR) s.current = found;
        r = found;
    } else if (message == c.getData) r = s.valid(index) ? s.items[index].data : LRESULT{LB_ERR};
    else if (message == c.setData) {
        if (s.valid(index)) s.items[index].data = lParam;
        r = s.valid(index) ? 0 : LB_ERR;
    } else return false;
    return true;
}

}  // namespace

LRESULT listBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state is made at WM_NCCREATE; a window without it falls back to DefWindowProc for every
    // message.
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<ItemList>();
        return TRUE;
    }
    auto* s = stateOf<ItemList>(h);
    Window* w = find(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    LRESULT r = 0;
    if (listMessage(kListBox, *s, (w->style & LBS_SORT) != 0, message, wParam, lParam, r)) {
        // Every handled list message repaints except the selection and count queries.
        if (message != LB_GETCURSEL && message != LB_GETCOUNT) InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Focus changes reach the parent only with LBS_NOTIFY.
        if (w->style & LBS_NOTIFY) notifyParent(h, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Items have no place on the screen here: a double click is on the selected item.
        if ((w->style & LBS_NOTIFY) && s->valid(s->current)) notifyParent(h, LBN_DBLCLK);
        return 0;
    case WM_PAINT:
        paintWithParentColours(h, WM_CTLCOLORLISTBOX);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

LRESULT comboBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<ItemList>();
        return TRUE;
    }
    auto* s = stateOf<ItemList>(h);
    Window* w = find(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    LRESULT r = 0;
    if (listMessage(kComboBox, *s, (w->style & CBS_SORT) != 0, message, wParam, lParam, r)) {
        // The edit part shows the selected item; a drop-down list has nothing else to show.
        bool list = (w->style & 0x3) == CBS_DROPDOWNLIST;
        // Changing the selection or emptying the list copies the selected item's text, or nothing,
        // into the window text; a deletion does so only for a drop-down list, where deleting the
        // selected item leaves it empty.
        if (message == CB_SETCURSEL || message == CB_SELECTSTRING || message == CB_RESETCONTENT ||
            (list && message == CB_DELETESTRING))
            w->text = s->valid(s->current) ? s->items[s->current].text : std::wstring();
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The list closes first, so the parent sees CBN_CLOSEUP before CBN_KILLFOCUS; IsWindow
        // guards against the parent having destroyed the box while answering.
        if (message == WM_KILLFOCUS && s->dropped) SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
        if (IsWindow(h)) notifyParent(h, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        return 0;
    case CB_SHOWDROPDOWN:
        // Only a real change of state notifies the parent; asking for the state it already has
        // does nothing and still answers TRUE.
        if ((wParam != 0) != s->dropped) {
            s->dropped = wParam != 0;
            notifyParent(h, s->dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->dropped;
    case WM_KEYDOWN:
        // F4 opens and closes the list; Enter and Esc close it.
        if (wParam == VK_F4 || (s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)))
            SendMessage(h, CB_SHOWDROPDOWN, !s->dropped, 0);
        return 0;
    case WM_PAINT:
        // The box asks the parent for edit-control colours, where the list box asks for
        // WM_CTLCOLORLISTBOX ones.
        paintWithParentColours(h, WM_CTLCOLOREDIT);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
