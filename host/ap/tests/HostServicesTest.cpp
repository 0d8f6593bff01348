#include "HostServices.h"

#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AfxDlgs.h"
#include "DialogTemplate.h"
#include "HostDocuments.h"
#include "AcEdJig.h"
#include "AcEdScreen.h"
#include "AfxWin.h"
#include "AfxWinApp.h"
#include "EditorWindows.h"
#include "CommandLineOutput.h"
#include "InputSource.h"
#include "TextEncoding.h"
#include "UiIo.h"
#include "DialogDataStore.h"
#include "Editor.h"
#include "UiHost.h"
#include "WinUser.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(HostServices, MainWindowIsOneLiveTopLevelWindow) {
    const HWND main = adsw_acadMainWnd();
    ASSERT_TRUE(IsWindow(main));
    EXPECT_EQ(GetParent(main), nullptr);
    EXPECT_EQ(adsw_acadMainWnd(), main);
}

TEST(HostServices, FrameIsTheMainWindowAsParent) {
    CWnd* frame = acedGetAcadFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetSafeHwnd(), adsw_acadMainWnd());
    EXPECT_EQ(acedGetAcadFrame(), frame);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, L"Static", L"", WS_CHILD, CRect(0, 0, 10, 10), frame, 1));
    EXPECT_EQ(child.GetParent(), frame);
    EXPECT_EQ(::GetParent(child.GetSafeHwnd()), adsw_acadMainWnd());
    child.DestroyWindow();
}

TEST(HostServices, DrawingViewFillsTheMainWindow) {
    CWnd* view = acedGetAcadDwgView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(acedGetAcadDwgView(), view);
    EXPECT_EQ(::GetParent(view->GetSafeHwnd()), adsw_acadMainWnd());
    RECT frameArea{}, viewArea{};
    ::GetClientRect(adsw_acadMainWnd(), &frameArea);
    view->GetClientRect(&viewArea);
    EXPECT_EQ(viewArea.right - viewArea.left, frameArea.right - frameArea.left);
    EXPECT_EQ(viewArea.bottom - viewArea.top, frameArea.bottom - frameArea.top);
    // It is the editor's view screen, pixel for pixel.
    EXPECT_EQ(viewArea.right, cadhost::kScreenWidth);
    EXPECT_EQ(viewArea.bottom, cadhost::kScreenHeight);
    // A point of the view lands on the screen where the main window shows it.
    POINT origin{0, 0}, frameOrigin{0, 0};
    view->ClientToScreen(&origin);
    ::ClientToScreen(adsw_acadMainWnd(), &frameOrigin);
    EXPECT_EQ(origin.x, frameOrigin.x);
    EXPECT_EQ(origin.y, frameOrigin.y);
}

TEST(HostServices, DialogDataLivesInTheProfile) {
    ScratchFolder scratch;
    cadhost::setProfileFolder(scratch.wpath());
    cadhost::keepDialogDataInProfile();
    cadhost::DialogDataStore& store = cadhost::dialogDataStore();
    std::wstring value = L"untouched";
    EXPECT_FALSE(store.read(L"CStakeDlg", L"Width", value));
    EXPECT_EQ(value, L"untouched");
    ASSERT_TRUE(store.write(L"CStakeDlg", L"Width", L""));
    EXPECT_TRUE(store.read(L"CStakeDlg", L"Width", value));
    EXPECT_EQ(value, L"");
    ASSERT_TRUE(store.write(L"CStakeDlg", L"Width", L"320"));
    EXPECT_EQ(AfxGetApp()->GetProfileString(L"DialogData\\CStakeDlg", L"Width"), CString(L"320"));
    cadhost::setDialogDataStore(nullptr);
    cadhost::setProfileFolder(L"");
}

}  // namespace

