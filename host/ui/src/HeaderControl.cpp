// The column header: items (width, text, format, value, bitmap, image) shown
// left to right in their display order, hit tests on items and dividers, and
// the click on an item reported to the parent.

#include <algorithm>
#include <numeric>

#include "CommCtrl.h"
#include "TextEncoding.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// An item starts left-aligned with a string format, zero width and no text. Only the fields named
// in an HDITEM mask change these defaults.
struct HeaderItem {
    int width = 0;
    std::wstring text;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM value = 0;
    HBITMAP bitmap = nullptr;
    int image = 0;
};

// items is indexed by item index. order lists item indexes by display position. insert, remove,
// set and setOrder keep order as a permutation of 0 to count - 1. hotDivider, pressed and tracking
// use -1 for none.
struct HeaderState : ControlState {
    std::vector<HeaderItem> items;
    std::vector<int> order;  // item indexes in display order
    HIMAGELIST images = nullptr;
    int hotDivider = -1;
    int pressed = -1;  // the item whose body the left button went down on
    // Divider tracking: the item being sized, where the mouse and its width started.
    int tracking = -1;
    int trackFromX = 0, trackFromWidth = 0;
};

// Half the width of the zone around a divider where the mouse grabs it.
constexpr int kDividerGrip = 3;

// A per-message view over one header's state. It is rebuilt in headerProc for every message.
struct Header {
    HWND h;
    HeaderState& s;

