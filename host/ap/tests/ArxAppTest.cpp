/*
 * Drives an AcRxArxApp subclass through its entry-point messages the way a loader would, with the
 * test itself standing in for the plug-in. The app is built from two tables: one command and two
 * Lisp functions. The test sends init and load-drawing messages, then runs the command and
 * evaluates both functions. It then sends unload messages and checks that both registrations are
 * gone.
 */
#include "AcEdCommandStack.h"
#include "AcEdLisp.h"
#include "AcRxArxApp.h"
#include "CommandLineOutput.h"
#include "Editor.h"
#include "HostDocuments.h"

#include <gtest/gtest.h>

namespace {

// Counts calls to countRun. It is reset just before COUNTRUN, so a count of 1 shows the command
// ran exactly once.
int timesRun = 0;
void countRun() { ++timesRun; }
int answerFirst() { return acedRetStr(L"first"); }
int answerSecond() { return acedRetInt(2); }

const AcRxArxCommand kCommands[] = {{L"ArxAppTest", L"CountRun", L"CountRun", ACRX_CMD_MODAL, &countRun}};
const AcRxArxLispFunction kLisp[] = {{L"arxtest_first", &answerFirst}, {L"arxtest_second", &answerSecond}};

class TestApp : public AcRxArxApp {
public:
    TestApp() : AcRxArxApp(kCommands, kLisp) {}
};

TestApp* served = nullptr;
// Forwards every Lisp call to the served app as kInvkSubrMsg and maps kRetOK to RTNORM, anything
// else to RTERROR; served must be set before any Lisp evaluation.
int serveInProcess(const void*) {
    return served->EntryPoint(AcRx::kInvkSubrMsg, nullptr) == AcRx::kRetOK ? RTNORM : RTERROR;
}

// The app as the loader drives it, without a library: the test is the plug-in.
TEST(ArxApp, TablesBecomeCommandsAndLispFunctionsByTheirPosition) {
    TestApp app;
    served = &app;
    cadhost::setLispInvoker(&serveInProcess);
    // The messaged app is set only around the EntryPoint calls and cleared before Lisp and
    // commands run.
    cadhost::setMessagedApp(&app);
    cadhost::newDocument();
    ASSERT_EQ(app.EntryPoint(AcRx::kInitAppMsg, &app), AcRx::kRetOK);
    // The pointer passed with kInitAppMsg comes back as the module instance.
    EXPECT_EQ(app.GetModuleInstance(), reinterpret_cast<HINSTANCE>(&app));
    ASSERT_NE(acedRegCmds->lookupLocalCmd(L"CountRun"), nullptr);
    ASSERT_EQ(app.EntryPoint(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
    cadhost::setMessagedApp(nullptr);

    cadhost::CapturedOutput output;
    cadhost::LispValue value;
    ASSERT_EQ(cadhost::evaluateLisp(L"(arxtest_second)", value), RTNORM);
    // arxtest_second returns the integer 2, which is read back here as a real.
    EXPECT_EQ(value.asReal(), 2);
    ASSERT_EQ(cadhost::evaluateLisp(L"(arxtest_first)", value), RTNORM);
    EXPECT_EQ(value.kind(), cadhost::LispValue::Kind::String);
    timesRun = 0;
    EXPECT_EQ(cadhost::runLine(L"COUNTRUN"), RTNORM);
    EXPECT_EQ(timesRun, 1);

    cadhost::setMessagedApp(&app);
    app.EntryPoint(AcRx::kUnloadDwgMsg, nullptr);
    app.EntryPoint(AcRx::kUnloadAppMsg, &app);
    cadhost::setMessagedApp(nullptr);
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"CountRun"), nullptr);
    // After kUnloadAppMsg the Lisp names no longer evaluate.
    EXPECT_NE(cadhost::evaluateLisp(L"(arxtest_first)", value), RTNORM);
    cadhost::closeAllDocuments();
    cadhost::setLispInvoker(nullptr);
}

}  // namespace
