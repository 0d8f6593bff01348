#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdLisp.h"
#include "AcEdPrompts.h"
#include "EditorTestUtil.h"

namespace {

using cadhost::editorInput;
using cadhost::runCommandLoop;

// A script that must stop at a line, with the message the run gives.
struct ScriptStop {
    const char* label;
    std::vector<std::wstring> script;
    int line;
    std::wstring message;
};

class CommandLine : public cadhost::test::EditorTest {
protected:
    ~CommandLine() override {
        acedRegCmds->removeGroup(L"TestCmds");
        cadhost::forgetApp(nullptr);
        cadhost::setCurrentDocument(nullptr);
    }

    // Runs the case's script on a clear output: it stops where and as the case says.
    void expectStop(const ScriptStop& c) {
        editorInput().clear();
        answers(c.script);
        out.clear();
        const auto result = runCommandLoop();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.message, c.message);
    }
};

void pointCommand() {
    ads_point p;
    if (acedGetPoint(nullptr, L"\nSpecify point: ", p) == RTNORM) acutPrintf(L"\nGot %.1f,%.1f", p[X], p[Y]);
    acutPrintf(L"\n");
}

// LISP functions served directly: 0 echoes its arguments as a list, 1 returns nothing.
int echoArgs() { return acedRetList(acedGetArgs()) == RTNORM ? RSRSLT : RSERR; }
int quiet() {
    acedRetVoid();
    return RSRSLT;
}
int failing() { return RSERR; }
int serve() {
    switch (acedGetFunCode()) {
    case 0: return echoArgs();
    case 1: return quiet();
    default: return failing();
    }
}

void defineFunctions() {
    acedDefun(L"echo", 0);
    acedDefun(L"quiet", 1);
    acedDefun(L"bad", 2);
    for (int code = 0; code < 3; ++code) acedRegFunc(serve, code);
}

TEST_F(CommandLine, RunsCommandsByLocalOrGlobalNameWithScriptedAnswers) {
    acedRegCmds->addCommand(L"TestCmds", L"_PickIt", L"Pick", ACRX_CMD_MODAL, pointCommand);
    answers({L"; comment", L"pick", L"1,2", L"_PICKIT", L"@1,1"});
    auto result = runCommandLoop();
    EXPECT_TRUE(result.ok) << cadhost::wideToUtf8(result.message);
    EXPECT_EQ(out.text(),
              "\nCommand: pick\nSpecify point: 1,2\nGot 1.0,2.0\n"
              "\nCommand: _PICKIT\nSpecify point: @1,1\nGot 2.0,3.0\n");
}

// A plug-in's command of a host command's name runs; ".NAME" still runs the host's.
TEST_F(CommandLine, PluginCommandsWinOverTheHostsAndDotAsksForTheHosts) {
    acedRegCmds->addCommand(L"TestCmds", L"ID", L"ID", ACRX_CMD_MODAL, pointCommand);
    answers({L"ID", L"1,2", L".ID", L"3,4", L"_ID", L"5,6"});
    ASSERT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(out.text(),
              "\nCommand: ID\nSpecify point: 1,2\nGot 1.0,2.0\n"
              "\nCommand: .ID\nSpecify point: 3,4\nX = 3.0000     Y = 4.0000     Z = 0.0000"
              "\nCommand: _ID\nSpecify point: 5,6\nGot 5.0,6.0\n");
}

// A command's first answer may follow it on the command line.
TEST_F(CommandLine, ACommandMayTakeItsFirstAnswerOnItsLine) {
    acedRegCmds->addCommand(L"TestCmds", L"_PickIt", L"Pick", ACRX_CMD_MODAL, pointCommand);
    answers({L"pick 1,2", L"nosuch 1,2"});
    auto result = runCommandLoop();
    EXPECT_EQ(out.text(), "\nCommand: pick 1,2\nSpecify point: 1,2\nGot 1.0,2.0\n"
                          "\nCommand: nosuch 1,2\nUnknown command \"NOSUCH 1,2\".  Type HELP for the list of commands.");
    EXPECT_FALSE(result.ok);
}

TEST_F(CommandLine, UnknownCommandStopsTheRunAtItsLine) {
    answers({L"REDRAW", L"NOSUCH", L"REDRAW"});
    auto result = runCommandLoop();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 2);
    EXPECT_NE(out.text().find("\nCommand: NOSUCH\nUnknown command \"NOSUCH\".  Type HELP for the list of commands."), std::string::npos);
    EXPECT_TRUE(editorInput().hasPending());

    editorInput().clear();
    answers({L"(nosuch 1)", L"REDRAW"});
    result = runCommandLoop();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 1);

    // A BOM, which shows nothing, is shown where it stands.
    editorInput().clear();
    out.clear();
    answers({L"CIR\uFEFFCLE"});
    result = runCommandLoop();
    EXPECT_NE(out.text().find("Unknown command \"CIR\\uFEFFCLE\"."), std::string::npos) << out.text();
    EXPECT_EQ(result.message, L"script line 1 \"CIR\\uFEFFCLE\": not a command or a defined function");
}

