#include "HostServices.h"

#include "AfxWinApp.h"
#include "AfxWnd.h"
#include "CommandLineOutput.h"
#include "DialogDataStore.h"
#include "Editor.h"
#include "UiIo.h"
#include "WinUser.h"

#include <string>

namespace cadhost {

namespace {

class ProfileDialogData : public DialogDataStore {
public:
    bool read(std::wstring_view dialog, std::wstring_view key, std::wstring& value) override {
        // No stored value can hold this character, so it tells "never stored" from "".
        static constexpr const wchar_t* kMissing = L"\uFFFF";
        const CString stored = AfxGetApp()->GetProfileString(section(dialog).c_str(), std::wstring(key).c_str(),
                                                             kMissing);
        if (stored == kMissing) return false;
        value = static_cast<const wchar_t*>(stored);
        return true;
    }
    bool write(std::wstring_view dialog, std::wstring_view key, std::wstring_view value) override {
        return AfxGetApp()->WriteProfileString(section(dialog).c_str(), std::wstring(key).c_str(),
                                               std::wstring(value).c_str());
    }

private:
    static std::wstring section(std::wstring_view dialog) { return L"DialogData\\" + std::wstring(dialog); }
};

// Dialogs read the command line's input and print on it: in a script, each
// answer shows after the dialog's prompt, as a prompt's answer does.
class EditorUiIo : public UiIo {
public:
    bool readLine(std::wstring& line) override {
        auto next = readEchoedLine();
        if (!next) return false;
        line = std::move(*next);
        return true;
    }
    // What a dialog prints starts a line of its own, whatever the command line printed last.
    void print(std::wstring_view text) override { printOnOwnLine(text); }
    bool isTerminal() const override { return typedAtTerminal(); }
    bool keepsTranscript() const override { return !typedAtTerminal(); }
};

}  // namespace

const ACHAR* hostVersion() { return L"0.1.0"; }

void answerDialogsFromEditor() {
    static EditorUiIo io;
    setUiIo(&io);
}

void keepDialogDataInProfile() {
    static ProfileDialogData store;
    setDialogDataStore(&store);
}

}  // namespace cadhost

HWND adsw_acadMainWnd() {
    static HWND main = nullptr;
    if (!IsWindow(main))
        main = CreateWindowEx(0, L"CadHostFrame", L"cadhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 800,
                              nullptr, nullptr, nullptr, nullptr);
    return main;
}

CWnd* acedGetAcadFrame() { return CWnd::FromHandle(adsw_acadMainWnd()); }

CWnd* acedGetAcadDwgView() {
    static HWND view = nullptr;
    if (!IsWindow(view)) {
        RECT area{};
        const HWND main = adsw_acadMainWnd();
        GetClientRect(main, &area);
        view = CreateWindowEx(0, L"CadHostView", L"", WS_CHILD | WS_VISIBLE, 0, 0, area.right - area.left,
                              area.bottom - area.top, main, nullptr, nullptr, nullptr);
    }
    return CWnd::FromHandle(view);
}
