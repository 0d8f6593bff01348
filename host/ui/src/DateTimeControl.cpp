// The date picker: a date (or none, with DTS_SHOWNONE) shown as its long
// form, and its drop-down month calendar, a pop-up that takes the focus while
// it is down (F4, Alt+Down or a click on the picker's button open it; Enter
// picks its day, Esc closes it).

#include <cwchar>

#include "CommCtrl.h"
#include "OleDateTime.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Per-window data of a picker: its date, whether it holds no date, and the open calendar pop-up,
// if any.
struct PickerState : ControlState {
    SYSTEMTIME time{};
    bool none = false;
    // Non-null only while the drop-down is open; dropDown and closeUp test it so that a second
    // pop-up is not opened and an open one is not closed twice.
    HWND calendar = nullptr;
};

// Data of a calendar pop-up: the picker to report back to and the highlighted day.
struct CalendarState : ControlState {
    HWND picker = nullptr;
    SYSTEMTIME day{};
};

// The long date form ("2024年3月5日"), as the picker shows it.
std::wstring longDate(const SYSTEMTIME& t) {
    // Ample for the at most twelve characters the format can produce.
    wchar_t text[32];
    std::swprintf(text, 32, L"%d年%d月%d日", t.wYear, t.wMonth, t.wDay);
    return text;
}

// Checks only that the year, month and day form a real date; the time fields are ignored.
bool validDate(const SYSTEMTIME& t) { return COleDateTime(t.wYear, t.wMonth, t.wDay, 0, 0, 0).GetStatus() == COleDateTime::valid; }

SYSTEMTIME plusDays(SYSTEMTIME t, int days) {
    COleDateTime d(t);
    // Moves the day by the offset, then carries the excess month by month in either direction.
    // Example: 30 January plus 7 gives day 37; January has 31 days, so the result is 6 February.
    int y = d.GetYear(), m = d.GetMonth(), day = d.GetDay() + days;
    auto length = [](int year, int month) {
        // A month's length is the largest day from 31 down to 28 that forms a valid date, such as
        // 29 for February in a leap year.
        for (int n = 31; n >= 28; --n)
            if (COleDateTime(year, month, n, 0, 0, 0).GetStatus() == COleDateTime::valid) return n;
        return 28;
    };
    while (day < 1) {
        if (--m < 1) m = 12, --y;
        day += length(y, m);
    }
    while (day > length(y, m)) {
        day -= length(y, m);
        if (++m > 12) m = 1, ++y;
    }
    SYSTEMTIME out = t;
    // The result keeps the input's hour, minute and second.
    COleDateTime(y, m, day, t.wHour, t.wMinute, t.wSecond).GetAsSystemTime(out);
    return out;
}

void showTime(HWND picker, PickerState& s) {
    // The window text mirrors the date and is empty when there is none; it is written to the
    // window record directly, because the picker refuses WM_SETTEXT.
    find(picker)->text = s.none ? std::wstring() : longDate(s.time);
    InvalidateRect(picker, nullptr, TRUE);
}

void closeUp(HWND picker, bool pick) {
    auto* s = stateOf<PickerState>(picker);
    if (!s || !s->calendar) return;
    // Cleared first, so that re-entry during the notifications or destruction below finds the
    // pop-up already closed.
    const HWND calendar = std::exchange(s->calendar, nullptr);
    if (auto* c = stateOf<CalendarState>(calendar); c && pick) {
        s->time = c->day;
        s->none = false;
        showTime(picker, *s);
        NMDATETIMECHANGE change{};
        change.st = s->time;
        sendNotify(picker, DTN_DATETIMECHANGE, change.nmhdr);
    }
    // Checked before destroying, since the focus leaves the calendar once it is gone.
    const bool hadFocus = GetFocus() == calendar;
    DestroyWindow(calendar);
    // A notification handler may have destroyed the picker, in which case nothing more is sent.
    if (!IsWindow(picker)) return;
    NMHDR nm{};
    sendNotify(picker, DTN_CLOSEUP, nm);
    if (hadFocus && IsWindow(picker)) SetFocus(picker);
}

