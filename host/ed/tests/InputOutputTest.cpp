#include <gtest/gtest.h>

#include <sstream>

#include "AcEdDisplay.h"
#include "CommandLineOutput.h"
#include "InputSource.h"

using cadhost::CapturedOutput;
using cadhost::InputSource;

namespace {

std::vector<std::wstring> texts(InputSource& input) {
    std::vector<std::wstring> out;
    while (auto line = input.next()) out.push_back(line->text);
    return out;
}

TEST(InputSource, ScriptSkipsCommentsAndKeepsEmptyLinesAsEnter) {
    InputSource input;
    input.setScript({L"; a comment", L"LINE", L"", L"0,0\r", L";", L"^C"});
    auto first = input.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, L"LINE");
    EXPECT_TRUE(first->fromScript);
    EXPECT_EQ(first->lineNumber, 2);
    EXPECT_EQ(texts(input), (std::vector<std::wstring>{L"", L"0,0", L"^C"}));
    EXPECT_EQ(input.lineNumber(), 6);
    EXPECT_FALSE(input.next());
}

TEST(InputSource, SentStringsAndCodeAnswersComeBeforeTheScript) {
    InputSource input;
    input.setScript({L"A", L"B"});
    EXPECT_EQ(input.next()->text, L"A");
    input.sendString(L"_X\r\n(f 1)\n");
    input.pushCodeAnswers({L"W", L"0,0"});
    EXPECT_TRUE(input.next()->fromCode);
    input.popCodeAnswers();
    EXPECT_EQ(texts(input), (std::vector<std::wstring>{L"_X", L"(f 1)", L"B"}));
}

TEST(InputSource, KeyboardFollowsTheScript) {
    std::istringstream keys("typed\n\xe4\xb8\xad\n");
    InputSource input;
    input.setScript({L"first"});
    input.setKeyboard(&keys);
    EXPECT_TRUE(input.interactive());
    EXPECT_FALSE(input.next()->fromKeyboard);
    auto typed = input.next();
    EXPECT_TRUE(typed->fromKeyboard);
    EXPECT_EQ(typed->text, L"typed");
    EXPECT_EQ(input.next()->text, L"\u4e2d");
    EXPECT_FALSE(input.next());

    // Piped in, not typed: shown and judged as a script's lines.
    std::istringstream piped("LINE\n");
    input.setKeyboard(&piped, false);
    EXPECT_TRUE(input.interactive());
    auto line = input.next();
    EXPECT_EQ(line->text, L"LINE");
    EXPECT_FALSE(line->fromKeyboard);
}

TEST(InputSource, BreakIsTakenOnlyWhenEscIsNext) {
    InputSource input;
    input.setScript({L"; poll", L"^C", L"NEXT"});
    EXPECT_TRUE(input.takeBreak());
    EXPECT_FALSE(input.takeBreak());
    EXPECT_EQ(input.next()->text, L"NEXT");
    EXPECT_FALSE(input.takeBreak());
}

TEST(InputSource, FirstFailureIsKept) {
    InputSource input;
    input.setFailed(3, L"FOO", L"Unknown command");
    input.setFailed(5, L"BAR", L"later");
    EXPECT_TRUE(input.failed());
    EXPECT_EQ(input.failedLine(), 3);
    EXPECT_EQ(input.failedText(), L"FOO");
}

TEST(CommandLineOutput, CarriageReturnRewritesTheLine) {
    CapturedOutput out;
    acutPrintf(L"Start\n");
    acutPrintf(L"\rLoading 10%%");
    acutPrintf(L"\rLoading 100%%");
    EXPECT_EQ(out.text(), "Start\nLoading 100%");
    acutPrintf(L"\nDone %s %d\r\n", L"\u4e2d", 5);
    EXPECT_EQ(out.text(), "Start\nLoading 100%\nDone \xe4\xb8\xad 5\n");
}

TEST(CommandLineOutput, FlushedPromptStaysWhenTheLineIsRewritten) {
    CapturedOutput out;
    acedPrompt(L"Specify point: ");
    cadhost::flushOutput();
    acutPrintf(L"\rWorking");
    EXPECT_EQ(out.text(), "Specify point: \nWorking");
}

TEST(CommandLineOutput, ProgressMeterPrintsOneLine) {
    CapturedOutput out;
    acedSetStatusBarProgressMeter(L"Reading", 0, 200);
    for (int i = 0; i <= 200; ++i) acedSetStatusBarProgressMeterPos(i);
    acedRestoreStatusBar();
    EXPECT_EQ(out.text(), "Reading 100%\n");
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(5), -1);
}

}  // namespace
