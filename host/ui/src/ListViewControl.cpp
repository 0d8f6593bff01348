// The report list: rows of cell texts under a header window (child id 0) that
// holds the columns, item states and values, fixed-height rows with vertical
// and horizontal scrolling, hit tests, sorting, and in-place editing of a
// cell's text with the label-edit notifications to the parent.
//
// Cells are kept by column index: inserting or deleting a column moves the
// cells of the columns after it along with their column.

#include <algorithm>
#include <cwctype>

#include "CommCtrl.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// One row: a cell text per column index, the LVIS_ state bits, the caller's data value passed back
// in notifications and comparisons, and an image index.
struct ListItem {
    std::vector<std::wstring> texts;  // by column; missing ones are empty
    UINT state = 0;
    LPARAM data = 0;
    int image = 0;
};

// Per-window state created at WM_NCCREATE; List reads and changes it on every later message.
struct ListViewState : ControlState {
    HWND header = nullptr;
    std::vector<ListItem> items;
    DWORD exStyle = 0;
    int top = 0;      // first row shown
    int scrollX = 0;  // pixels the columns are scrolled to the left
    // The last row chosen by click or key, or -1; it keeps pointing at the same row as rows are
    // inserted or removed.
    int mark = -1;    // selection mark
    // Three image list slots, indexed by the LVM_SETIMAGELIST wParam 0 to 2.
    HIMAGELIST images[3] = {};
    // The in-place edit box over a cell, while one is open.
    HWND editor = nullptr;
    int editItem = -1, editSubItem = -1;
    // Set while endEdit runs, so a second call, such as one from the edit box losing focus while
    // it is destroyed, returns at once.
    bool ending = false;
};

// The window that edits a cell's text: an edit box that ends the edit on
// Enter, Esc or the loss of its focus.
LRESULT cellEditProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam);

// The control id given to the in-place edit box.
constexpr int kCellEditId = 1;

// A view made per message from the handle and its state; it holds nothing of its own, so column
// counts, widths and order are asked of the header every time.
struct List {
    HWND h;
    ListViewState& s;