// A line whose LISP cannot be read stops the run with the reader's error,
// never as a line that names no command: nesting deeper than LISP reads
// (1001 levels), a paren too many, a dotted pair of three.
TEST_F(CommandLine, ALineWhoseLispCannotBeReadStopsTheRunSayingWhy) {
    const std::wstring deep = std::wstring(1001, L'(') + L"1" + std::wstring(1001, L')');
    const ScriptStop kCases[] = {
        {"nesting", {L"REDRAW", deep, L"REDRAW"}, 2,
         L"script line 2 \"" + deep + L"\": nested deeper than 1000 levels on input"},
        {"a paren too many", {L"(+ 1 2))", L"REDRAW"}, 1, L"script line 1 \"(+ 1 2))\": extra right paren on input"},
        {"a dotted pair of three", {L"(list 1 . 2 3)", L"REDRAW"}, 1,
         L"script line 1 \"(list 1 . 2 3)\": malformed dotted pair on input"},
    };
    for (const ScriptStop& c : kCases) {
        SCOPED_TRACE(c.label);
        expectStop(c);
    }
}

// The run stops at the script line the refused answer came from, or that
// ran the LISP command that gave it.
TEST_F(CommandLine, RefusedAnswerStopsTheRun) {
    acedRegCmds->addCommand(L"TestCmds", L"PickIt", L"PickIt", ACRX_CMD_MODAL, pointCommand);
    const ScriptStop kCases[] = {
        {"a script line", {L"PICKIT", L"nonsense", L"REDRAW"}, 2, L"script line 2 \"nonsense\": Invalid point."},
        {"an answer of LISP's command", {L"REDRAW", L"(command \"PICKIT\" \"abc\")", L"REDRAW"}, 2,
         L"script line 2 \"abc\": Invalid point."},
        {"an answer of LISP's command on a later line", {L"(command \"PICKIT\"", L"\"abc\")", L"REDRAW"}, 2,
         L"script line 2 \"abc\": Invalid point."},
    };
    for (const ScriptStop& c : kCases) {
        SCOPED_TRACE(c.label);
        expectStop(c);
    }
}

// A NUL would end the answer there: "ab\0cd" taken as "ab".
TEST_F(CommandLine, ScriptLineHoldingANulStopsTheRunThere) {
    acedRegCmds->addCommand(L"TestCmds", L"PickIt", L"PickIt", ACRX_CMD_MODAL, pointCommand);
    defineFunctions();
    using namespace std::string_literals;
    const ScriptStop cases[] = {
        {"command", {L"REDRAW", L"RED\0RAW"s, L"REDRAW"}, 2, L"script line 2 \"RED\\0RAW\": the line holds a NUL byte"},
        {"point", {L"PICKIT", L"1,2\0junk"s, L"REDRAW"}, 2, L"script line 2 \"1,2\\0junk\": the line holds a NUL byte"},
        {"lisp string", {L"(echo \"ab\0cd\")"s}, 1, L"script line 1 \"(echo \"ab\\0cd\")\": the line holds a NUL byte"},
        {"lisp on", {L"(echo", L"\"ab\0cd\")"s}, 2, L"script line 2 \"\"ab\\0cd\")\": the line holds a NUL byte"},
    };
    for (const ScriptStop& c : cases) {
        SCOPED_TRACE(c.label);
        expectStop(c);
        // Nothing of the line was taken, nor an expression run without it.
        EXPECT_EQ(out.text().find("ab"), std::string::npos) << out.text();
        EXPECT_EQ(out.text().find("error"), std::string::npos) << out.text();
    }
}

// A script that ends while a prompt waits, or inside a LISP expression it
// opened (which, run cut short, would be another), says so.
TEST_F(CommandLine, ScriptEndingInsideAPromptIsReported) {
    acedRegCmds->addCommand(L"TestCmds", L"PickIt", L"PickIt", ACRX_CMD_MODAL, pointCommand);
    defineFunctions();
    const ScriptStop kCases[] = {
        {"a prompt", {L"PICKIT"}, 1, L"the script ended while a prompt waited for an answer: \"Specify point:\""},
        {"an expression", {L"REDRAW", L"(echo 1"}, 2, L"script line 2 \"(echo 1\": the script ended inside the expression"},
        {"an expression over lines", {L"(echo 1", L"(echo 2)", L"; a comment"}, 1,
         L"script line 1 \"(echo 1\": the script ended inside the expression"},
        {"a string", {L"(echo \"1)"}, 1, L"script line 1 \"(echo \"1)\": the script ended inside the expression"},
    };
    for (const ScriptStop& c : kCases) {
        SCOPED_TRACE(c.label);
        expectStop(c);
        // Nothing of it ran.
        EXPECT_EQ(out.text().find("error"), std::string::npos) << out.text();
    }
}

