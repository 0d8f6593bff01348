// The plug-in the end-to-end cases load, written as the package's plug-ins
// are: an MFC extension start-up, an application object with a command table
// and a LISP table, and calls of the host's document and profile services.

#include "AcApDocManager.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbLine.h"
#include "AcEdJig.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcEdPrompts.h"
#include "AcRxArxApp.h"
#include "AfxExtension.h"
#include "AfxWin.h"
#include "AfxWinApp.h"
#include "DialogTemplate.h"
#include "HostServices.h"
#include "WinModule.h"

#include <csignal>
#include <memory>
#include <new>
#include <string>

HINSTANCE _hdllInstance = nullptr;
static AFX_EXTENSION_MODULE TestPluginDLL = {FALSE, nullptr, nullptr};

extern "C" int APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        _hdllInstance = instance;
        if (!AfxInitExtensionModule(TestPluginDLL, instance)) return 0;
        new CDynLinkLibrary(TestPluginDLL);
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(TestPluginDLL);
    }
    return 1;
}

namespace {

// HELLO: greets the current drawing and asks for a name.
void hello() {
    acutPrintf(L"\nHello from the test plug-in in %s.", acDocManager->curDocument()->docTitle());
    ACHAR name[64] = {};
    if (acedGetString(0, L"\nYour name: ", name, 64) == RTNORM) acutPrintf(L"\nWelcome, %s.", name);
}

// REMEMBER: keeps an answer in the application profile.
void remember() {
    const int times = static_cast<int>(AfxGetApp()->GetProfileInt(L"E2eTest", L"Times", 0)) + 1;
    AfxGetApp()->WriteProfileInt(L"E2eTest", L"Times", times);
    acutPrintf(L"\nRemembered %d time(s).", times);
}

// (e2e_add a b): the sum of two numbers.
int e2eAdd() {
    double sum = 0;
    for (const resbuf* rb = acedGetArgs(); rb; rb = rb->rbnext) {
        if (rb->restype == RTREAL) sum += rb->resval.rreal;
        else if (rb->restype == RTSHORT) sum += rb->resval.rint;
        else return acedRetNil();
    }
    return acedRetReal(sum);
}

// (e2e_module): the file name of this plug-in's module, without its folder.
int e2eModule() {
    wchar_t path[MAX_PATH];
    GetModuleFileName(_hdllInstance, path, MAX_PATH);
    const std::wstring full(path);
    return acedRetStr(full.substr(full.rfind(L'\\') + 1).c_str());
}

// (e2e_later "text"): the text is run at the command line after this call.
int e2eLater() {
    const resbuf* rb = acedGetArgs();
    if (!rb || rb->restype != RTSTR) return acedRetNil();
    acDocManager->sendStringToExecute(acDocManager->curDocument(), rb->resval.rstring, false, false, false);
    return acedRetVoid();
}

// (e2e_killed "text"): prints the text and ends the process as a kill from
// outside does, in the middle of the call: nothing is flushed or saved.
int e2eKilled() {
    const resbuf* rb = acedGetArgs();
    if (rb && rb->restype == RTSTR) acutPrintf(L"\n%s", rb->resval.rstring);
    std::raise(SIGKILL);
    return acedRetNil();
}

// (e2e_exhausted): runs out of memory, as any call may that is given more
// than the machine holds.
int e2eExhausted() { throw std::bad_alloc(); }

// EXHAUST: draws a line from the origin, then runs out of memory half-way.
void exhaust() {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
    auto line = std::make_unique<AcDbLine>(AcGePoint3d::kOrigin, AcGePoint3d(10, 0, 0));
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line.get()) == Acad::eOk) line.release()->close();
    space->close();
    throw std::bad_alloc();
}

// A line from the origin whose end follows the cursor; it may send a typed
// point to the document at its first sample, as a dialog beside a drag does.
class LineJig : public AcEdJig {
public:
    explicit LineJig(const wchar_t* sendAtFirstSample = nullptr)
        : mLine(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin)), mSend(sendAtFirstSample) {
        setDispPrompt(L"\nEnd point [Close]: ");
        setKeywordList(L"Close");
    }
    ~LineJig() override { delete mLine; }

    DragStatus sampler() override {
        setUserInputControls(UserInputControls(kAccept3dCoordinates | kNullResponseAccepted));
        AcGePoint3d p;
        const DragStatus status = acquirePoint(p, AcGePoint3d::kOrigin);
        if (status != kNormal) return status;
        if (p == mEnd) return kNoChange;
        mEnd = p;
        if (++mSamples == 1 && mSend)
            acDocManager->sendStringToExecute(acDocManager->curDocument(), mSend, true, false, false);
        return kNormal;
    }
    Adesk::Boolean update() override { return mLine->setEndPoint(mEnd) == Acad::eOk; }
    AcDbEntity* entity() const override { return mLine; }
    // Adds the line to the drawing; the drawing owns it from then on.
    void place() {
        if (!append().isNull()) mLine = nullptr;
    }
    int samples() const { return mSamples; }
    const AcGePoint3d& end() const { return mEnd; }