    int count() const { return static_cast<int>(s.items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    // The header's height is the bottom of its client rectangle, so items always span the full
    // client height.
    int height() const {
        RECT r;
        GetClientRect(h, &r);
        return r.bottom;
    }
    // Left edge of the item at a display position (the total width at count()).
    int leftAt(int position) const {
        // Sums widths in display order. For example, display widths 50, 30 and 20 give leftAt(2) =
        // 80 and leftAt(3) = 100.
        int x = 0;
        for (int p = 0; p < position && p < count(); ++p) x += s.items[s.order[p]].width;
        return x;
    }
    // Returns -1 when the item is not in the display order.
    int positionOf(int item) const {
        auto at = std::find(s.order.begin(), s.order.end(), item);
        return at == s.order.end() ? -1 : static_cast<int>(at - s.order.begin());
    }
    RECT itemRect(int item) const {
        int left = leftAt(positionOf(item));
        return {left, 0, left + s.items[item].width, height()};
    }

    // Existing item indexes at or above the new index shift up by one. The new item goes at the
    // iOrder position when one is given, otherwise at the position equal to its index. For
    // example, order [1, 0] with an insert at 1 becomes [2, 0], then [2, 1, 0]. The new item's
    // index is returned.
    LRESULT insert(int at, HeaderItem item, const HDITEM& info) {
        at = std::clamp(at, 0, count());
        for (int& i : s.order)
            if (i >= at) ++i;
        // count() is still the old count here, so an iOrder equal to it appends the item at the
        // last display position.
        int position = (info.mask & HDI_ORDER) ? std::clamp(info.iOrder, 0, count()) : std::min(at, count());
        s.items.insert(s.items.begin() + at, std::move(item));
        s.order.insert(s.order.begin() + position, at);
        changed();
        return at;
    }
    // The item leaves both lists. Indexes above it shift down, keeping order a permutation. A
    // press on it is forgotten.
    LRESULT remove(int item) {
        if (!valid(item)) return FALSE;
        s.items.erase(s.items.begin() + item);
        std::erase(s.order, item);
        for (int& i : s.order)
            if (i > item) --i;
        if (s.pressed == item) s.pressed = -1;
        changed();
        return TRUE;
    }
    // Fills only the fields named in the mask. Text is copied into the caller's buffer of
    // cchTextMax characters.
    void get(int item, HDITEM& info) const {
        const HeaderItem& it = s.items[item];
        if (info.mask & HDI_WIDTH) info.cxy = it.width;
        if (info.mask & HDI_TEXT) copyToBuffer(it.text, info.pszText, info.cchTextMax);
        if (info.mask & HDI_FORMAT) info.fmt = it.format;
        if (info.mask & HDI_LPARAM) info.lParam = it.value;
        if (info.mask & HDI_BITMAP) info.hbm = it.bitmap;
        if (info.mask & HDI_IMAGE) info.iImage = it.image;
        if (info.mask & HDI_ORDER) info.iOrder = positionOf(item);
    }
    void set(int item, const HDITEM& info) {
        HeaderItem& it = s.items[item];
        // Negative widths become 0.
        if (info.mask & HDI_WIDTH) it.width = std::max(info.cxy, 0);
        if (info.mask & HDI_TEXT) it.text = textOf(info.pszText);
        if (info.mask & HDI_FORMAT) it.format = info.fmt;
        if (info.mask & HDI_LPARAM) it.value = info.lParam;
        if (info.mask & HDI_BITMAP) it.bitmap = info.hbm;
        if (info.mask & HDI_IMAGE) it.image = info.iImage;
        // Reordering removes the item and then reinserts it. At that point only count() - 1 other
        // positions exist, so iOrder is clamped to that range.
        if (info.mask & HDI_ORDER) {
            std::erase(s.order, item);
            s.order.insert(s.order.begin() + std::clamp(info.iOrder, 0, count() - 1), item);
        }
        changed(item);
    }
    static std::wstring textOf(LPCWSTR text) { return text ? text : L""; }

    // The array must have exactly count() entries and form a permutation. Sorting it must give 0,
    // 1, 2 and so on, which rejects both duplicates and values out of range. For example, [2, 0,
    // 1] is accepted, but [0, 0, 2] is refused and the order is left unchanged.
    bool setOrder(int n, const int* order) {
        if (n != count() || !order) return false;
        std::vector<int> wanted(order, order + n), sorted = wanted;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i)
            if (sorted[i] != i) return false;
        s.order = std::move(wanted);
        changed();
        return true;
    }

    // Points outside the client area get direction flags and no item. To the right starts only
    // past the last divider's grip, so the grip just right of the last item still counts as a
    // divider.
    int hitTest(HDHITTESTINFO& hit) const {
        const POINT p = hit.pt;
        const int total = leftAt(count());
        hit.iItem = -1;
        hit.flags = 0;
        if (p.y < 0) hit.flags |= HHT_ABOVE;
        if (p.y >= height()) hit.flags |= HHT_BELOW;
        if (p.x < 0) hit.flags |= HHT_TOLEFT;
        if (p.x >= total + kDividerGrip) hit.flags |= HHT_TORIGHT;
        if (hit.flags) return -1;
        // Dividers take precedence over the bodies they border; from the right,
        // so that a column shrunk to nothing can be pulled open again.
        for (int position = count() - 1; position >= 0; --position) {
            const int item = s.order[position], right = leftAt(position + 1);
            if (p.x >= right - kDividerGrip && p.x <= right + kDividerGrip) {
                // When the item after this divider has no width, a point right of the divider
                // opens that item (HHT_ONDIVOPEN) instead of sizing this one.
                const bool collapsedNext = position + 1 < count() && s.items[s.order[position + 1]].width == 0;
                if (collapsedNext && p.x > right) {
                    hit.iItem = s.order[position + 1];
                    hit.flags = HHT_ONDIVOPEN;
                } else {
                    hit.iItem = item;
                    hit.flags = HHT_ONDIVIDER;
                }
                return hit.iItem;
            }
        }
        // Item bodies include their left edge and exclude their right edge.
        for (int position = 0; position < count(); ++position) {
            if (p.x >= leftAt(position) && p.x < leftAt(position + 1)) {
                hit.iItem = s.order[position];
                hit.flags = HHT_ONHEADER;
                return hit.iItem;
            }
        }
        // Reached, for example, inside a header with no items.
        hit.flags = HHT_NOWHERE;
        return -1;
    }

    // Sends the header notification to the parent and returns the parent's answer.
    LRESULT notify(UINT code, int item, int button = 0, HDITEM* info = nullptr) {
        NMHEADER nm{{}, item, button, info};
        return sendNotify(h, code, nm.hdr);
    }
    LRESULT notifyWidth(UINT code, int item, int width) {
        HDITEM info{};
        info.mask = HDI_WIDTH;
        info.cxy = width;
        return notify(code, item, 0, &info);
    }
    // Goes through set so that a width change from tracking also repaints and sends
    // HDN_ITEMCHANGEDW.
    void setWidth(int item, int width) {
        HDITEM info{};
        info.mask = HDI_WIDTH;
        info.cxy = width;
        set(item, info);
    }

    // The native divider tracking: HDN_BEGINTRACK (a nonzero answer refuses),
    // HDN_TRACK for each move (a nonzero answer keeps the width), HDN_ENDTRACK.
    void beginTrack(int item, POINT p) {
        // The item is checked after the parent has answered, so an item removed while the
        // notification was handled is not tracked.
        if (notifyWidth(HDN_BEGINTRACKW, item, s.items[item].width) || !valid(item)) return;
        s.tracking = item;
        s.trackFromX = p.x;
        s.trackFromWidth = s.items[item].width;
        SetCapture(h);
    }
    void track(POINT p) {
        // The new width is the starting width plus the mouse travel, floored at 0. Starting at 80
        // with the mouse first at 100, x = 70 gives 50 and x = 10 gives 0.
        const int item = s.tracking, width = std::max(0, s.trackFromWidth + p.x - s.trackFromX);
        // The item and the tracking are checked again after the parent answers, because the
        // notification may have removed the item or ended the tracking.
        if (!notifyWidth(HDN_TRACKW, item, width) && valid(item) && s.tracking == item) setWidth(item, width);
    }
    void endTrack(bool cancelled) {
        // Tracking is cleared before capture is released. A WM_CAPTURECHANGED that arrives during
        // ReleaseCapture then finds no tracking and does not end it a second time.
        const int item = std::exchange(s.tracking, -1);
        if (GetCapture() == h) ReleaseCapture();
        if (!valid(item)) return;
        // A cancelled drag restores the starting width, and HDN_ENDTRACKW then reports that width.
        if (cancelled) setWidth(item, s.trackFromWidth);
        notifyWidth(HDN_ENDTRACKW, item, s.items[item].width);
    }
    // Every change repaints. Only a change to a single item, with item 0 or above, also sends
    // HDN_ITEMCHANGEDW.
    void changed(int item = -1) {
        InvalidateRect(h, nullptr, TRUE);
        if (item >= 0) notify(HDN_ITEMCHANGEDW, item);
    }

    int hotPosition(POINT screen) const {
        POINT p = screen;
        ScreenToClient(h, &p);
        for (int position = 0; position < count(); ++position) {
            const int left = leftAt(position), right = leftAt(position + 1);
            // A point in an item's right half means the divider after it. For an item from 0 to
            // 100, x = 60 gives position 1 and x = 40 gives position 0. A point past every item
            // gives -1.
            if (p.x >= left && p.x < right) return p.x > (left + right) / 2 ? position + 1 : position;
        }
        return -1;
    }
};

// Takes the masked fields for a new item. The display position is handled by insert from the same
// HDITEM.
HeaderItem itemFrom(const HDITEM& info, std::wstring text) {
    HeaderItem item;
    if (info.mask & HDI_WIDTH) item.width = std::max(info.cxy, 0);
    if (info.mask & HDI_TEXT) item.text = Header::textOf(text.c_str());
    if (info.mask & HDI_FORMAT) item.format = info.fmt;
    if (info.mask & HDI_LPARAM) item.value = info.lParam;
    if (info.mask & HDI_BITMAP) item.bitmap = info.hbm;
    if (info.mask & HDI_IMAGE) item.image = info.iImage;
    return item;
}

}  // namespace

