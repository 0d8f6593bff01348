/*
 * Implements the edit, list box, combo box and tooltip wrappers and the host dialog base classes.
 * The control methods turn their arguments into the matching window messages, and the tooltip
 * methods share one helper that builds the TOOLINFO identifying a tool. CAdUiDialog names itself
 * from its resource module and template id. That name keys every value the dialog writes to or
 * reads from the host's dialog data store, with numbers kept as decimal text. The editor-command
 * methods hide the dialog while the user works in the editor and show it again on cancel or, when
 * asked, on completion.
 */
#include <string>

#include "AcUi.h"
#include "DialogDataStore.h"
#include "DialogTemplate.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CAdUiDialog, CDialog)
IMPLEMENT_DYNAMIC(CAcUiDialog, CAdUiDialog)
IMPLEMENT_DYNAMIC(CAdUiListBox, CListBox)
IMPLEMENT_DYNAMIC(CAdUiOwnerDrawButton, CButton)
IMPLEMENT_DYNAMIC(CAcUiPickButton, CAdUiOwnerDrawButton)
IMPLEMENT_DYNAMIC(CAcUiNumericEdit, CEdit)
IMPLEMENT_DYNAMIC(CAcUiFileDialog, CFileDialog)

void CAdUiDialog::BeginEditorCommand() { ShowWindow(SW_HIDE); }

void CAdUiDialog::CompleteEditorCommand(BOOL restoreDialogs) {
    if (restoreDialogs) ShowWindow(SW_SHOW);
}

void CAdUiDialog::CancelEditorCommand() { ShowWindow(SW_SHOW); }

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    // Selecting does not scroll by itself, so a second message brings the caret into view unless
    // noScroll is set.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const {
    DWORD a = 0, b = 0;
    // EM_GETSEL writes the start and end positions through the two pointers.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    start = static_cast<int>(a);
    end = static_cast<int>(b);
}

namespace {
CString itemText(const CWnd& list, UINT lengthMsg, UINT textMsg, int index) {
    // A negative length is the control's error result, for example for an index out of range, and
    // yields an empty string.
    int length = static_cast<int>(list.SendMessage(lengthMsg, static_cast<WPARAM>(index)));
    if (length < 0) return CString();
    // One extra character holds the terminator that the text message writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    list.SendMessage(textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.c_str());
}
}  // namespace

void CListBox::GetText(int index, CString& text) const { text = itemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index); }
void CComboBox::GetLBText(int index, CString& text) const { text = itemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }

// --- Tooltips ---

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    RECT none{0, 0, 0, 0};
    // Creates a topmost pop-up with no initial size, owned by parent; style adds to WS_POPUP.
    return CreateEx(WS_EX_TOPMOST, L"tooltips_class32", nullptr, WS_POPUP | style, none, parent, 0);
}

namespace {
TOOLINFO toolInfo(CWnd* wnd, UINT_PTR toolId, LPCTSTR text = nullptr) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
    // Tool 0 means the window itself.
    ti.uFlags = toolId == 0 ? UINT{TTF_IDISHWND} : 0u;
    // With TTF_IDISHWND the id carries the window handle itself, so tool 0 on window w is named by
    // w in both hwnd and uId.
    ti.uId = toolId == 0 ? reinterpret_cast<UINT_PTR>(ti.hwnd) : toolId;
    ti.lpszText = const_cast<LPTSTR>(text);
    return ti;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR toolId) {
    // Adding a tool needs a window, because without rect the tool covers that window's client
    // rectangle.
    if (!wnd) return FALSE;
    TOOLINFO ti = toolInfo(wnd, toolId, text);
    if (rect) ti.rect = *rect;
    else ::GetClientRect(wnd->m_hWnd, &ti.rect);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
    TOOLINFO ti = toolInfo(wnd, toolId);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId) {
    TOOLINFO ti = toolInfo(wnd, toolId, text);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR toolId) const {
    // Text longer than 1023 characters is cut off; TTM_GETTEXT takes the buffer's capacity in
    // characters as wParam.
    wchar_t buffer[1024] = {};
    TOOLINFO ti = toolInfo(wnd, toolId, buffer);
    SendMessage(TTM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(&ti));
    text = buffer;
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR toolId, LPCRECT rect) {
    TOOLINFO ti = toolInfo(wnd, toolId);
    // Without rect, the tool's rectangle is sent as the zeroed one from toolInfo.
    if (rect) ti.rect = *rect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

// --- Host dialogs ---

CAdUiDialog::CAdUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources) : CDialog(templateId, parent) {
    HINSTANCE module = resources ? resources : cadhost::currentResourceHandle();
    SetTemplateResource(resources);
    std::wstring moduleName = cadhost::resourceModuleName(module);
    // The name is the module name, a dot and the template id, or just the id when the module has
    // no name; for example, module "tools" with template 100 gives "tools.100".
    m_dialogName = CString((moduleName.empty() ? L"" : moduleName + L".") + std::to_wstring(templateId));
}

BOOL CAdUiDialog::SetDialogData(LPCTSTR valueName, LPCTSTR data) {
    if (!valueName) return FALSE;
    // A null value name fails, and null data is stored as an empty string.
    return cadhost::dialogDataStore().write(m_dialogName.GetString(), valueName, data ? data : L"");
}

BOOL CAdUiDialog::SetDialogData(LPCTSTR valueName, DWORD data) {
    return SetDialogData(valueName, std::to_wstring(data).c_str());
}

BOOL CAdUiDialog::GetDialogData(LPCTSTR valueName, CString& data, LPCTSTR defaultValue) {
    std::wstring value;
    if (valueName && cadhost::dialogDataStore().read(m_dialogName.GetString(), valueName, value)) {
        data = CString(value);
        return TRUE;
    }
    // On any miss, including a null name, data takes defaultValue and FALSE tells the caller it is
    // not a stored value.
    data = defaultValue;
    return FALSE;
}

BOOL CAdUiDialog::GetDialogData(LPCTSTR valueName, DWORD& data, DWORD defaultValue) {
    CString text;
    wchar_t* end = nullptr;
    // Numbers are read through the string form, as the DWORD setter stores them as decimal text.
    if (GetDialogData(valueName, text) && !text.IsEmpty()) {
        unsigned long v = std::wcstoul(text.GetString(), &end, 10);
        // Only text that parses right to its end counts: "42" gives 42, while "42x" or an empty
        // value falls back to defaultValue.
        if (end && *end == 0) {
            data = static_cast<DWORD>(v);
            return TRUE;
        }
    }
    data = defaultValue;
    return FALSE;
}
