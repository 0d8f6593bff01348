#include "HostServices.h"

#include "AcEdScreen.h"
#include "AcEdView.h"
#include "AfxWin.h"
#include "AfxWinApp.h"
#include "CommandLineOutput.h"
#include "DialogDataStore.h"
#include "Editor.h"
#include "EditorWindows.h"
#include "InputSource.h"
#include "UiHost.h"
#include "UiIo.h"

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
    bool readName(std::wstring& name) override {
        for (;;) {
            if (!readLine(name)) return false;
            if (auto named = echoedLineName()) {
                name = std::move(*named);
                return true;
            }
            print(std::wstring(InputSource::kNoFileName) + L"\n");
            if (refuse(InputSource::kNoFileName)) return false;
        }
    }
    // What a dialog prints starts a line of its own, whatever the command line printed last.
    void print(std::wstring_view text) override { printOnOwnLine(text); }
    bool isTerminal() const override { return typedAtTerminal(); }
    bool keepsTranscript() const override { return !typedAtTerminal(); }
    bool refuse(std::wstring_view reason) override {
        if (!refuseEchoedLine(std::wstring(reason))) return false;
        // The dialog's message ended its line: the run's last words follow it at once.
        endInputLine();
        return true;
    }
    bool stopped() const override { return inputStopped(); }
    void ranOut(std::wstring_view dialog) override { editorInput().setRanOutInDialog(std::wstring(dialog)); }
};

class ToolkitWindows : public EditorWindows {
public:
    bool applyFloatingWindowLine(std::wstring_view line, std::wstring& problem) override {
        return cadhost::applyFloatingWindowLine(line, problem);
    }
    CPoint viewScreenOrigin() override {
        CPoint origin;
        acedGetAcadDwgView()->ClientToScreen(&origin);
        return origin;
    }
    void moveCursor(const CPoint& screen) override { moveMouseTo(acedGetAcadDwgView()->GetSafeHwnd(), screen); }
};

// The drawing view: a click there while a prompt or a drag waits answers it
// with the point under the mouse, read before the next script line.
class DrawingView : public CWnd {
protected:
    void OnLButtonUp(UINT, CPoint pixel) {
        if (!editorAwaitsInput()) return;
        const AcGePoint3d at = wcsToUcs(viewPixelToWorld(pixel));
        CString answer;
        answer.Format(L"%.10f,%.10f,%.10f", at.x, at.y, at.z);
        editorInput().sendString(static_cast<LPCTSTR>(answer));
    }
    // Esc typed into the view cancels the prompt or drag waiting, as Esc on
    // the command line does.
    void OnChar(UINT ch, UINT, UINT) {
        if (ch == 27 && editorAwaitsInput()) editorInput().sendString(L"^C");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawingView, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_CHAR()
END_MESSAGE_MAP()

// Modeless child dialogs made without a parent live in the main window.
const bool kMainWindowNamed = (setMainWindowSource(&adsw_acadMainWnd), true);

}  // namespace

const ACHAR* hostVersion() { return L"0.1.0"; }

void answerDialogsFromEditor() {
    static EditorUiIo io;
    static ToolkitWindows windows;
    setUiIo(&io);
    setEditorWindows(&windows);
}

void keepDialogDataInProfile() {
    static ProfileDialogData store;
    setDialogDataStore(&store);
}

}  // namespace cadhost

HWND adsw_acadMainWnd() {
    static HWND main = nullptr;
    if (!IsWindow(main)) {
        using cadhost::kScreenHeight, cadhost::kScreenWidth;
        main = CreateWindowEx(0, L"CadHostFrame", L"cadhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kScreenWidth,
                              kScreenHeight, nullptr, nullptr, nullptr, nullptr);
        // Grown by its frame, so that the drawing view's client area is the view's screen.
        RECT client{};
        GetClientRect(main, &client);
        MoveWindow(main, 0, 0, 2 * kScreenWidth - client.right, 2 * kScreenHeight - client.bottom, FALSE);
    }
    return main;
}

CWnd* acedGetAcadFrame() { return CWnd::FromHandle(adsw_acadMainWnd()); }

CWnd* acedGetAcadDwgView() {
    static cadhost::DrawingView view;
    if (!view.IsWindow()) {
        CRect area;
        const HWND main = adsw_acadMainWnd();
        GetClientRect(main, &area);
        view.CreateEx(0, L"CadHostView", L"", WS_CHILD | WS_VISIBLE, area, CWnd::FromHandle(main), 0);
    }
    return &view;
}