// The natural height of a header: its font's height with room above and below.
int headerHeight(HWND h) {
    Window* w = find(h);
    if (!w || (w->style & HDS_HIDDEN)) return 0;
    // A hidden header takes no height. Otherwise the height is the font height plus 8, so a
    // 12-pixel font gives 20.
    return fontPixelHeight(w->font) + 8;
}

LRESULT headerProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<HeaderState>();
        return TRUE;
    }
    auto* s = stateOf<HeaderState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    Header hd{h, *s};
    // The index is read from wParam as a signed value, so -1 and other negative values stay
    // negative for the range checks.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case HDM_GETITEMCOUNT:
        return hd.count();
    case HDM_INSERTITEMW: {
        const auto* info = reinterpret_cast<const HDITEM*>(lParam);
        if (!info) return -1;
        return hd.insert(index, itemFrom(*info, info->pszText ? info->pszText : L""), *info);
    }
    case HDM_INSERTITEMA: {
        // The 8-bit form differs only in its text.
        const auto* a = reinterpret_cast<const HDITEMA*>(lParam);
        if (!a) return -1;
        // The converted item carries no text pointer, because the 8-bit text is decoded from GBK
        // and passed to itemFrom separately.
        HDITEM info{a->mask, a->cxy, nullptr, a->hbm, a->cchTextMax, a->fmt, a->lParam, a->iImage, a->iOrder};
        return hd.insert(index, itemFrom(info, a->pszText ? gbkToWide(a->pszText) : L""), info);
    }
    case HDM_DELETEITEM:
        return hd.remove(index);
    case HDM_GETITEMW:
    case HDM_SETITEMW: {
        auto* info = reinterpret_cast<HDITEM*>(lParam);
        if (!info || !hd.valid(index)) return FALSE;
        if (message == HDM_GETITEMW) hd.get(index, *info);
        else hd.set(index, *info);
        return TRUE;
    }
    case HDM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || !hd.valid(index)) return FALSE;
        *r = hd.itemRect(index);
        return TRUE;
    }
    case HDM_ORDERTOINDEX:
        // A display position out of range is returned unchanged.
        return index >= 0 && index < hd.count() ? s->order[index] : index;
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        // The caller's array size must equal the item count, or nothing is copied.
        if (!out || index != hd.count()) return FALSE;
        std::copy(s->order.begin(), s->order.end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY:
        return hd.setOrder(index, reinterpret_cast<const int*>(lParam));
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos) return FALSE;
        RECT& room = *layout->prc;
        const int height = headerHeight(h);
        *layout->pwpos = WINDOWPOS{h, nullptr, room.left, room.top, room.right - room.left, height, 0};
        room.top += height;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* hit = reinterpret_cast<HDHITTESTINFO*>(lParam);
        return hit ? hd.hitTest(*hit) : -1;
    }
    case HDM_SETIMAGELIST:
        return reinterpret_cast<LRESULT>(std::exchange(s->images, reinterpret_cast<HIMAGELIST>(lParam)));
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(s->images);
    case HDM_SETHOTDIVIDER: {
        // A screen point (wParam true) or a display position.
        POINT screen{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        s->hotDivider = wParam ? hd.hotPosition(screen) : static_cast<int>(lParam);
        InvalidateRect(h, nullptr, TRUE);
        return s->hotDivider;
    }
    case WM_LBUTTONDOWN: {
        HDHITTESTINFO hit{pointOf(lParam), 0, -1};
        const int item = hd.hitTest(hit);
        // A press on a divider starts width tracking. A press on a body only records the item
        // until the button comes up.
        if (item >= 0 && (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
            hd.beginTrack(item, hit.pt);
            return 0;
        }
        // A pressed item holds the mouse until the button comes up.
        s->pressed = item >= 0 && (hit.flags & HHT_ONHEADER) ? item : -1;
        if (s->pressed >= 0) {
            SetCapture(h);
            InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking >= 0) hd.track(pointOf(lParam));
        return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        // When capture is lost, tracking is cancelled with the starting width restored, and a
        // pressed item is dropped without a click.
        if (s->tracking >= 0) hd.endTrack(true);
        s->pressed = -1;
        return 0;
    case WM_SETCURSOR: {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(h, &p);
        HDHITTESTINFO hit{p, 0, -1};
        // The sizing cursor shows during tracking and over any divider grip, but only over the
        // client area.
        if (LOWORD(lParam) == HTCLIENT && (s->tracking >= 0 || (hd.hitTest(hit) >= 0 && (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))))) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return DefWindowProc(h, message, wParam, lParam);
    }
    case WM_LBUTTONUP: {
        if (s->tracking >= 0) {
            // The release point is applied as the final width before tracking ends.
            hd.track(pointOf(lParam));
            hd.endTrack(false);
            return 0;
        }
        const int pressed = std::exchange(s->pressed, -1);
        if (pressed >= 0 && GetCapture() == h) ReleaseCapture();
        HDHITTESTINFO hit{pointOf(lParam), 0, -1};
        // A click is reported only when the button comes up over the body of the same item it went
        // down on, and only for headers with HDS_BUTTONS.
        if (pressed >= 0 && hd.hitTest(hit) == pressed && (hit.flags & HHT_ONHEADER) &&
            (find(h)->style & HDS_BUTTONS)) {
            InvalidateRect(h, nullptr, TRUE);
            hd.notify(HDN_ITEMCLICKW, pressed);
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        HDHITTESTINFO hit{pointOf(lParam), 0, -1};
        // A double click on a divider is reported for the item the hit test names, which for
        // HHT_ONDIVOPEN is the collapsed item.
        if (hd.hitTest(hit) >= 0 && (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)))
            hd.notify(HDN_DIVIDERDBLCLICKW, hit.iItem);
        return 0;
    }
    // The header draws nothing itself, and painting is answered without DefWindowProc.
    case WM_PAINT:
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