void dropDown(HWND picker) {
    auto* s = stateOf<PickerState>(picker);
    if (!s || s->calendar) return;
    RECT r;
    GetWindowRect(picker, &r);
    constexpr int width = 180, height = 150;
    // With DTS_RIGHTALIGN the pop-up's right edge lines up with the picker's; otherwise the left
    // edges line up. Either way it opens just below the picker.
    const int x = (find(picker)->style & DTS_RIGHTALIGN) ? r.right - width : r.left;
    NMHDR nm{};
    sendNotify(picker, DTN_DROPDOWN, nm);
    // The DTN_DROPDOWN handler may destroy the picker, so its state is looked up again.
    if (!(s = stateOf<PickerState>(picker))) return;
    s->calendar = CreateWindowEx(WS_EX_TOOLWINDOW, MONTHCAL_CLASS, L"", WS_POPUP | WS_BORDER | WS_VISIBLE, x, r.bottom,
                                 width, height, picker, nullptr, nullptr, nullptr);
    if (auto* c = stateOf<CalendarState>(s->calendar)) {
        c->picker = picker;
        c->day = s->time;
        // The focus moves to the pop-up so that its arrow, Enter and Esc handling takes over.
        SetFocus(s->calendar);
    }
}

}  // namespace

LRESULT dateTimePickerProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto s = std::make_unique<PickerState>();
        GetLocalTime(&s->time);
        // Starts at today's date with the time cleared.
        s->time.wHour = s->time.wMinute = s->time.wSecond = s->time.wMilliseconds = 0;
        find(h)->state = std::move(s);
        showTime(h, *stateOf<PickerState>(h));
        return TRUE;
    }
    auto* s = stateOf<PickerState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case DTM_GETSYSTEMTIME: {
        auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!out) return static_cast<LRESULT>(GDT_ERROR);
        // With no date, out is left untouched.
        if (s->none) return GDT_NONE;
        *out = s->time;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam == GDT_NONE) {
            // Only a DTS_SHOWNONE picker can hold no date, and the stored time is kept for when a
            // date returns.
            if (!(find(h)->style & DTS_SHOWNONE)) return FALSE;
            s->none = true;
        } else if (!in || !validDate(*in)) {
            return FALSE;
        } else {
            s->time = *in;
            s->none = false;
        }
        showTime(h, *s);
        return TRUE;
    }
    case DTM_GETMONTHCAL:
        return reinterpret_cast<LRESULT>(s->calendar);
    case DTM_CLOSEMONTHCAL:
        closeUp(h, false);
        return 0;
    case WM_SETTEXT:
        return FALSE;  // the text follows the date
    case WM_KEYDOWN:
        // GetKeyState is negative while Alt is held down, so Down alone does not open the
        // calendar.
        if (wParam == VK_F4 || (wParam == VK_DOWN && GetKeyState(VK_MENU) < 0)) dropDown(h);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != h) SetFocus(h);
        RECT client;
        GetClientRect(h, &client);
        // The drop-down button is a square at the right end.
        if (pointOf(lParam).x >= client.right - client.bottom) dropDown(h);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_DESTROY:
        s->calendar = nullptr;  // an owned pop-up, destroyed with the picker
        return 0;
    case WM_PAINT:
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

LRESULT monthCalendarProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<CalendarState>();
        return TRUE;
    }
    auto* s = stateOf<CalendarState>(h);
    if (!s) return DefWindowProc(h, message, wParam, lParam);
    switch (message) {
    case MCM_GETCURSEL:
        // A null output pointer fails.
        if (!lParam) return FALSE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = s->day;
        return TRUE;
    case MCM_SETCURSEL: {
        const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (!in || !validDate(*in)) return FALSE;
        s->day = *in;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        // Arrows move one day sideways or one week up and down, crossing month and year ends
        // through plusDays.
        case VK_LEFT: s->day = plusDays(s->day, -1); break;
        case VK_RIGHT: s->day = plusDays(s->day, 1); break;
        case VK_UP: s->day = plusDays(s->day, -7); break;
        case VK_DOWN: s->day = plusDays(s->day, 7); break;
        // Enter and Esc return before the repaint, because closeUp destroys this window.
        case VK_RETURN: closeUp(s->picker, true); return 0;
        case VK_ESCAPE: closeUp(s->picker, false); return 0;
        default: return 0;
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != h) SetFocus(h);
        return 0;
    case WM_GETDLGCODE:
        // Asks for every key, so Enter and Esc reach the calendar instead of the dialog.
        return DLGC_WANTALLKEYS;
    case WM_PAINT:
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
