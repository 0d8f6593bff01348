/*
 * Provides the dialog class of the MFC-like layer, its data-exchange functions, and the
 * resource-handle and main-window accessors. createFromTemplate finds a dialog template by id and
 * binds the new window to the CDialog through the creation hook. DoModal then sends WM_INITDIALOG,
 * shows the window and runs driveModalDialog until EndDialog clears m_running. Create shows a
 * modeless dialog and returns at once. UpdateData runs DoDataExchange with a CDataExchange; its
 * DDX_ functions move values between controls and members in the direction given by
 * m_bSaveAndValidate. After the first failure, every later DDX_ call in that exchange returns at
 * once.
 */
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cwchar>
#include <string>
#include <utility>

#include "AfxWin.h"
#include "CWndAccess.h"
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "UiHost.h"
#include "UiIo.h"
#include "WindowSystem.h"

namespace win = cadhost::win;

// Callers can swap the current resource handle, while AfxGetInstanceHandle returns the host's own
// handle.
HINSTANCE AfxGetResourceHandle() { return cadhost::currentResourceHandle(); }
void AfxSetResourceHandle(HINSTANCE resources) { cadhost::setCurrentResourceHandle(resources); }
HINSTANCE AfxGetInstanceHandle() { return cadhost::hostResourceHandle(); }

namespace {
// A function-local static, so the source is null until setMainWindowSource is first called.
cadhost::MainWindowSource& mainWindowSource() {
    static cadhost::MainWindowSource source = nullptr;
    return source;
}
}  // namespace

cadhost::MainWindowSource cadhost::setMainWindowSource(MainWindowSource source) {
    // The previous source is returned so a caller can put it back later.
    return std::exchange(mainWindowSource(), source);
}
// Null when no source is set; otherwise it wraps whatever handle the source returns.
CWnd* AfxGetMainWnd() { return mainWindowSource() ? CWnd::FromHandle(mainWindowSource()()) : nullptr; }

IMPLEMENT_DYNAMIC(CDialog, CWnd)
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

namespace {

void focusControl(HWND h) {
    ::SetFocus(h);
    // The dialog manager selects an edit's whole text when it gives it the focus.
    if (win::isClass(h, L"Edit")) ::SendMessage(h, EM_SETSEL, 0, -1);
}

// Focuses the first child, in the window's child order, that is a visible, enabled tab stop; does
// nothing when none qualifies.
void focusFirstTabStop(HWND dialog) {
    win::Window* w = win::find(dialog);
    if (!w) return;
    for (HWND c : w->children) {
        DWORD style = win::find(c)->style;
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            focusControl(c);
            return;
        }
    }
}

}  // namespace

HWND CDialog::createFromTemplate(UINT templateId, CWnd* parent) {
    const cadhost::DialogTemplate* t = cadhost::findDialogTemplate(templateId, m_templateResource);
    // A missing template is reported through uiIo and creation fails; DoModal turns this into -1
    // and Create into FALSE.
    if (!t) {
        cadhost::uiIo().print(L"Dialog " + std::to_wstring(templateId) + L" is not among the loaded resources.\n");
        return nullptr;
    }
    // A second creation is refused while this object already owns a window.
    if (m_hWnd) return nullptr;
    // A child-style template with no parent is created under the main window.
    if (!parent && (t->style & WS_CHILD)) parent = AfxGetMainWnd();
    // creationHook receives this, so the window is bound to this CDialog before WM_INITDIALOG is
    // sent.
    return win::createDialogFromTemplate(*t, parent ? parent->m_hWnd : nullptr, &CWndAccess::creationHook, this);
}

// The message map routes WM_INITDIALOG here; the return value decides whether the first tab stop
// gets the focus.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