private:
    AcDbLine* mLine;
    AcGePoint3d mEnd;
    const wchar_t* mSend;
    int mSamples = 0;
};

// DRAGLINE: drags a line from the origin and adds it where the point is
// accepted; DRAGSENT: the same, with the point 6,8 sent at the first sample.
void drag(const wchar_t* sendAtFirstSample) {
    LineJig jig(sendAtFirstSample);
    const AcEdJig::DragStatus status = jig.drag();
    acutPrintf(L"\nDrag status %d after %d sample(s).", static_cast<int>(status), jig.samples());
    if (status != AcEdJig::kNormal) return;
    jig.place();
    acutPrintf(L"\nLine to %g,%g.", jig.end().x, jig.end().y);
}

void dragLine() { drag(nullptr); }
void dragSent() { drag(L"6,8,0 "); }

// A floating window beside a drag, as the package's chainage windows are: a
// child of the main window with one edit; Enter sends its text to the
// document as a typed point, Esc gives the focus back to the drawing.
class CPointWindow : public CDialog {
public:
    static constexpr UINT IDD = 100;
    static constexpr int IDC_POINT = 206;

    CPointWindow() { SetTemplateResource(_hdllInstance); }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
            return CDialog::PreTranslateMessage(msg);
        if (msg->wParam == VK_ESCAPE) {
            ++escapes;
        } else {
            CString text;
            GetDlgItemText(IDC_POINT, text);
            acDocManager->sendStringToExecute(acDocManager->curDocument(), text + L" ", true, false, false);
        }
        ::SetFocus(adsw_acadMainWnd());
        return TRUE;
    }
    int escapes = 0;
};

// DRAGFLOAT: drags a line beside a floating window that can type its end.
void dragFloat() {
    cadhost::registerDialogTemplate(
        _hdllInstance, {CPointWindow::IDD, L"", L"宋体", 9, 0, 0, 80, 16, cadhost::kChildDialogStyle | WS_VISIBLE,
                        {cadhost::dlg::edit(CPointWindow::IDC_POINT, 2, 2, 76, 12).named(L"Point")}});
    CPointWindow window;
    if (!window.Create(CPointWindow::IDD)) return;
    acutPrintf(L"\nA floating window in the %s.", ::GetParent(window) == adsw_acadMainWnd() ? L"main window" : L"void");
    drag(nullptr);
    acutPrintf(L"\nEsc pressed %d time(s) in the window.", window.escapes);
}

const AcRxArxCommand kCommands[] = {
    {L"E2E_TEST", L"HELLO", L"HELLO", ACRX_CMD_MODAL, &hello},
    {L"E2E_TEST", L"REMEMBER", L"REMEMBER", ACRX_CMD_MODAL, &remember},
    {L"E2E_TEST", L"DRAGLINE", L"DRAGLINE", ACRX_CMD_MODAL, &dragLine},
    {L"E2E_TEST", L"DRAGSENT", L"DRAGSENT", ACRX_CMD_MODAL, &dragSent},
    {L"E2E_TEST", L"DRAGFLOAT", L"DRAGFLOAT", ACRX_CMD_MODAL, &dragFloat},
    {L"E2E_TEST", L"EXHAUST", L"EXHAUST", ACRX_CMD_MODAL, &exhaust},
};
const AcRxArxLispFunction kLisp[] = {
    {L"e2e_add", &e2eAdd},
    {L"e2e_module", &e2eModule},
    {L"e2e_later", &e2eLater},
    {L"e2e_killed", &e2eKilled},
    {L"e2e_exhausted", &e2eExhausted},
};

class TestPluginApp : public AcRxArxApp {
public:
    TestPluginApp() : AcRxArxApp(kCommands, kLisp) {}
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
        acutPrintf(L"\ntest plug-in: init");
        return result;
    }
    AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override {
        acutPrintf(L"\ntest plug-in: drawing %s loaded", acDocManager->curDocument()->docTitle());
        return AcRxArxApp::On_kLoadDwgMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override {
        acutPrintf(L"\ntest plug-in: drawing %s unloaded", acDocManager->curDocument()->docTitle());
        return AcRxArxApp::On_kUnloadDwgMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        acutPrintf(L"\ntest plug-in: unload");
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(TestPluginApp)
