// The tooltip control: a list of tools (a window, or a rectangle of one) with
// their tips. Relayed mouse moves decide which tip would show.

#include <algorithm>

#include "UiHost.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

struct Tool {
    UINT flags;
    HWND hwnd;
    UINT_PTR id;
    RECT rect;
    std::wstring text;
};

// active is switched by TTM_ACTIVATE; maxWidth is only stored and returned.
struct ToolTipState : ControlState {
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    int over = -1;  // the tool under the mouse at the last relayed mouse move
};

// A tool is identified by its window and id together; only the first match is found.
std::vector<Tool>::iterator findTool(ToolTipState& s, const TOOLINFO* info) {
    return std::find_if(s.tools.begin(), s.tools.end(),
                        [&](const Tool& t) { return t.hwnd == info->hwnd && t.id == info->uId; });
}

// Callback markers and resource ids are stored as empty tip text.
std::wstring tipText(LPCTSTR text) {
    if (!text || text == LPSTR_TEXTCALLBACK || IS_INTRESOURCE(text)) return {};
    return text;
}

bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A TTF_IDISHWND tool matches when the message's window is the one named by its id. Any other tool
// matches when the message is for its window and the point lies in its rectangle. The first match
// in order of addition wins, and the point is read as signed 16-bit coordinates.
int toolUnder(const ToolTipState& s, const MSG& m) {
    for (size_t i = 0; i < s.tools.size(); ++i) {
        const Tool& t = s.tools[i];
        if (t.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.id) == m.hwnd) return static_cast<int>(i);
        } else if (t.hwnd == m.hwnd) {
            POINT p{static_cast<SHORT>(LOWORD(m.lParam)), static_cast<SHORT>(HIWORD(m.lParam))};
            if (contains(t.rect, p)) return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

LRESULT toolTipProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<ToolTipState>();
        return TRUE;
    }
    auto* s = stateOf<ToolTipState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    auto* info = reinterpret_cast<TOOLINFO*>(lParam);
    switch (message) {
    case TTM_ADDTOOL:
        if (!info) return FALSE;
        s->tools.push_back(Tool{info->uFlags, info->hwnd, info->uId, info->rect, tipText(info->lpszText)});
        return TRUE;
    case TTM_DELTOOL:
        if (info) {
            auto it = findTool(*s, info);
            if (it != s->tools.end()) {
                s->tools.erase(it);
                // Removing a tool shifts the indices after it, so the remembered tool is
                // forgotten.
                s->over = -1;
            }
        }
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(s->tools.size());
    case TTM_ACTIVATE:
        s->active = wParam != 0;
        return 0;
    case TTM_SETMAXTIPWIDTH:
        // Returns the previous maximum width.
        return std::exchange(s->maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
        return s->maxWidth;
    case TTM_UPDATE:
        return 0;
    case TTM_RELAYEVENT: {
        auto* m = reinterpret_cast<const MSG*>(lParam);
        // Only mouse moves change the remembered tool; other relayed messages leave it as it is.
        if (m && m->message == WM_MOUSEMOVE) s->over = toolUnder(*s, *m);
        return 0;
    }
    case TTM_NEWTOOLRECT:
    case TTM_UPDATETIPTEXT:
    case TTM_GETTOOLINFO:
    case TTM_GETTEXT: {
        if (!info) return FALSE;
        auto it = findTool(*s, info);
        if (it == s->tools.end()) return FALSE;
        if (message == TTM_NEWTOOLRECT) it->rect = info->rect;
        else if (message == TTM_UPDATETIPTEXT) it->text = tipText(info->lpszText);
        else if (message == TTM_GETTEXT) copyToBuffer(it->text, info->lpszText, wParam ? static_cast<int>(wParam) : 80);
        else {
            // TTM_GETTOOLINFO fills in only the flags and the rectangle.
            info->uFlags = it->flags;
            info->rect = it->rect;
        }
        return TRUE;
    }
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win

namespace cadhost {

// Empty when the control is inactive or no tool was under the mouse; the bounds check guards
// against a stale index.
std::wstring shownToolTip(HWND toolTip) {
    auto* s = win::stateOf<win::ToolTipState>(toolTip);
    if (!s || !s->active || s->over < 0 || s->over >= static_cast<int>(s->tools.size())) return {};
    return s->tools[s->over].text;
}

}  // namespace cadhost