INT_PTR CDialog::DoModal() {
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    HWND h = createFromTemplate(m_nIDTemplate, m_pParentWnd);
    if (!h) return -1;
    // The owner is disabled only if it was enabled, so it is re-enabled only when this call
    // disabled it.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);
    m_running = true;
    // Defaults to IDCANCEL, so a dialog that ends without an explicit result reports cancel.
    m_result = IDCANCEL;
    const bool focusFirst = SendMessage(WM_INITDIALOG) != 0;
    // OnInitDialog may already have called EndDialog or destroyed the window; the loop is then
    // skipped and the stored result is returned.
    if (m_running && ::IsWindow(h)) {
        ::ShowWindow(h, SW_SHOW);
        if (focusFirst) focusFirstTabStop(h);
        const win::ModalState modal(h);
        // The loop runs until m_running is false; a close request ends the dialog with IDCANCEL.
        win::driveModalDialog(h, [this] { return !m_running; }, [this] { EndDialog(IDCANCEL); });
    }
    const int result = m_result;
    m_running = false;
    // The window is destroyed here because EndDialog only hides it.
    if (::IsWindow(h)) ::DestroyWindow(h);
    if (disableOwner) ::EnableWindow(owner, TRUE);
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    HWND h = createFromTemplate(templateId, parent);
    if (!h) return FALSE;
    // The window is shown without activation only when the template has WS_VISIBLE; Create returns
    // TRUE even if WM_INITDIALOG destroyed the window.
    const bool focusFirst = SendMessage(WM_INITDIALOG) != 0;
    const cadhost::DialogTemplate* t = cadhost::findDialogTemplate(templateId, m_templateResource);
    if (::IsWindow(h) && (t->style & WS_VISIBLE)) {
        ::ShowWindow(h, SW_SHOWNA);
        if (focusFirst) focusFirstTabStop(h);
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    // By default the controls are filled from the members.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_running = false;
    // Only hides the window: a modal loop sees m_running false, and DoModal destroys the window.
    if (m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    // TRUE only when no DDX_ call in the exchange failed.
    return !dx.Failed();
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) focusControl(control->m_hWnd);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    // A failed validation keeps the dialog open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// --- Data exchange ---

HWND CDataExchange::PrepareCtrl(int id) {
    // Records the control so Fail knows where to put the focus; PrepareEditCtrl also marks it as
    // an edit so its text gets selected.
    m_lastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_lastIsEdit = false;
    return m_lastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    PrepareCtrl(id);
    m_lastIsEdit = true;
    return m_lastControl;
}

void CDataExchange::Fail() {
    // Only the first failure moves the focus; later calls do nothing.
    if (m_failed) return;
    m_failed = true;
    if (m_lastControl) {
        ::SetFocus(m_lastControl);
        if (m_lastIsEdit) ::SendMessage(m_lastControl, EM_SETSEL, 0, -1);
    }
}

namespace {

std::wstring windowText(HWND h) {
    // The buffer holds the length plus a terminator and is then cut to the count GetWindowText
    // returns; for text "12", a buffer of 3 is cut to 2.
    std::wstring text(static_cast<size_t>(::GetWindowTextLength(h)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowText(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

// True when nothing but blanks follows the number.
bool onlyBlanksAfter(const wchar_t* end) {
    while (*end && std::iswspace(*end)) ++end;
    return *end == 0;
}

bool parseLong(const std::wstring& text, long long& value) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    // errno is cleared so an ERANGE left by an earlier call is not mistaken for overflow here.
    errno = 0;
    value = std::wcstoll(start, &end, 10);
    // Rejects text with no digits, values out of range for long long, and any trailing non-blank
    // character; " 42 " is accepted and "42x" is rejected.
    return end != start && errno == 0 && onlyBlanksAfter(end);
}

// Reads an edit's text as a number of the member's type; a message box and a failed exchange when it is not one.
template <class T>
void exchangeNumber(CDataExchange* dx, int id, T& value, const wchar_t* format, const wchar_t* complaint,
                    bool (*parse)(const std::wstring&, T&)) {
    if (dx->Failed()) return;
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (!dx->m_bSaveAndValidate) {
        wchar_t buffer[64];
        // A double is printed with DBL_DIG significant digits, so 0.1 shows as "0.1".
        if constexpr (std::is_same_v<T, double>) std::swprintf(buffer, 64, format, DBL_DIG, value);
        else std::swprintf(buffer, 64, format, value);
        ::SetWindowText(h, buffer);
        return;
    }
    // Parsed into a temporary, so the member keeps its value when the text is invalid.
    T parsed{};
    if (parse(windowText(h), parsed)) {
        value = parsed;
        return;
    }
    AfxMessageBox(complaint, MB_ICONEXCLAMATION);
    dx->Fail();
}

bool parseInt(const std::wstring& text, int& value) {
    long long v = 0;
    // "3000000000" fits a long long but exceeds INT_MAX, so it is rejected.
    if (!parseLong(text, v) || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool parseUInt(const std::wstring& text, UINT& value) {
    long long v = 0;
    // Negative text such as "-1" is rejected rather than wrapped to a large unsigned value.
    if (!parseLong(text, v) || v < 0 || v > static_cast<long long>(UINT_MAX)) return false;
    value = static_cast<UINT>(v);
    return true;
}

bool parseDouble(const std::wstring& text, double& value) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    double v = std::wcstod(start, &end);
    // Rejected when wcstod sets ERANGE, or when the text is empty or has trailing characters.
    if (end == start || errno == ERANGE || !onlyBlanksAfter(end)) return false;
    value = v;
    return true;
}

bool isRadioButton(HWND h) {
    win::Window* w = win::find(h);
    // A handle unknown to the window system gets type 0 and so is never a radio.
    DWORD type = w ? (w->style & BS_TYPEMASK) : 0;
    return win::isClass(h, L"Button") && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    if (dx->Failed()) return;
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) value = CString(windowText(h));
    else ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    exchangeNumber<int>(dx, id, value, L"%d", L"Please enter an integer.", parseInt);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    exchangeNumber<UINT>(dx, id, value, L"%u", L"Please enter a positive integer.", parseUInt);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    exchangeNumber<double>(dx, id, value, L"%.*g", L"Please enter a number.", parseDouble);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (dx->Failed()) return;
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else ::SendMessage(h, BM_SETCHECK, (value >= 0 && value <= 2) ? value : 0, 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    if (dx->Failed()) return;
    HWND first = dx->PrepareCtrl(id);
    if (!first) return;
    // Radios are counted from the given control onward in group order, and the value is an index
    // among them; with three radios, a value of 1 checks the second.
    std::vector<HWND> group = win::groupOf(first);
    std::vector<HWND> radios;
    for (auto it = std::find(group.begin(), group.end(), first); it != group.end(); ++it)
        if (isRadioButton(*it)) radios.push_back(*it);
    if (dx->m_bSaveAndValidate) {
        // Reads -1 when no radio is checked; when several are checked, the last one wins.
        value = -1;
        for (size_t i = 0; i < radios.size(); ++i)
            if (::SendMessage(radios[i], BM_GETCHECK, 0, 0) == BST_CHECKED) value = static_cast<int>(i);
        return;
    }
    // On load, a value outside the range clears every radio.
    for (size_t i = 0; i < radios.size(); ++i)
        ::SendMessage(radios[i], BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
    if (dx->Failed()) return;
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (!dx->m_bSaveAndValidate) {
        ::SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
        return;
    }
    auto index = static_cast<WPARAM>(::SendMessage(h, LB_GETCURSEL, 0, 0));
    // LB_ERR (-1) means nothing is selected, which gives an empty string.
    if (static_cast<int>(index) < 0) {
        value.Empty();
        return;
    }
    std::wstring text(static_cast<size_t>(::SendMessage(h, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
    ::SendMessage(h, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    value = CString(text.c_str());
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    if (dx->Failed()) return;
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    // Reads -1 when nothing is selected.
    if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An already bound member is skipped, so repeated UpdateData calls do not bind it again.
    if (dx->Failed() || control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    // Binding fails when the control is missing or Attach refuses it; the failure is reported and
    // ends the exchange.
    if (h && control.SubclassWindow(h)) return;
    cadhost::uiIo().print(L"Control " + std::to_wstring(id) + L" of the dialog cannot be bound to its member.\n");
    dx->Fail();
}