namespace {

// In a script each answer a dialog reads shows after the dialog's prompt,
// as a prompt's answer does; what the dialog prints starts its own line.
TEST(HostServices, DialogsReadTheEditorsInputAndKeepItInTheTranscript) {
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    input.setScript({L"OK"});
    input.sendString(L"Name=E1\n");
    cadhost::answerDialogsFromEditor();
    cadhost::CapturedOutput output;
    cadhost::UiIo& io = cadhost::uiIo();
    EXPECT_FALSE(io.isTerminal());
    EXPECT_TRUE(io.keepsTranscript());
    std::wstring line;
    io.print(L"[Route] ");
    ASSERT_TRUE(io.readLine(line));
    EXPECT_EQ(line, L"Name=E1");
    io.print(L"[Route] ");
    ASSERT_TRUE(io.readLine(line));
    EXPECT_EQ(line, L"OK");
    EXPECT_FALSE(io.readLine(line));
    cadhost::printText(L"\nCommand: ");
    io.print(L"选择图层\n");
    EXPECT_EQ(output.text(), "[Route] Name=E1\n[Route] OK\nCommand: \n选择图层\n");
    cadhost::setUiIo(nullptr);
    input.clear();
}

// A line a dialog cannot take ends a script's run at that line, as a prompt
// does with an answer it cannot take; a person at a terminal is asked again.
TEST(HostServices, ALineADialogRefusesStopsAScriptThere) {
    cadhost::InputSource& input = cadhost::editorInput();
    cadhost::answerDialogsFromEditor();
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "at a terminal" : "in a script");
        input.clear();
        std::istringstream typed("maybe\nYES\n");
        if (terminal) input.setKeyboard(&typed, /*terminal=*/true);
        else input.setScript({L"; asked", L"maybe", L"YES"});
        cadhost::CapturedOutput output;
        const int answer = MessageBox(nullptr, L"Go on?", L"Ask", MB_YESNO);
        EXPECT_EQ(answer, terminal ? IDYES : IDNO);
        EXPECT_EQ(input.failed(), !terminal);
        if (!terminal) {
            EXPECT_EQ(input.failedLine(), 2);
            EXPECT_EQ(input.failedText(), L"maybe");
            EXPECT_EQ(input.failedReason(), L"Answer YES/NO.");
            // Nothing more is read: the next line is left, and the run ends.
            EXPECT_TRUE(input.hasPending());
            std::wstring line;
            EXPECT_FALSE(cadhost::uiIo().readLine(line));
            EXPECT_TRUE(cadhost::uiIo().stopped());
        }
    }
    cadhost::setUiIo(nullptr);
    input.clear();
}

// Where a script may end. After a whole command the run ended as asked; while
// a prompt, a dialog, a message box or a file dialog waits it did not, and the
// run says what waited. The first end counts: a prompt that follows the
// cancelled dialog does not hide it. Lines piped in end so too; the end of
// what is typed at a terminal (Ctrl-D) cancels what waits, as Esc, and the
// run ends as asked, as at `Command:`.
TEST(HostServices, ScriptEndings) {
    constexpr UINT kDialogId = 9401;
    cadhost::registerDialogTemplate(cadhost::hostResourceHandle(),
                                    {kDialogId, L"Route", L"宋体", 9, 0, 0, 120, 40, cadhost::kModalDialogStyle,
                                     {cadhost::dlg::defPushButton(L"OK", IDOK, 10, 20, 40, 14),
                                      cadhost::dlg::pushButton(L"Cancel", IDCANCEL, 60, 20, 40, 14)}});
    static const auto showDialog = [] { CDialog(kDialogId).DoModal(); };
    static const auto askPoint = [] {
        ads_point p;
        acedGetPoint(nullptr, L"\nSpecify point: ", p);
    };
    const struct {
        const ACHAR* name;
        AcRxFunctionPtr function;
    } commands[] = {
        {L"ASKDIALOG", [] { showDialog(); }},
        {L"ASKDIALOGPOINT", [] { showDialog(); askPoint(); }},
        {L"ASKPOINT", [] { askPoint(); }},
        {L"ASKBOX", [] { MessageBox(nullptr, L"Go on?\nAll of it.", L"Ask", MB_YESNO); }},
        {L"ASKFILE", [] { CFileDialog(TRUE, L"txt").DoModal(); }},
    };
    for (const auto& c : commands) acedRegCmds->addCommand(L"ScriptEndings", c.name, c.name, ACRX_CMD_MODAL, c.function);
    enum From { kScript, kPiped, kTyped };
    const struct {
        const char* what;
        std::vector<std::wstring> script;
        std::wstring message;  // empty: the run ended as asked
        From from = kScript;
    } kCases[] = {
        {"after a whole command", {L"ASKDIALOG", L"OK"}, L""},
        {"at a prompt", {L"ASKPOINT"}, L"the script ended while a prompt waited for an answer: \"Specify point:\""},
        {"inside a dialog", {L"ASKDIALOG"}, L"the script ended while the dialog \"Route\" waited for an answer"},
        {"inside a dialog a prompt follows", {L"ASKDIALOGPOINT"},
         L"the script ended while the dialog \"Route\" waited for an answer"},
        {"inside a message box", {L"ASKBOX"},
         L"the script ended while the message box \"Go on?\" waited for an answer"},
        {"inside a file dialog", {L"ASKFILE"}, L"the script ended while the file dialog \"Open\" waited for an answer"},
        {"piped, at a prompt", {L"ASKPOINT"}, L"the script ended while a prompt waited for an answer: \"Specify point:\"",
         kPiped},
        {"piped, inside a dialog", {L"ASKDIALOG"}, L"the script ended while the dialog \"Route\" waited for an answer",
         kPiped},
        {"typed, at a prompt", {L"ASKPOINT"}, L"", kTyped},
        {"typed, inside a dialog a prompt follows", {L"ASKDIALOGPOINT"}, L"", kTyped},
        {"typed, inside a message box", {L"ASKBOX"}, L"", kTyped},
        {"typed, inside a file dialog", {L"ASKFILE"}, L"", kTyped},
    };
    cadhost::answerDialogsFromEditor();
    cadhost::InputSource& input = cadhost::editorInput();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        cadhost::newDocument();
        input.clear();
        std::wstring keys;
        for (const std::wstring& line : c.script) keys += line + L"\n";
        std::istringstream keyboard(cadhost::wideToUtf8(keys));
        if (c.from == kScript) input.setScript(c.script);
        else input.setKeyboard(&keyboard, c.from == kTyped);
        cadhost::CapturedOutput output;
        const cadhost::LoopResult result = cadhost::runCommandLoop();
        EXPECT_EQ(result.ok, c.message.empty()) << output.text();
        EXPECT_EQ(result.message, c.message);
        cadhost::closeAllDocuments();
    }
    acedRegCmds->removeGroup(L"ScriptEndings");
    cadhost::setUiIo(nullptr);
    input.clear();
}

}  // namespace

