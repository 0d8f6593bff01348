/*
 * A static control that behaves as a link. It recolours and underlines on hover, shows its URL as
 * a tooltip and opens it through the shell on a click. PreSubclassWindow builds a plain and an
 * underlined font from the control's font, sizes the control and creates the tooltip. OnMouseMove
 * starts the hover and a 100 ms timer, and OnTimer polls the cursor until it leaves. OnClicked
 * goes through GotoURL, which falls back to the program registered for ".htm" pages; a failure is
 * reported by ShellExecute's error number.
 */
#include "HyperLink.h"

#include "OutsideRequests.h"

namespace {

// The one tool the tooltip holds, so UpdateTipText finds it again.
constexpr UINT_PTR kToolTipId = 1;
constexpr UINT kHoverCheckMs = 100;

// ShellExecute returns an int in the HINSTANCE. Values above 32 mean success; values of 32 and
// below are error codes.
int resultCode(HINSTANCE result) { return static_cast<int>(reinterpret_cast<INT_PTR>(result)); }

// Texts for ShellExecute's error numbers 0 to 32. Any other number gets null and is shown as
// unknown.
const wchar_t* errorText(int error) {
    switch (error) {
    case 0: return L"The operating system is out\nof memory or resources.";
    case 2: return L"The specified file was not found.";
    case 3: return L"The specified path was not found.";
    case 5: return L"The operating system denied\naccess to the specified file.";
    case 8: return L"There was not enough memory to complete the operation.";
    case 11: return L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return L"A sharing violation occurred. ";
    case 27: return L"The filename association is\nincomplete or invalid.";
    case 28: return L"The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return L"The DDE transaction failed.";
    case 30: return L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return L"There is no application associated\nwith the given filename extension.";
    case 32: return L"The specified dynamic-link library was not found.";
    default: return nullptr;
    }
}

// The default value of a key under HKEY_CLASSES_ROOT; empty when there is none.
CString classesRootDefault(const CString& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return CString();
    wchar_t data[1024] = {};
    // The size is one character short of the buffer, so the zeroed last character always ends the
    // string even when the value fills the rest.
    DWORD size = sizeof data - sizeof(wchar_t);
    const LSTATUS status = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? CString(data) : CString();
}

// The program of a shell open command (quoted, or up to the first blank) and
// the switches before its "%1" (the command is cut before a quoted "%1", else
// before "%1").
bool splitOpenCommand(const CString& command, CString& program, CString& switches) {
    // For "\"C:\\B\\b.exe\" -nohome \"%1\"" the head is "\"C:\\B\\b.exe\" -nohome". The closing
    // quote then gives the program C:\\B\\b.exe and the switches "-nohome". An unquoted "b.exe %1"
    // gives program "b.exe" and no switches.
    int cut = command.Find(L"\"%1\"");
    if (cut < 0) cut = command.Find(L"%1");
    CString head = cut < 0 ? command : command.Left(cut);
    head.Trim();
    const bool quoted = head[0] == L'"';
    const int end = quoted ? head.Find(L'"', 1) : head.Find(L' ');
    // An opening quote that is never closed gives no program.
    if (quoted && end < 0) return false;
    program = end < 0 ? head : head.Mid(quoted ? 1 : 0, end - (quoted ? 1 : 0));
    switches = end < 0 ? CString() : head.Mid(end + 1);
    switches.Trim();
    return !program.IsEmpty();
}

}  // namespace

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CHyperLink::CHyperLink() = default;

CHyperLink::~CHyperLink() {
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
}

void CHyperLink::PreSubclassWindow() {
    // Without SS_NOTIFY a static sends no STN_CLICKED, and OnClicked would never run.
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    // An empty URL takes the caption, and an empty caption shows the URL.
    if (m_strURL.IsEmpty()) m_strURL = text;
    if (text.IsEmpty()) SetWindowText(m_strURL);

    LOGFONT lf{};
    // The control's own font comes first, then the default GUI font, then the ANSI variable font.
    if (CFont* font = GetFont()) font->GetLogFont(&lf);
    else if (!::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf))
        ::GetObject(GetStockObject(ANSI_VAR_FONT), sizeof lf, &lf);
    m_StdFont.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    // Same face and size as the plain font, differing only by the underline, so swapping fonts on
    // hover does not change the text size.
    m_UnderlineFont.CreateFontIndirect(&lf);

    PositionWindow();
    SetUnderline(ulHover);

    CRect rect;
    GetClientRect(rect);
    m_ToolTip.Create(this);
    // The tool rect is taken after PositionWindow, so it covers the control as sized to its text.
    m_ToolTip.AddTool(this, m_strURL, rect, kToolTipId);
    CStatic::PreSubclassWindow();
}