    Window& w() const { return *find(h); }
    DWORD style() const { return w().style; }
    int count() const { return static_cast<int>(s.items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    bool report() const { return (style() & LVS_TYPEMASK) == LVS_REPORT; }

    // --- Columns, through the header ---
    int columns() const { return static_cast<int>(SendMessage(s.header, HDM_GETITEMCOUNT, 0, 0)); }
    bool validColumn(int c) const { return c >= 0 && c < columns(); }
    // A column the header does not know has width 0.
    int width(int c) const {
        HDITEM hd{};
        hd.mask = HDI_WIDTH;
        return SendMessage(s.header, HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hd)) ? hd.cxy : 0;
    }
    // Column indexes in display order, kept by the header, which drag-and-drop or
    // LVM_SETCOLUMNORDERARRAY may change.
    std::vector<int> order() const {
        std::vector<int> o(static_cast<size_t>(columns()));
        SendMessage(s.header, HDM_GETORDERARRAY, o.size(), reinterpret_cast<LPARAM>(o.data()));
        return o;
    }
    int totalWidth() const {
        int total = 0;
        for (int c = 0; c < columns(); ++c) total += width(c);
        return total;
    }
    // The column's left edge in client coordinates.
    int columnLeft(int c) const {
        // Sums the widths of the columns shown before c. Example: order 2, 0, 1 with widths 50,
        // 60, 70 for columns 0, 1, 2 and scrollX 10 gives column 0 a left of -10 + 70 = 60.
        int x = -s.scrollX;
        for (int other : order()) {
            if (other == c) break;
            x += width(other);
        }
        return x;
    }

    // --- Rows ---
    RECT client() const {
        RECT r;
        GetClientRect(h, &r);
        return r;
    }
    // Rows are the font's pixel height plus 4, so a 16-pixel font gives 20-pixel rows.
    int rowHeight() const { return fontPixelHeight(w().font) + 4; }
    // Rows start under the header while it is visible, and at 0 when it is hidden.
    int areaTop() const {
        Window* hd = find(s.header);
        return hd && (hd->style & WS_VISIBLE) ? hd->rect.bottom : 0;
    }
    // Counts whole rows only: a client bottom of 200, a header ending at 24 and 20-pixel rows give
    // 176 / 20 = 8.
    int perPage() const { return std::max(0, (static_cast<int>(client().bottom) - areaTop()) / rowHeight()); }
    // Rows before the first shown row get tops above the row area.
    int rowTop(int i) const { return areaTop() + (i - s.top) * rowHeight(); }

    RECT itemRect(int i, int code) const {
        const int top = rowTop(i), left = -s.scrollX;
        switch (code) {
        // The icon rectangle has zero width at column 0's left edge, as no image is drawn beside
        // the text.
        case LVIR_ICON: {
            const int x = columnLeft(0);
            return {x, top, x, top + rowHeight()};
        }
        case LVIR_LABEL: {
            const int x = columnLeft(0);
            return {x, top, x + width(0), top + rowHeight()};
        }
        // LVIR_BOUNDS and any other code span all columns from the scrolled origin.
        default:
            return {left, top, left + totalWidth(), top + rowHeight()};
        }
    }
    // As the native list does, sub-item 0 answers with the whole row's rectangle.
    RECT subItemRect(int i, int sub, int code) const {
        if (sub == 0) return itemRect(i, code);
        const int x = columnLeft(sub), top = rowTop(i);
        return {x, top, x + width(sub), top + rowHeight()};
    }

    int hitTest(LVHITTESTINFO& hit) const {
        hit.iItem = -1;
        hit.iSubItem = 0;
        const RECT c = client();
        const POINT p = hit.pt;
        hit.flags = 0;
        // Points outside the row area set the edge flags and return -1 with no item; a point on
        // the header counts as above.
        if (p.y < areaTop()) hit.flags |= LVHT_ABOVE;
        if (p.y >= c.bottom) hit.flags |= LVHT_BELOW;
        if (p.x < 0) hit.flags |= LVHT_TOLEFT;
        if (p.x >= c.right) hit.flags |= LVHT_TORIGHT;
        if (hit.flags) return -1;
        // Example: rows starting at 24, 20-pixel rows and top 5 put y 65 in row 5 + 41 / 20 = 7.
        const int row = s.top + (p.y - areaTop()) / rowHeight();
        // Below the last item or right of the last column is on no item.
        if (!valid(row) || p.x >= -s.scrollX + totalWidth()) {
            hit.flags = LVHT_NOWHERE;
            return -1;
        }
        hit.iItem = row;
        hit.flags = LVHT_ONITEMLABEL;
        // The label flag is reported for every cell, column 0 or not, and the column found becomes
        // iSubItem.
        for (int column : order()) {
            const int left = columnLeft(column);
            if (p.x >= left && p.x < left + width(column)) hit.iSubItem = column;
        }
        return row;
    }

    // --- Scrolling ---
    int maxTop() const { return std::max(0, count() - std::max(perPage(), 1)); }
    // The top is kept between 0 and count minus a page, so the last page is full: 30 items at 8
    // per page allow tops 0 to 22, and a page of 0 counts as 1. Any change repaints and moves an
    // open edit box with its cell.
    void setTop(int top) {
        top = std::clamp(top, 0, maxTop());
        if (top == s.top) return;
        s.top = top;
        InvalidateRect(h, nullptr, TRUE);
        placeEditor();
    }
    // Scrolled pixels stay between 0 and the columns' total width less the client width; the
    // header is laid out again so it scrolls with the cells.
    void setScrollX(int x) {
        x = std::clamp(x, 0, std::max(0, totalWidth() - static_cast<int>(client().right)));
        if (x == s.scrollX) return;
        s.scrollX = x;
        layoutHeader();
        InvalidateRect(h, nullptr, TRUE);
        placeEditor();
    }
    // Scrolls the least that shows row i. Example with top 0 and 8 rows a page: row 12 makes 5 the
    // top; row 8, partly shown below the last whole row, is left alone when partialOk is set and
    // otherwise makes 1 the top.
    bool ensureVisible(int i, bool partialOk) {
        if (!valid(i)) return false;
        const int page = std::max(perPage(), 1);
        const bool partlyShown = i == s.top + page && rowTop(i) < client().bottom;
        if (i < s.top) setTop(i);
        else if (i >= s.top + page && !(partialOk && partlyShown)) setTop(i - page + 1);
        return true;
    }
    // Brings a column wholly into view when it is not, placing it at the left edge.
    void showColumn(int c) {
        const int left = columnLeft(c);
        // The new scroll puts the column's left edge at 0, as far as setScrollX's clamp allows.
        if (left < 0 || left + width(c) > client().right) setScrollX(s.scrollX + left);
    }
    void scrollBy(int dx, int dy) {
        if (dx) setScrollX(s.scrollX + dx);
        if (dy) {
            // dx is in pixels; dy is turned into whole rows, at least one in its direction, so dy
            // 50 with 20-pixel rows scrolls 2 rows and dy 5 scrolls 1.
            int rows = dy / rowHeight();
            if (rows == 0) rows = dy > 0 ? 1 : -1;
            setTop(s.top + rows);
        }
    }
    void scrollRequest(UINT request, int position, bool vertical) {
        // Vertical moves count rows, horizontal ones pixels: a line is 10 pixels and a page the
        // client width.
        const int line = vertical ? 1 : 10;
        const int page = vertical ? std::max(perPage(), 1) : std::max(static_cast<int>(client().right), 1);
        const int now = vertical ? s.top : s.scrollX;
        int to = now;
        switch (request) {
        case SB_LINEUP: to = now - line; break;
        case SB_LINEDOWN: to = now + line; break;
        case SB_PAGEUP: to = now - page; break;
        case SB_PAGEDOWN: to = now + page; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: to = position; break;
        case SB_TOP: to = 0; break;
        // SB_BOTTOM asks past the end and lets the clamp in setTop or setScrollX stop it.
        case SB_BOTTOM: to = vertical ? count() : totalWidth(); break;
        default: return;
        }
        if (vertical) setTop(to);
        else setScrollX(to);
    }

    void layoutHeader() {
        Window* hd = find(s.header);
        if (!hd) return;
        // The header shows only in report view without LVS_NOCOLUMNHEADER; since areaTop reads its
        // visibility, hiding it moves the rows up.
        const bool shown = report() && !(style() & LVS_NOCOLUMNHEADER);
        RECT room = client();
        // Moving the room's left edge by the scroll makes HDM_LAYOUT place the header shifted left
        // with the columns.
        room.left -= s.scrollX;
        WINDOWPOS pos{};
        HDLAYOUT layout{&room, &pos};
        SendMessage(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
        SetWindowPos(s.header, nullptr, pos.x, pos.y, pos.cx, pos.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        InvalidateRect(h, nullptr, TRUE);
    }

    // --- Items ---
    std::wstring text(int i, int c) const {
        const auto& texts = s.items[i].texts;
        return c >= 0 && c < static_cast<int>(texts.size()) ? texts[c] : std::wstring();
    }
    // Writing a column beyond an item's cells grows them with empty texts.
    void setText(int i, int c, std::wstring t) {
        auto& texts = s.items[i].texts;
        if (c >= static_cast<int>(texts.size())) texts.resize(c + 1);
        texts[c] = std::move(t);
        InvalidateRect(h, nullptr, TRUE);
    }

    // The item's data goes with the notice, or 0 for item -1; the parent's answer is returned.
    LRESULT notifyItem(UINT code, int i, int sub = 0, UINT newState = 0, UINT oldState = 0, UINT changed = 0) {
        NMLISTVIEW nm{};
        nm.iItem = i;
        nm.iSubItem = sub;
        nm.uNewState = newState;
        nm.uOldState = oldState;
        nm.uChanged = changed;
        nm.lParam = valid(i) ? s.items[i].data : 0;
        return sendNotify(h, code, nm.hdr);
    }

    // The parent may refuse the change (LVN_ITEMCHANGING); item -1 means every item.
    bool setState(int i, UINT state, UINT mask) {
        // Every item is tried even after a refusal, since the call comes before &&; the answer is
        // false if any was refused.
        if (i == -1) {
            bool all = true;
            for (int k = 0; k < count(); ++k) all = setState(k, state, mask) && all;
            return all;
        }
        if (!valid(i)) return false;
        // Only the bits in mask change: old LVIS_SELECTED with state 0 and mask LVIS_SELECTED |
        // LVIS_FOCUSED gives 0.
        const UINT old = s.items[i].state, wanted = (old & ~mask) | (state & mask);
        if (wanted == old) return true;
        // A nonzero answer to LVN_ITEMCHANGING refuses the change. The parent may delete items
        // while answering, so the index is checked again after each round of notifications.
        if (notifyItem(LVN_ITEMCHANGING, i, 0, wanted, old, LVIF_STATE)) return false;
        if (!valid(i)) return false;
        // One focused item; one selected item in a single-selection list.
        const UINT gained = wanted & ~old;
        UINT exclusive = gained & LVIS_FOCUSED;
        if (style() & LVS_SINGLESEL) exclusive |= gained & LVIS_SELECTED;
        // Other items lose the exclusive bits before this item gains them, so their
        // LVN_ITEMCHANGED notices come first.
        if (exclusive)
            for (int k = 0; k < count(); ++k)
                if (k != i && (s.items[k].state & exclusive)) setState(k, 0, exclusive);
        if (!valid(i)) return false;
        s.items[i].state = wanted;
        InvalidateRect(h, nullptr, TRUE);
        notifyItem(LVN_ITEMCHANGED, i, 0, wanted, old, LVIF_STATE);
        return true;
    }
    // The first focused item, or -1.
    int focused() const {
        for (int i = 0; i < count(); ++i)
            if (s.items[i].state & LVIS_FOCUSED) return i;
        return -1;
    }
    // What a click or a key does to the row it lands on.
    void choose(int i) {
        // Clears the selection of every other row, then selects and focuses this one, makes it the
        // mark and scrolls it fully into view; the parent may refuse any step through
        // LVN_ITEMCHANGING.
        for (int k = 0; k < count(); ++k)
            if (k != i && (s.items[k].state & LVIS_SELECTED)) setState(k, 0, LVIS_SELECTED);
        setState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        s.mark = i;
        ensureVisible(i, false);
    }

    int insert(const LVITEM& item) {
        // Only whole items are inserted; the text, if given, becomes column 0 and the other cells
        // start empty.
        if (item.iSubItem != 0) return -1;
        ListItem it;
        if (item.mask & LVIF_TEXT) it.texts.push_back(item.pszText ? item.pszText : L"");
        if (item.mask & LVIF_PARAM) it.data = item.lParam;
        if (item.mask & LVIF_IMAGE) it.image = item.iImage;
        int at = std::clamp(item.iItem, 0, count());
        // A sorting style ignores iItem: the scan places the new item after every item that sorts
        // equal, so ascending keys a, c, c, d put a new c at 3.
        if (style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
            const bool down = (style() & LVS_SORTDESCENDING) != 0;
            const std::wstring key = it.texts.empty() ? L"" : it.texts[0];
            at = 0;
            while (at < count() && (down ? textCompare(text(at, 0), key) >= 0 : textCompare(text(at, 0), key) <= 0)) ++at;
        }
        s.items.insert(s.items.begin() + at, std::move(it));
        if (s.mark >= at) ++s.mark;
        // The mark and an open edit box's row move down with their rows.
        if (s.editor && s.editItem >= at) ++s.editItem;
        // Initial state bits are stored directly, without LVN_ITEMCHANGING or LVN_ITEMCHANGED
        // notices.
        if (item.mask & LVIF_STATE) s.items[at].state = item.state & item.stateMask;
        InvalidateRect(h, nullptr, TRUE);
        notifyItem(LVN_INSERTITEM, at);
        return at;
    }
    bool remove(int i) {
        if (!valid(i)) return false;
        // An edit box on the row closes without storing its text.
        if (s.editor && s.editItem == i) endEdit(false);
        // LVN_DELETEITEM comes while the item is still there, so the parent can read its data; the
        // index is checked again afterwards.
        notifyItem(LVN_DELETEITEM, i);
        if (!valid(i)) return false;
        s.items.erase(s.items.begin() + i);
        if (s.mark == i) s.mark = -1;
        else if (s.mark > i) --s.mark;
        if (s.editor && s.editItem > i) --s.editItem;
        // Clamps the top again now that there is one row fewer.
        setTop(s.top);
        InvalidateRect(h, nullptr, TRUE);
        return true;
    }
    void removeAll() {
        if (s.editor) endEdit(false);
        NMLISTVIEW nm{};
        nm.iItem = -1;
        // A nonzero answer spares the parent one LVN_DELETEITEM per item.
        if (!sendNotify(h, LVN_DELETEALLITEMS, nm.hdr))
            for (int i = 0; i < count(); ++i) notifyItem(LVN_DELETEITEM, i);
        s.items.clear();
        s.mark = -1;
        s.top = 0;
        InvalidateRect(h, nullptr, TRUE);
    }

    // Ordinal comparison of code units, case-sensitive.
    static int textCompare(const std::wstring& a, const std::wstring& b) { return a.compare(b); }

    // A stable merge sort that only asks whether the second item goes before the
    // first, so a comparison that never answers "equal" still sorts soundly. The
    // items stay where they are until the order is known: a comparison may read
    // them by their places before the sort.
    void sort(PFNLVCOMPARE compare, LPARAM context) {
        // No function or fewer than two items leaves the order as it is.
        if (!compare || count() < 2) return;
        // An open edit is committed first, since rows are about to change places.
        if (s.editor) endEdit(true);
        std::vector<int> order(s.items.size()), scratch(s.items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // The comparison receives the first item's data, then the second's, then the caller's
        // context; a positive answer puts the second first.
        auto before = [&](int second, int first) {
            return compare(s.items[first].data, s.items[second].data, context) > 0;
        };
        // Runs of 1, 2, 4 and so on are merged pairwise into scratch; with 5 items the passes
        // merge 0 with 1 and 2 with 3, then 0-1 with 2-3, then 0-3 with 4.
        for (size_t run = 1; run < order.size(); run *= 2) {
            for (size_t lo = 0; lo < order.size(); lo += 2 * run) {
                const size_t mid = std::min(lo + run, order.size()), hi = std::min(lo + 2 * run, order.size());
                // On a tie the earlier item is taken, which keeps the sort stable.
                size_t a = lo, b = mid, out = lo;
                while (a < mid && b < hi) scratch[out++] = before(order[b], order[a]) ? order[b++] : order[a++];
                while (a < mid) scratch[out++] = order[a++];
                while (b < hi) scratch[out++] = order[b++];
            }
            order.swap(scratch);
        }
        if (count() != static_cast<int>(order.size())) return;  // the comparison changed the list
        std::vector<ListItem> sorted;
        sorted.reserve(order.size());
        for (int i : order) sorted.push_back(std::move(s.items[i]));
        s.items = std::move(sorted);
        InvalidateRect(h, nullptr, TRUE);
    }

    // --- Editing a cell in place ---
    HWND beginEdit(int i, int sub) {
        if (s.editor) endEdit(true);
        // The cell's row must exist and its column be known to the header.
        if (!valid(i) || !validColumn(sub)) return nullptr;
        std::wstring t = text(i, sub);
        // The parent receives a copy of the text in a buffer of at least MAX_PATH characters, not
        // the item's own storage.
        t.resize(std::max<size_t>(t.size() + 1, MAX_PATH));
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT;
        di.item.iItem = i;
        di.item.iSubItem = sub;
        di.item.state = s.items[i].state;
        di.item.pszText = t.data();
        di.item.cchTextMax = static_cast<int>(t.size());
        di.item.lParam = s.items[i].data;
        // A nonzero answer keeps the cell from being edited.
        if (sendNotify(h, LVN_BEGINLABELEDITW, di.hdr) || !IsWindow(h) || !valid(i) || !validColumn(sub)) return nullptr;
        // Once the parent allows it, the row and column are scrolled fully into view before the
        // edit box is placed over the cell.
        ensureVisible(i, false);
        showColumn(sub);
        // Column 0 uses its label rectangle, the other columns their cell.
        const RECT r = sub == 0 ? itemRect(i, LVIR_LABEL) : subItemRect(i, sub, LVIR_BOUNDS);
        HWND e = CreateWindowEx(0, L"Edit", text(i, sub).c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, h,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellEditId)), nullptr, nullptr);
        if (!e) return nullptr;
        // Swapping the class procedure routes the edit box's messages through cellEditProc, which
        // hands the rest to editProc.
        find(e)->classProc = cellEditProc;
        SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(w().font), FALSE);
        s.editor = e;
        s.editItem = i;
        s.editSubItem = sub;
        // Selecting from 0 to -1 selects all the text, so typing replaces it.
        SendMessage(e, EM_SETSEL, 0, -1);
        SetFocus(e);
        return e;
    }
    // Keeps an open edit box over its cell when the rows or columns move.
    void placeEditor() const {
        if (!s.editor || !valid(s.editItem)) return;
        const RECT r = s.editSubItem == 0 ? itemRect(s.editItem, LVIR_LABEL) : subItemRect(s.editItem, s.editSubItem, LVIR_BOUNDS);
        MoveWindow(s.editor, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // Asks the parent with LVN_ENDLABELEDIT (no text when cancelled); its
    // nonzero answer stores the text. The edit box goes either way.
    void endEdit(bool commit) {
        if (!s.editor || s.ending) return;
        s.ending = true;
        const HWND e = s.editor;
        const int item = s.editItem, sub = s.editSubItem;
        // While the list is being destroyed the edit ends without asking the parent, storing text
        // or moving the focus.
        const bool silent = w().destroying;
        std::wstring t = find(e) ? find(e)->text : std::wstring();
        const size_t typed = t.size();
        // The buffer holds at least MAX_PATH characters so the parent can write a replacement text
        // into it; only text up to its first null is stored.
        t.resize(std::max<size_t>(typed + 1, MAX_PATH));
        NMLVDISPINFO di{};
        di.item.mask = LVIF_TEXT;
        di.item.iItem = item;
        di.item.iSubItem = sub;
        di.item.pszText = commit ? t.data() : nullptr;
        di.item.cchTextMax = static_cast<int>(t.size());
        const HWND list = h;
        // Whether the box had the focus is taken before the parent is asked, and decides later
        // whether the focus returns to the list.
        const bool hadFocus = GetFocus() == e;
        const LRESULT accepted = silent ? 0 : sendNotify(h, LVN_ENDLABELEDITW, di.hdr);
        // The state is looked up afresh because the parent's answer may have destroyed the list;
        // then there is nothing left to clear.
        auto* state = stateOf<ListViewState>(list);
        if (!state) return;
        // The editor fields are cleared before DestroyWindow, so the box's own WM_KILLFOCUS no
        // longer finds itself the open editor.
        state->editor = nullptr;
        state->editItem = state->editSubItem = -1;
        // The text is stored only when committing, the parent answered nonzero and the row still
        // exists.
        if (commit && accepted && item >= 0 && item < static_cast<int>(state->items.size())) {
            t.resize(std::wcslen(t.c_str()));
            List{list, *state}.setText(item, sub, t);
        }
        DestroyWindow(e);
        state->ending = false;
        if (hadFocus && !silent) SetFocus(list);
    }

    // --- Input ---
    void click(POINT p, bool twice) {
        // An open edit is committed before the click takes effect.
        if (s.editor) endEdit(true);
        if (GetFocus() != h) SetFocus(h);
        LVHITTESTINFO hit{p, 0, -1, 0};
        const int i = hitTest(hit);
        // A click on no row clears every selection.
        if (i >= 0) choose(i);
        else
            for (int k = 0; k < count(); ++k)
                if (s.items[k].state & LVIS_SELECTED) setState(k, 0, LVIS_SELECTED);
        // The parent hears of the click even on no row, with item -1.
        NMITEMACTIVATE act{};
        act.iItem = i;
        act.iSubItem = hit.iSubItem;
        act.ptAction = p;
        sendNotify(h, twice ? NM_DBLCLK : NM_CLICK, act.hdr);
        // Any click on a cell of a list with editable labels starts editing that cell.
        if (!twice && i >= 0 && IsWindow(h) && (style() & LVS_EDITLABELS)) beginEdit(i, hit.iSubItem);
    }
    void key(UINT vk) {
        NMLVKEYDOWN kd{};
        kd.wVKey = static_cast<WORD>(vk);
        sendNotify(h, LVN_KEYDOWN, kd.hdr);
        // The parent hears of the key first and may destroy the list; an empty list ignores
        // navigation.
        if (!IsWindow(h) || count() == 0) return;
        // Moves start from the focused row. With none, f is -1, so Up, Down, Home and Page Up land
        // on row 0 and Page Down on the last row of the first page. Example: focus 3 with 8 rows a
        // page, Page Down goes to row 10 if it exists.
        const int f = focused(), page = std::max(perPage(), 1);
        int to = -1;
        switch (vk) {
        case VK_UP: to = std::max(f - 1, 0); break;
        case VK_DOWN: to = std::min(f + 1, count() - 1); break;
        case VK_PRIOR: to = std::max(f - page + 1, 0); break;
        case VK_NEXT: to = std::min(std::max(f, 0) + page - 1, count() - 1); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count() - 1; break;
        case VK_F2:
            // F2 edits column 0 of the focused row.
            if (f >= 0 && (style() & LVS_EDITLABELS)) beginEdit(f, 0);
            return;
        case VK_RETURN: {
            NMHDR nm{};
            sendNotify(h, NM_RETURN, nm);
            return;
        }
        default: return;
        }
        choose(to);
    }
    DWORD setExStyle(DWORD mask, DWORD value) {
        const DWORD old = s.exStyle;
        // A mask of 0 changes every bit: old 0x5 with mask 0 and value 0x2 gives 0x2, while mask
        // 0x1 and value 0 give 0x4.
        s.exStyle = (old & ~(mask ? mask : ~0u)) | (value & (mask ? mask : ~0u));
        // The header's drag-and-drop style follows LVS_EX_HEADERDRAGDROP.
        if (Window* hd = find(s.header))
            hd->style = (s.exStyle & LVS_EX_HEADERDRAGDROP) ? (hd->style | HDS_DRAGDROP) : (hd->style & ~HDS_DRAGDROP);
        InvalidateRect(h, nullptr, TRUE);
        return old;
    }

    // --- Painting, with the parent's custom draw (NM_CUSTOMDRAW) ---
    LRESULT customDraw(NMLVCUSTOMDRAW& cd, DWORD stage, int item = 0, int sub = 0, RECT rc = {}) {
        cd.nmcd.dwDrawStage = stage;
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
        cd.nmcd.rc = rc;
        // Selected and focus states are reported only for item stages.
        cd.nmcd.uItemState = valid(item) && (stage & CDDS_ITEM)
                                 ? ((s.items[item].state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                                       ((s.items[item].state & LVIS_FOCUSED) ? CDIS_FOCUS : 0)
                                 : 0;
        cd.nmcd.lItemlParam = valid(item) ? s.items[item].data : 0;
        cd.iSubItem = sub;
        // The colours are reset to the system's at each stage.
        cd.clrText = GetSysColor(COLOR_WINDOWTEXT);
        cd.clrTextBk = GetSysColor(COLOR_WINDOW);
        // The parent's CDRF_ answer is returned.
        return sendNotify(h, NM_CUSTOMDRAW, cd.nmcd.hdr);
    }
    RECT cellRect(int i, int column) const { return column == 0 ? itemRect(i, LVIR_LABEL) : subItemRect(i, column, LVIR_BOUNDS); }
    void drawCell(HDC dc, int i, int column) const {
        RECT r = cellRect(i, column);
        // Only selected rows get a fill, in the highlight colour, with highlight text.
        if (s.items[i].state & LVIS_SELECTED) {
            HBRUSH selected = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &r, selected);
            DeleteObject(selected);
        }
        SetTextColor(dc, GetSysColor((s.items[i].state & LVIS_SELECTED) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        HDITEM hd{};
        hd.mask = HDI_FORMAT;
        SendMessage(s.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hd));
        // The cell's alignment comes from its header column's format.
        const UINT align = (hd.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : (hd.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
        r.left += 2;
        r.right -= 2;
        const std::wstring t = text(i, column);
        // Text is drawn on one line, centred vertically, ended with an ellipsis when too long,
        // with & shown as it is.
        DrawText(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
    }
    // The rows shown, cell by cell in display order; the parent may draw any
    // stage itself (CDRF_ answers), as the native list lets it.
    void paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.hdc = dc;
        // CDRF_SKIPDEFAULT at the prepaint stage skips every row; item and sub-item stages are
        // sent only when the parent asked for them.
        const LRESULT whole = customDraw(cd, CDDS_PREPAINT, 0, 0, client());
        // The rows drawn include one partly shown below the last whole row: top 5 with 8 rows a
        // page draws rows 5 to 13, fewer at the list's end.
        const int last = std::min(count(), s.top + perPage() + 1);
        for (int i = s.top; i < last && !(whole & CDRF_SKIPDEFAULT); ++i) {
            const LRESULT item = (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(cd, CDDS_ITEMPREPAINT, i, 0, itemRect(i, LVIR_BOUNDS)) : 0;
            if (item & CDRF_SKIPDEFAULT) continue;
            // Cells go in display order; a cell the parent skipped still gets its postpaint stage
            // when asked for.
            for (int column : order()) {
                const RECT r = cellRect(i, column);
                const LRESULT sub = (item & CDRF_NOTIFYSUBITEMDRAW) ? customDraw(cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM, i, column, r) : 0;
                if (!(sub & CDRF_SKIPDEFAULT)) drawCell(dc, i, column);
                if (sub & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, i, column, r);
            }
            if (item & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_ITEMPOSTPAINT, i, 0, itemRect(i, LVIR_BOUNDS));
        }
        if (whole & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_POSTPAINT, 0, 0, client());
        EndPaint(h, &ps);
    }

    // Where the dialog driver clicks for a cell: the row's index and the column.
    bool cellPoint(CellPoint& cell, int column) {
        // The row comes as a string of decimal digits only, so "12" means row 12 while "-1" or an
        // empty string fails; the column must be known to the header.
        if (!cell.row || !validColumn(column)) return false;
        const std::wstring row = cell.row;
        if (row.empty() || !std::all_of(row.begin(), row.end(), [](wchar_t c) { return std::iswdigit(c); })) return false;
        const int i = static_cast<int>(std::wcstol(row.c_str(), nullptr, 10));
        // The row and column are scrolled fully into view first, so the point lands on the visible
        // cell.
        if (!ensureVisible(i, false)) return false;
        showColumn(column);
        const RECT r = column == 0 ? itemRect(i, LVIR_LABEL) : subItemRect(i, column, LVIR_BOUNDS);
        cell.point = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return true;
    }
};

LRESULT cellEditProc(HWND e, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND list = GetParent(e);
    auto* s = stateOf<ListViewState>(list);
    // Messages are treated as the list's edit box only while the list names this window as its
    // editor.
    const bool mine = s && s->editor == e;
    switch (message) {
    case WM_GETDLGCODE:
        // All keys, Enter and Esc among them, come to the box.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        // Enter stores the text, Esc discards it.
        if (mine && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            List{list, *s}.endEdit(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        // Their characters are dropped so the edit box does not take them as input.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
        break;
    case WM_KILLFOCUS:
        // The edit box handles the focus loss first, then the edit is committed.
        editProc(e, message, wParam, lParam);
        if (mine) List{list, *s}.endEdit(true);
        return 0;
    default:
        break;
    }
    return editProc(e, message, wParam, lParam);
}

// Reads an lParam as a pointer to a message's structure.
template <class T>
T* arg(LPARAM l) {
    return reinterpret_cast<T*>(l);
}

}  // namespace

LRESULT listViewProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    // The header is created with the list and laid out at once for its style.
    if (message == WM_NCCREATE) {
        auto state = std::make_unique<ListViewState>();
        ListViewState* s = state.get();
        find(h)->state = std::move(state);
        s->header = CreateWindowEx(0, WC_HEADER, L"", WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS, 0, 0, 0, 0, h,
                                   nullptr, nullptr, nullptr);
        List{h, *s}.layoutHeader();
        return TRUE;
    }
    auto* s = stateOf<ListViewState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    List list{h, *s};
    // wParam goes through INT_PTR so -1 stays -1.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LVM_GETITEMCOUNT:
        return list.count();
    case LVM_INSERTITEMW:
        return lParam ? list.insert(*arg<LVITEM>(lParam)) : -1;
    case LVM_DELETEITEM:
        return list.remove(index);
    case LVM_DELETEALLITEMS:
        list.removeAll();
        return TRUE;
    case LVM_GETITEMW: {
        auto* item = arg<LVITEM>(lParam);
        if (!item || !list.valid(item->iItem)) return FALSE;
        const ListItem& it = s->items[item->iItem];
        // Text is read from the sub-item the caller names; the state is masked by its stateMask.
        if (item->mask & LVIF_TEXT) copyToBuffer(list.text(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
        if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
        if (item->mask & LVIF_PARAM) item->lParam = it.data;
        if (item->mask & LVIF_IMAGE) item->iImage = it.image;
        return TRUE;
    }
    case LVM_SETITEMW: {
        const auto* item = arg<LVITEM>(lParam);
        if (!item || !list.valid(item->iItem) || !list.validColumn(item->iSubItem)) return FALSE;
        if (item->mask & LVIF_TEXT) list.setText(item->iItem, item->iSubItem, item->pszText ? item->pszText : L"");
        if (item->mask & LVIF_PARAM) s->items[item->iItem].data = item->lParam;
        if (item->mask & LVIF_IMAGE) s->items[item->iItem].image = item->iImage;
        // State goes last and through setState, so the parent is notified and can refuse; its
        // answer becomes the result.
        if (item->mask & LVIF_STATE) return list.setState(item->iItem, item->state, item->stateMask);
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = arg<LVITEM>(lParam);
        if (!item || !list.valid(index)) return 0;
        return copyToBuffer(list.text(index, item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMTEXTW: {
        const auto* item = arg<LVITEM>(lParam);
        if (!item || !list.valid(index) || !list.validColumn(item->iSubItem)) return FALSE;
        list.setText(index, item->iSubItem, item->pszText ? item->pszText : L"");
        return TRUE;
    }
    case LVM_SETITEMSTATE: {
        const auto* item = arg<LVITEM>(lParam);
        return item ? list.setState(index, item->state, item->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE:
        // lParam is the mask of state bits asked for.
        return list.valid(index) ? s->items[index].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETNEXTITEM: {
        const UINT flags = LOWORD(lParam);
        // LVNI_ABOVE and LVNI_BELOW give the neighbouring row; otherwise the search starts after
        // index, at 0 for -1, and returns the first row holding every asked-for bit, so with no
        // bits the next row.
        if (flags & LVNI_ABOVE) return list.valid(index - 1) ? index - 1 : -1;
        if (flags & LVNI_BELOW) return list.valid(index + 1) ? index + 1 : -1;
        const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED);
        for (int i = std::max(index + 1, 0); i < list.count(); ++i)
            if ((s->items[i].state & wanted) == wanted) return i;
        return -1;
    }
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(s->items.begin(), s->items.end(), [](const ListItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
        return s->mark;
    case LVM_SETSELECTIONMARK:
        // The previous mark is returned.
        return std::exchange(s->mark, static_cast<int>(lParam));
    case LVM_SORTITEMS:
        // wParam carries the caller's context and lParam the comparison function.
        list.sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
        return TRUE;

    case LVM_INSERTCOLUMNW: {
        const auto* col = arg<LVCOLUMN>(lParam);
        if (!col) return -1;
        HDITEM hd{};
        hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT;
        // Only the justification bits of the format are kept, marked as text; a missing width
        // makes the column 0 wide.
        hd.fmt = ((col->mask & LVCF_FMT) ? col->fmt & LVCFMT_JUSTIFYMASK : LVCFMT_LEFT) | HDF_STRING;
        hd.cxy = (col->mask & LVCF_WIDTH) ? col->cx : 0;
        hd.pszText = (col->mask & LVCF_TEXT) ? col->pszText : nullptr;
        if (col->mask & LVCF_ORDER) {
            hd.mask |= HDI_ORDER;
            hd.iOrder = col->iOrder;
        }
        const int at = static_cast<int>(SendMessage(s->header, HDM_INSERTITEMW, wParam, reinterpret_cast<LPARAM>(&hd)));
        // The header's answer is the column's actual index; only items that already have a cell at
        // or after it get an empty cell inserted there, so later cells stay with their columns.
        if (at < 0) return -1;
        for (ListItem& it : s->items)
            if (static_cast<int>(it.texts.size()) > at) it.texts.insert(it.texts.begin() + at, std::wstring());
        InvalidateRect(h, nullptr, TRUE);
        return at;
    }
    case LVM_DELETECOLUMN: {
        if (!SendMessage(s->header, HDM_DELETEITEM, wParam, 0)) return FALSE;
        for (ListItem& it : s->items)
            if (static_cast<int>(it.texts.size()) > index) it.texts.erase(it.texts.begin() + index);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETCOLUMNW:
    case LVM_SETCOLUMNW: {
        auto* col = arg<LVCOLUMN>(lParam);
        if (!col || !list.validColumn(index)) return FALSE;
        wchar_t buffer[MAX_PATH] = {};
        HDITEM hd{};
        hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT | HDI_ORDER;
        hd.pszText = buffer;
        hd.cchTextMax = MAX_PATH;
        // The header item is read first, so setting the format keeps its bits other than the
        // justification.
        SendMessage(s->header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hd));
        if (message == LVM_GETCOLUMNW) {
            if (col->mask & LVCF_FMT) col->fmt = hd.fmt & LVCFMT_JUSTIFYMASK;
            if (col->mask & LVCF_WIDTH) col->cx = hd.cxy;
            if (col->mask & LVCF_TEXT) copyToBuffer(buffer, col->pszText, col->cchTextMax);
            if (col->mask & LVCF_SUBITEM) col->iSubItem = index;
            if (col->mask & LVCF_ORDER) col->iOrder = hd.iOrder;
            return TRUE;
        }
        // Only the fields the caller names are written to the header.
        hd.mask = 0;
        if (col->mask & LVCF_FMT) {
            hd.mask |= HDI_FORMAT;
            hd.fmt = (hd.fmt & ~LVCFMT_JUSTIFYMASK) | (col->fmt & LVCFMT_JUSTIFYMASK);
        }
        if (col->mask & LVCF_WIDTH) {
            hd.mask |= HDI_WIDTH;
            hd.cxy = col->cx;
        }
        if (col->mask & LVCF_TEXT) {
            hd.mask |= HDI_TEXT;
            hd.pszText = col->pszText;
        }
        if (col->mask & LVCF_ORDER) {
            hd.mask |= HDI_ORDER;
            hd.iOrder = col->iOrder;
        }
        return SendMessage(s->header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&hd));
    }
    case LVM_GETCOLUMNWIDTH:
        return list.validColumn(index) ? list.width(index) : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (!list.validColumn(index)) return FALSE;
        HDITEM hd{};
        hd.mask = HDI_WIDTH;
        // The low word is read as signed, so -1 arrives as -1, not 65535.
        hd.cxy = static_cast<int>(static_cast<SHORT>(LOWORD(lParam)));
        return SendMessage(s->header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&hd));
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(s->header);
    case LVM_GETCOLUMNORDERARRAY:
        return SendMessage(s->header, HDM_GETORDERARRAY, wParam, lParam);
    case LVM_SETCOLUMNORDERARRAY: {
        const LRESULT done = SendMessage(s->header, HDM_SETORDERARRAY, wParam, lParam);
        InvalidateRect(h, nullptr, TRUE);
        return done;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return list.setExStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return s->exStyle;

    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
        auto* r = arg<RECT>(lParam);
        if (!r || !list.valid(index)) return FALSE;
        // On entry the RECT carries the request: left holds the LVIR_ code and, for a sub-item,
        // top holds the column.
        if (message == LVM_GETITEMRECT) {
            *r = list.itemRect(index, r->left);
            return TRUE;
        }
        if (!list.validColumn(r->top)) return FALSE;
        *r = list.subItemRect(index, r->top, r->left);
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        // Both hit tests share one body, so a plain hit test also fills iSubItem.
        auto* hit = arg<LVHITTESTINFO>(lParam);
        return hit ? list.hitTest(*hit) : -1;
    }
    case LVM_ENSUREVISIBLE:
        // A nonzero lParam accepts a partly shown row.
        return list.ensureVisible(index, lParam != 0);
    case LVM_SCROLL:
        // wParam and lParam are the pixel distances dx and dy.
        list.scrollBy(index, static_cast<int>(lParam));
        return TRUE;
    case LVM_GETTOPINDEX:
        return s->top;
    case LVM_GETCOUNTPERPAGE:
        return list.perPage();
    case LVM_REDRAWITEMS:
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case LVM_SETIMAGELIST:
        // Only slots 0 to 2 exist; setting returns the previous list.
        if (index < 0 || index > 2) return 0;
        return reinterpret_cast<LRESULT>(std::exchange(s->images[index], reinterpret_cast<HIMAGELIST>(lParam)));
    case LVM_GETIMAGELIST:
        return index >= 0 && index <= 2 ? reinterpret_cast<LRESULT>(s->images[index]) : 0;
    case LVM_EDITLABELW:
        // A negative index cancels an open edit without storing its text.
        if (index < 0) {
            list.endEdit(false);
            return 0;
        }
        SetFocus(h);
        // The list takes the focus before the edit box is made; only column 0 is edited this way,
        // and the box's handle or null is returned.
        return reinterpret_cast<LRESULT>(list.beginEdit(index, 0));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(s->editor);
    case kCellPointMessage:
        // wParam names the column; a null CellPoint answers 0.
        return lParam && list.cellPoint(*arg<CellPoint>(lParam), index);

    case WM_NOTIFY: {
        const auto* nm = arg<NMHDR>(lParam);
        // Only notices from the list's own header are handled; others answer 0.
        if (!nm || nm->hwndFrom != s->header) return 0;
        // A click on a header item becomes LVN_COLUMNCLICK carrying the column as its sub-item,
        // unless LVS_NOSORTHEADER is set.
        if (nm->code == HDN_ITEMCLICKW && !(list.style() & LVS_NOSORTHEADER)) {
            list.notifyItem(LVN_COLUMNCLICK, -1, arg<NMHEADER>(lParam)->iItem);
        } else if (nm->code == HDN_ITEMCHANGEDW) {
            InvalidateRect(h, nullptr, TRUE);
            list.placeEditor();
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        list.click(pointOf(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_RBUTTONDOWN: {
        // A right click takes the focus but leaves the selection alone; only NM_RCLICK tells the
        // parent where it landed.
        if (GetFocus() != h) SetFocus(h);
        LVHITTESTINFO hit{pointOf(lParam), 0, -1, 0};
        NMITEMACTIVATE act{};
        act.iItem = list.hitTest(hit);
        act.iSubItem = hit.iSubItem;
        act.ptAction = hit.pt;
        sendNotify(h, NM_RCLICK, act.hdr);
        return 0;
    }
    case WM_KEYDOWN:
        list.key(static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The thumb position comes from the high word, read as signed.
        list.scrollRequest(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)), message == WM_VSCROLL);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        NMHDR nm{};
        sendNotify(h, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, nm);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case WM_SETFONT:
        DefWindowProc(h, message, wParam, lParam);
        // The header gets the same font and the layout is redone; the row height follows the font
        // too.
        SendMessage(s->header, WM_SETFONT, wParam, lParam);
        list.layoutHeader();
        return 0;
    case WM_SIZE:
        list.layoutHeader();
        // A new size changes the rows per page, so the top is clamped again.
        list.setTop(s->top);
        return 0;
    case WM_PAINT:
        list.paint();
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