namespace {

TEST(HostServices, FloatingWindowsAndTheMouseOfDragsAreTheToolkits) {
    EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), adsw_acadMainWnd());
    cadhost::answerDialogsFromEditor();
    cadhost::EditorWindows* windows = cadhost::editorWindows();
    ASSERT_NE(windows, nullptr);
    POINT origin{0, 0};
    acedGetAcadDwgView()->ClientToScreen(&origin);
    EXPECT_EQ(windows->viewScreenOrigin(), CPoint(origin));
    windows->moveCursor(CPoint(origin.x + 10, origin.y + 20));
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(CPoint(at), CPoint(origin.x + 10, origin.y + 20));
    EXPECT_NE(acedGetWinNum(at.x, at.y), 0);
    std::wstring problem;
    EXPECT_FALSE(windows->applyFloatingWindowLine(L"ENTER", problem));
    EXPECT_EQ(problem, L"No floating window is open.");
    cadhost::setEditorWindows(nullptr);
    cadhost::setUiIo(nullptr);
}

// Only a prompt or a drag that waits takes a click on the view as its
// point (the crossing placement's typed chainage relies on it); otherwise,
// and for a mouse move, nothing reaches the editor's input.
TEST(HostServices, AClickOnTheDrawingViewWithNothingWaitingIsNoAnswer) {
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    CWnd* view = acedGetAcadDwgView();
    ASSERT_FALSE(cadhost::editorAwaitsInput());
    POINT at{40, 30};
    view->ClientToScreen(&at);
    SetCursorPos(at.x, at.y);
    ASSERT_EQ(WindowFromPoint(at), view->GetSafeHwnd());
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    view->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    cadhost::pumpMessages();
    EXPECT_FALSE(input.hasPending());
}

TEST(HostServices, DebugOutputIsKeptOutOfTheCommandLine) {
    cadhost::clearDebugOutput();
    cadhost::CapturedOutput out;
    OutputDebugString(L"打开实体失败!");
    OutputDebugStringW(nullptr);
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(cadhost::debugOutput().size(), 2u);
    EXPECT_EQ(cadhost::debugOutput().front(), L"打开实体失败!");
    EXPECT_EQ(cadhost::debugOutput().back(), L"");

    // A long session keeps only the latest entries.
    for (std::size_t i = 0; i < cadhost::kDebugOutputKept + 5; ++i) OutputDebugString(std::to_wstring(i).c_str());
    EXPECT_EQ(cadhost::debugOutput().size(), cadhost::kDebugOutputKept);
    EXPECT_EQ(cadhost::debugOutput().front(), L"5");
    cadhost::clearDebugOutput();
    EXPECT_TRUE(cadhost::debugOutput().empty());
}

}  // namespace

namespace {

// A drag whose first sample types Esc into the drawing view, as a floating
// window does when it ends the drag itself, and shows the prompt again.
class EscToTheViewJig : public AcEdJig {
public:
    DragStatus sampler() override {
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point);
        if (samples++ == 0) {
            acedGetAcadDwgView()->SendMessage(WM_CHAR, 27, 0);
            acedPostCommandPrompt();
        }
        return status;
    }
    Adesk::Boolean update() override { return Adesk::kTrue; }
    AcDbEntity* entity() const override { return nullptr; }
    int samples = 0;
};

TEST(HostServices, EscTypedIntoTheDrawingViewCancelsTheDragWaiting) {
    cadhost::InputSource& input = cadhost::editorInput();
    input.clear();
    input.setScript({L">1,1", L"5,5"});
    cadhost::CapturedOutput out;
    EscToTheViewJig jig;
    jig.setDispPrompt(L"\nWhere:");
    EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
    EXPECT_EQ(jig.samples, 2);
    // The first sample is the mouse's, as the drag starts.
    EXPECT_EQ(out.text(), "\nWhere:\nWhere:^C\n*Cancel*");
    EXPECT_TRUE(input.hasPending());  // the moves are still to be read
    input.clear();

    // Nothing waits: Esc into the view is no answer.
    acedGetAcadDwgView()->SendMessage(WM_CHAR, 27, 0);
    EXPECT_FALSE(input.hasPending());
}

}  // namespace