BOOL CHyperLink::PreTranslateMessage(MSG* pMsg) {
    // The tooltip sees mouse messages only when they are relayed to it.
    m_ToolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CHyperLink::DestroyWindow() {
    // The hover timer is stopped before the window goes away.
    KillTimer(m_nTimerID);
    return CStatic::DestroyWindow();
}

void CHyperLink::SetURL(CString strURL) {
    m_strURL = strURL;
    // Before the window exists only the URL is stored. PreSubclassWindow picks it up later.
    if (::IsWindow(GetSafeHwnd())) {
        PositionWindow();
        m_ToolTip.UpdateTipText(strURL, this, kToolTipId);
    }
}

void CHyperLink::SetColours(COLORREF crLinkColour, COLORREF crVisitedColour, COLORREF crHoverColour) {
    m_crLinkColour = crLinkColour;
    m_crVisitedColour = crVisitedColour;
    // -1 as the hover colour selects the system highlight colour.
    m_crHoverColour = crHoverColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_HIGHLIGHT) : crHoverColour;
    if (::IsWindow(GetSafeHwnd())) Invalidate();
}

void CHyperLink::SetVisited(BOOL bVisited) {
    m_bVisited = bVisited;
    if (::IsWindow(GetSafeHwnd())) Invalidate();
}

void CHyperLink::SetLinkCursor(HCURSOR hCursor) { m_hLinkCursor = hCursor; }

void CHyperLink::SetUnderline(int nUnderline) {
    if (m_nUnderline == nUnderline) return;
    if (::IsWindow(GetSafeHwnd())) {
        // Only ulAlways shows the underlined font all the time. The hover style switches fonts in
        // OnMouseMove and OnTimer.
        SetFont(nUnderline == ulAlways ? &m_UnderlineFont : &m_StdFont);
        Invalidate();
    }
    m_nUnderline = nUnderline;
}

void CHyperLink::SetAutoSize(BOOL bAutoSize) {
    m_bAdjustToFit = bAutoSize;
    if (::IsWindow(GetSafeHwnd())) PositionWindow();
}

