#include "VIDora.h"

#include "AfxWnd.h"
#include "HostServices.h"
#include "WinUser.h"

namespace QV {

int MsgOk(HWND owner, const CString& text) {
    return ::MessageBox(owner ? owner : adsw_acadMainWnd(), text, L"Quorvel提示！", MB_OK);
}

int MsgOk(CWnd* owner, const CString& text) { return MsgOk(owner ? owner->GetSafeHwnd() : nullptr, text); }

}  // namespace QV