TEST_F(CommandLine, SentStringsRunBeforeTheNextScriptLine) {
    acedRegCmds->addCommand(L"TestCmds", L"PickIt", L"PickIt", ACRX_CMD_MODAL, [] {
        editorInput().sendString(L"(echo \"sent\")\n");
    });
    answers({L"PICKIT", L"(echo \"script\")"});
    defineFunctions();
    EXPECT_TRUE(runCommandLoop().ok);
    EXPECT_EQ(out.text(),
              "\nCommand: PICKIT\nCommand: (echo \"sent\")\n(\"sent\")\n"
              "Command: (echo \"script\")\n(\"script\")");
}

TEST_F(CommandLine, LispCallsGetTheirArgumentsAndPrintTheirValue) {
    defineFunctions();
    struct Case {
        const wchar_t* line;
        const char* printed;
    } cases[] = {
        {L"(echo 1 2.5 \"x\" '(1 2) '(1 2 3) '(a (1 \"b\")) nil T)",
         "\n(1 2.5 \"x\" (1.0 2.0) (1.0 2.0 3.0) (\"A\" (1 \"b\")) nil T)"},
        {L"(ECHO (echo 70000))", "\n((70000))"},
        {L"(quiet)", ""},
        {L"(bad)", "\n; error: function BAD failed"},
        {L"(nosuch 1)", "\n; error: no function definition: NOSUCH"},
        {L"(echo", "\n; error: malformed list on input"},
        {L"(quote (1 2))", "\n(1 2)"},
    };
    for (const auto& c : cases) {
        out.clear();
        cadhost::runLine(c.line);
        EXPECT_EQ(out.text(), c.printed) << cadhost::wideToUtf8(c.line);
    }
}

TEST_F(CommandLine, LispFunctionsBelongToTheirDocument) {
    auto* first = reinterpret_cast<AcDbDatabase*>(0x10);
    auto* second = reinterpret_cast<AcDbDatabase*>(0x20);
    cadhost::setCurrentDocument(first);
    defineFunctions();
    cadhost::setCurrentDocument(second);
    cadhost::LispValue value;
    EXPECT_EQ(cadhost::evaluateLisp(L"(echo 1)", value), RTERROR);
    cadhost::setCurrentDocument(first);
    EXPECT_EQ(cadhost::evaluateLisp(L"(echo 1)", value), RTNORM);
    EXPECT_EQ(cadhost::printLisp(value), L"(1)");
    EXPECT_EQ(acedUndef(L"ECHO", 0), RTNORM);
    EXPECT_EQ(cadhost::evaluateLisp(L"(echo 1)", value), RTERROR);
    cadhost::documentClosed(first);
    EXPECT_EQ(cadhost::currentDocument(), nullptr);
}

// The poll for Esc takes a key pressed while the work runs (sent to the
// document, as the drawing view sends it); a script's "^C" is the answer of
// the prompt that comes next, whatever the work polls before it.
TEST_F(CommandLine, UserBreakTakesAnEscPressedNotAScriptLine) {
    answers({L"^C", L"next"});
    EXPECT_FALSE(acedUsrBrk());
    cadhost::editorInput().sendString(L"^C");
    EXPECT_TRUE(acedUsrBrk());
    EXPECT_FALSE(acedUsrBrk());
    ads_point p;
    EXPECT_EQ(acedGetPoint(nullptr, L"\nPoint: ", p), RTCAN);
    EXPECT_EQ(cadhost::editorInput().next()->text, L"next");
}

TEST_F(CommandLine, TemporaryVectorsLastUntilRedraw) {
    ads_point a = {0, 0, 0}, b = {1, 1, 0};
    acedGrDraw(a, b, 1, 0);
    ASSERT_EQ(cadhost::temporaryVectors().size(), 1u);
    EXPECT_EQ(cadhost::temporaryVectors()[0].to, AcGePoint3d(1, 1, 0));
    answers({L"REDRAW"});
    EXPECT_TRUE(runCommandLoop().ok);
    EXPECT_TRUE(cadhost::temporaryVectors().empty());
}

}  // namespace
