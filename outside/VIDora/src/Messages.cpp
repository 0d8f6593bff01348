/*
 * Shows OK message boxes with one fixed caption, owned by the given window or else a default main
 * window.
 */
#include "VIDora.h"

#include "AfxWnd.h"
#include "HostServices.h"
#include "WinUser.h"

namespace QV {
namespace {
const wchar_t kCaption[] = L"Quorvel提示！";
}  // namespace

int MsgOk(HWND owner, const CString& text) {
    return ::MessageBox(owner ? owner : adsw_acadMainWnd(), text, kCaption, MB_OK);
}

int MsgOk(CWnd* owner, const CString& text) { return MsgOk(owner ? owner->GetSafeHwnd() : nullptr, text); }

int ShowMessage(const CString& text, const CString& argument) {
    CString message;
    // The argument fills the text's %s; a % within the argument prints as is.
    message.Format(text, argument.GetString());
    return ::MessageBox(adsw_acadMainWnd(), message, kCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace QV
