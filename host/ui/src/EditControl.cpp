// The edit control: text with a selection, a length limit, one level of undo,
// the clipboard commands, read-only and multi-line styles.

#include <algorithm>
#include <optional>

#include "UiHost.h"
#include "WindowSystem.h"

namespace cadhost::win {
namespace {

// Positions are indexes into the window text. selStart is the anchor and selEnd the caret; keyDown
// moves selEnd. limit counts characters and starts at 30000. undoText and its selection hold the
// whole text and selection from just before the last undoable change.
struct EditState : ControlState {
    int selStart = 0;
    int selEnd = 0;
    UINT limit = 30000;
    std::wstring undoText;
    int undoStart = 0, undoEnd = 0;
    bool canUndo = false;
    bool modified = false;
};

// A per-message view over one edit: its handle, its window record and its state. It is rebuilt by
// edit() for every message, so it is never kept between messages.
struct Edit {
    HWND h;
    Window* w;
    EditState* s;
    int length() const { return static_cast<int>(w->text.size()); }
    bool readOnly() const { return (w->style & ES_READONLY) != 0; }
    bool multiLine() const { return (w->style & ES_MULTILINE) != 0; }
};

// Returns nothing when the handle is unknown or the window's state is not an EditState. editProc
// then falls back to DefWindowProc.
std::optional<Edit> edit(HWND h) {
    Window* w = find(h);
    auto* s = w ? dynamic_cast<EditState*>(w->state.get()) : nullptr;
    if (!s) return std::nullopt;
    return Edit{h, w, s};
}

// Every user-level change goes through here. It marks the text modified, repaints, and sends
// EN_UPDATE before EN_CHANGE. WM_SETTEXT sends the same pair but clears the modified flag.
void changed(const Edit& e) {
    e.s->modified = true;
    InvalidateRect(e.h, nullptr, TRUE);
    notifyParent(e.h, EN_UPDATE);
    notifyParent(e.h, EN_CHANGE);
}

// Replaces the selection by text as typing or pasting would; false when the
// limit leaves no room (the edit then beeps and keeps its text).
bool replaceSelection(const Edit& e, std::wstring text, bool undoable) {
    // For example, "ab\r\ncd" pasted into a single-line edit becomes "ab".
    if (!e.multiLine()) {
        // A single line keeps what comes before the first line break.
        auto brk = text.find_first_of(L"\r\n");
        if (brk != std::wstring::npos) text.resize(brk);
    }
    // The selection may run backwards, with the caret before the anchor, so it is ordered before
    // slicing.
    int a = std::min(e.s->selStart, e.s->selEnd), b = std::max(e.s->selStart, e.s->selEnd);
    // Room is the limit minus the length that stays after the selection is removed, floored at 0.
    // With limit 10, a text of 8 and a selection of 3, 5 characters remain, so room is 5. If 12
    // remain, room is 0.
    size_t room = e.s->limit - std::min<size_t>(e.s->limit, e.w->text.size() - (b - a));
    if (text.size() > room) {
        // Text that does not fit is cut to the room. Only a non-empty insert with no room at all
        // is refused. Deleting, which passes empty text, is never refused.
        if (room == 0 && !text.empty()) {
            MessageBeep(0);
            notifyParent(e.h, EN_MAXTEXT);
            return false;
        }
        text.resize(room);
    }
    // An empty insert over an empty selection changes nothing, so it takes no undo snapshot and
    // sends no notifications.
    if (text.empty() && a == b) return true;
    // The snapshot is taken before the replace. A non-undoable replace, such as EM_REPLACESEL with
    // wParam 0, leaves the previous snapshot in place.
    if (undoable) {
        e.s->undoText = e.w->text;
        e.s->undoStart = e.s->selStart;
        e.s->undoEnd = e.s->selEnd;
        e.s->canUndo = true;
    }
    e.w->text.replace(a, b - a, text);
    // The selection collapses to a caret just after the inserted text.
    e.s->selStart = e.s->selEnd = a + static_cast<int>(text.size());
    changed(e);
    return true;
}

// Copies only a non-empty selection, and never from a password edit. In both of those cases the
// clipboard is left as it was.
void copySelection(const Edit& e) {
    int a = std::min(e.s->selStart, e.s->selEnd), b = std::max(e.s->selStart, e.s->selEnd);
    if (a < b && !(e.w->style & ES_PASSWORD)) setClipboardText(e.w->text.substr(a, b - a));
}

// The Ctrl combinations arrive as characters 1, 3, 22, 24 and 26. They are handled before the
// read-only check, so select-all and copy still work in a read-only edit. Cut, paste and undo
// check read-only in their own handlers.
void typeCharacter(const Edit& e, wchar_t c) {
    switch (c) {
    case 1:  // Ctrl+A
        e.s->selStart = 0;
        e.s->selEnd = e.length();
        return;
    case 3: SendMessage(e.h, WM_COPY, 0, 0); return;
    case 22: SendMessage(e.h, WM_PASTE, 0, 0); return;
    case 24: SendMessage(e.h, WM_CUT, 0, 0); return;
    case 26: SendMessage(e.h, EM_UNDO, 0, 0); return;
    default: break;
    }
    if (e.readOnly()) {
        MessageBeep(0);
        return;
    }
    // With no selection, Backspace first widens the selection one character to the left, then
    // deletes it. At position 0 nothing widens, and replaceSelection returns without a change.
    if (c == VK_BACK) {
        if (e.s->selStart == e.s->selEnd && e.s->selStart > 0) --e.s->selStart;
        replaceSelection(e, L"", true);
        return;
    }
    // Enter inserts CR LF only in a multi-line edit with ES_WANTRETURN. In every other case the
    // character is dropped silently.
    if (c == L'\r') {
        if (e.multiLine() && (e.w->style & ES_WANTRETURN)) replaceSelection(e, L"\r\n", true);
        return;
    }
    // All other control characters are ignored. Tab is the only one that is inserted.
    if (c < 32 && c != L'\t') return;
    if ((e.w->style & ES_NUMBER) && (c < L'0' || c > L'9')) {
        MessageBeep(0);
        return;
    }
    replaceSelection(e, std::wstring(1, c), true);
}

// Navigation keys move only the caret end and then collapse the selection onto it, so no key
// extends a selection. Delete with no selection first widens it one character to the right.
void keyDown(const Edit& e, UINT key) {
    int& caret = e.s->selEnd;
    switch (key) {
    case VK_DELETE:
        if (e.readOnly()) return;
        if (e.s->selStart == e.s->selEnd && e.s->selEnd < e.length()) ++e.s->selEnd;
        replaceSelection(e, L"", true);
        return;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = e.length(); break;
    case VK_LEFT: caret = std::max(0, caret - 1); break;
    case VK_RIGHT: caret = std::min(e.length(), caret + 1); break;
    default: return;
    }
    e.s->selStart = caret;
}

}  // namespace

LRESULT editProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        find(h)->state = std::make_unique<EditState>();
        return TRUE;
    }
    auto e = edit(h);
    if (!e) return DefWindowProc(h, message, wParam, lParam);
    EditState& s = *e->s;
    switch (message) {
    case WM_SETTEXT:
        // Replacing the whole text resets the selection to 0, drops the undo snapshot and clears
        // the modified flag. A null lParam means an empty text. This path does not apply the
        // length limit.
        e->w->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        s.selStart = s.selEnd = 0;
        s.canUndo = false;
        s.modified = false;
        InvalidateRect(h, nullptr, TRUE);
        notifyParent(h, EN_UPDATE);
        notifyParent(h, EN_CHANGE);
        return TRUE;
    case WM_CHAR:
        typeCharacter(*e, static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        keyDown(*e, static_cast<UINT>(wParam));
        return 0;
    case WM_SETFOCUS:
        notifyParent(h, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        notifyParent(h, EN_KILLFOCUS);
        return 0;
    case EM_GETSEL: {
        // Reports the ordered selection. In the packed return value each end keeps only its low 16
        // bits, while the two out-pointers receive the full values.
        DWORD a = static_cast<DWORD>(std::min(s.selStart, s.selEnd)), b = static_cast<DWORD>(std::max(s.selStart, s.selEnd));
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
        return static_cast<LRESULT>(MAKELONG(a, b));
    }
    case EM_SETSEL: {
        // A start of -1 removes the selection and keeps the caret. An end that is negative or past
        // the text means the end of the text, so (0, -1) selects everything. The range is stored
        // in order, so the direction of the selection is lost.
        int a = static_cast<int>(static_cast<INT_PTR>(wParam)), b = static_cast<int>(lParam);
        int n = e->length();
        if (a == -1) {
            s.selStart = s.selEnd;  // drops the selection, keeps the caret
            return 0;
        }
        if (b < 0 || b > n) b = n;
        a = std::clamp(a, 0, n);
        s.selStart = std::min(a, b);
        s.selEnd = std::max(a, b);
        return 0;
    }
    case EM_REPLACESEL:
        replaceSelection(*e, lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"", wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        // A limit of 0 means no practical limit, 0x7FFFFFFE.
        s.limit = wParam ? static_cast<UINT>(wParam) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(s.limit);
    case EM_CANUNDO:
        return s.canUndo;
    case WM_UNDO:
    case EM_UNDO: {
        // Undo swaps the current text and selection with the snapshot, so a second undo restores
        // the change. It is refused in a read-only edit.
        if (!s.canUndo || e->readOnly()) return FALSE;
        std::wstring before = e->w->text;
        int a = s.selStart, b = s.selEnd;
        e->w->text = s.undoText;
        s.selStart = s.undoStart;
        s.selEnd = s.undoEnd;
        // Undo is its own undo, as in the Windows edit control.
        s.undoText = std::move(before);
        s.undoStart = a;
        s.undoEnd = b;
        changed(*e);
        return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
        s.canUndo = false;
        return 0;
    case EM_GETMODIFY:
        return s.modified;
    case EM_SETMODIFY:
        s.modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        e->w->style = wParam ? (e->w->style | ES_READONLY) : (e->w->style & ~ES_READONLY);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case EM_SCROLLCARET:
        return TRUE;
    case EM_GETLINECOUNT: {
        // A single-line edit always reports one line. A multi-line edit counts its LF characters
        // plus one, so an empty text reports 1.
        if (!e->multiLine()) return 1;
        return 1 + std::count(e->w->text.begin(), e->w->text.end(), L'\n');
    }
    case WM_COPY:
        copySelection(*e);
        return 0;
    case WM_CUT:
        // In a read-only edit, Cut does nothing at all, not even the copy.
        if (e->readOnly()) return 0;
        copySelection(*e);
        replaceSelection(*e, L"", true);
        return 0;
    case WM_CLEAR:
        if (!e->readOnly()) replaceSelection(*e, L"", true);
        return 0;
    case WM_PASTE:
        // Pasted text passes through replaceSelection. A single-line edit therefore keeps only the
        // first line, and the length limit can shorten it.
        if (auto text = clipboardText(); text && !e->readOnly()) replaceSelection(*e, *text, true);
        return 0;
    case WM_PAINT:
        // Read-only and disabled edits ask for static colours, as in Windows.
        paintWithParentColours(h, (e->readOnly() || (e->w->style & WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace cadhost::win