// Sizes the control to its text, keeping the edge its alignment names.
void CHyperLink::PositionWindow() {
    // Nothing happens without a window or with auto-size off.
    if (!::IsWindow(GetSafeHwnd()) || !m_bAdjustToFit) return;
    CRect rect;
    GetWindowRect(rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(rect);
    CRect client;
    GetClientRect(client);

    CString text;
    GetWindowText(text);
    CDC* dc = GetDC();
    // Measured with the underlined font, the one shown while hovering.
    CFont* old = dc->SelectObject(&m_UnderlineFont);
    CSize extent = dc->GetTextExtent(text);
    dc->SelectObject(old);
    ReleaseDC(dc);
    // The border is added back: a window 100 wide with a client 96 wide and text 60 wide becomes
    // 64 wide.
    extent.cx += rect.Width() - client.Width();
    extent.cy += rect.Height() - client.Height();

    const DWORD style = GetStyle();
    // SS_CENTERIMAGE keeps the vertical centre. Height 30 with text 16 loses 7 at top and bottom;
    // other styles keep the top edge.
    if (style & SS_CENTERIMAGE) rect.DeflateRect(0, (rect.Height() - extent.cy) / 2);
    else rect.bottom = rect.top + extent.cy;
    // The alignment is a value of the type bits, not a flag.
    switch (style & SS_TYPEMASK) {
    // Centred text keeps the centre, right-aligned text keeps the right edge, and every other
    // style keeps the left edge.
    case SS_CENTER: rect.DeflateRect((rect.Width() - extent.cx) / 2, 0); break;
    case SS_RIGHT: rect.left = rect.right - extent.cx; break;
    default: rect.right = rect.left + extent.cx; break;
    }
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
}

HBRUSH CHyperLink::CtlColor(CDC* pDC, UINT) {
    // Hover colour wins over visited, and visited over the normal link colour.
    if (m_bOverControl) pDC->SetTextColor(m_crHoverColour);
    else if (m_bVisited) pDC->SetTextColor(m_crVisitedColour);
    else pDC->SetTextColor(m_crLinkColour);
    pDC->SetBkMode(TRANSPARENT);
    // A transparent mode and hollow brush leave the background OnEraseBkgnd painted.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

BOOL CHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
    if (!m_hLinkCursor) return FALSE;
    ::SetCursor(m_hLinkCursor);
    return TRUE;
}

void CHyperLink::OnMouseMove(UINT nFlags, CPoint point) {
    // Only on entering: the flag, the hover font and the timer are set once, not on every move.
    if (!m_bOverControl) {
        m_bOverControl = TRUE;
        if (m_nUnderline == ulHover) SetFont(&m_UnderlineFont);
        Invalidate();
        SetTimer(m_nTimerID, kHoverCheckMs);
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CHyperLink::OnTimer(UINT_PTR nIDEvent) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect rect;
    GetClientRect(rect);
    // The hover ends once the cursor is outside the client rect. The redrawn area reaches 10
    // pixels below it.
    if (!rect.PtInRect(cursor)) {
        m_bOverControl = FALSE;
        KillTimer(m_nTimerID);
        if (m_nUnderline != ulAlways) SetFont(&m_StdFont);
        rect.bottom += 10;
        InvalidateRect(rect);
    }
    CStatic::OnTimer(nIDEvent);
}

BOOL CHyperLink::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    // Button-face colour fills the background the hollow brush leaves showing.
    pDC->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CHyperLink::OnClicked() {
    m_bOverControl = FALSE;
    const int result = resultCode(GotoURL(m_strURL, SW_SHOWNORMAL));
    // The link stays unvisited after a failure.
    if (result <= 32) {
        MessageBeep(MB_ICONEXCLAMATION);
        ReportError(result);
        return;
    }
    SetVisited();
}

HINSTANCE CHyperLink::ShellOpen(LPCTSTR target, int showCmd) {
    return ShellExecute(nullptr, L"open", target, nullptr, nullptr, showCmd);
}

// When the shell cannot open the target, the program that opens web pages is
// asked to, with the target as its one quoted argument. The target is never
// pasted into a command line: a target of the wrong kind would then run
// commands of its own.
HINSTANCE CHyperLink::GotoURL(LPCTSTR url, int showCmd) {
    const HINSTANCE result = ShellOpen(url, showCmd);
    if (resultCode(result) > 32) return result;
    const CString target(url);
    const CString fileType = classesRootDefault(L".htm");
    CString program, switches;
    // No retry for a target containing a quote, since it would end the quoting. There is also no
    // retry when ".htm" names no file type or its open command yields no program.
    if (target.Find(L'"') >= 0 || fileType.IsEmpty() ||
        !splitOpenCommand(classesRootDefault(fileType + L"\\shell\\open\\command"), program, switches))
        return result;
    CString parameters = switches;
    if (!parameters.IsEmpty()) parameters += L' ';
    // Switches "-nohome" and target D:\\x give the parameters "-nohome \"D:\\x\"".
    parameters += L'"' + target + L'"';
    return ShellExecute(nullptr, L"open", program, parameters, nullptr, showCmd);
}

void CHyperLink::ReportError(int nError) {
    CString text;
    // Known errors use their text. Others read "Unknown Error (n) occurred." Both are prefixed
    // with "Unable to open hyperlink:".
    if (const wchar_t* known = errorText(nError)) text = known;
    else text.Format(L"Unknown Error (%d) occurred.", nError);
    AfxMessageBox(L"Unable to open hyperlink:\n\n" + text, MB_ICONEXCLAMATION);
}
