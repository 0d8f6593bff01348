#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AcEdDisplay.h"
#include "CommandLineOutput.h"
#include "EditorState.h"
#include "InputSource.h"
#include "LimitedRun.h"
#include "ScratchFolder.h"
#include "TextEncoding.h"
#include "TextFile.h"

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

// A script read from a file costs memory near its size: 16 MiB of comment
// lines (the most a script may hold is 64 MiB), once some 700 MB as a string
// or two a line, is read and gone through within 64 MB more than the
// process had, and its lines are numbered as they come.
TEST(InputSource, AScriptTakesMemoryNearItsSize) {
    ScratchFolder scratch;
    {
        std::ofstream script(scratch.path() + "long.scr", std::ios::binary);
        const std::string comments(std::size_t{1} << 20, ';');
        for (std::size_t i = 0; i < comments.size(); i += 2) script << ";\n";
        for (int i = 0; i < 16; ++i) script.write(comments.data(), static_cast<std::streamsize>(comments.size())) << "\r\n";
        script << "LINE\r\n0,0\n";
    }
    const std::optional<std::string> read = runLimited(
        [&scratch] {
            InputSource input;
            if (!input.loadScript(cadhost::utf8ToWide(scratch.path() + "long.scr"))) return std::string("not read");
            std::string said;
            while (auto line = input.next()) said += cadhost::wideToUtf8(line->text) + " " + std::to_string(line->lineNumber) + "\n";
            return said;
        },
        {60, 64});
    EXPECT_EQ(read, "LINE 524305\n0,0 524306\n");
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

// Each line on its own, as a file's lines are decoded: UTF-8, else GBK.
TEST(InputSource, KeyboardLinesAreUtf8OrGbk) {
    std::istringstream piped("\xe7\x94\xb5\xe5\x8a\x9b\n\xB5\xE7\xC1\xA6\r\n");
    InputSource input;
    input.setKeyboard(&piped, false);
    EXPECT_EQ(texts(input), (std::vector<std::wstring>{L"电力", L"电力"}));
}

// The file a line names is its bytes, from a script, typed or piped in, as
// on the command line: a Latin-1 or GBK name keeps them (each byte that is
// no UTF-8 a code unit that stands for it), a UTF-8 one is its text. So is
// the rest of a line after a command ("SAVEAS café.dxf"). A text that came
// as text names itself, unless it holds U+FFFD no bytes explain.
TEST(InputSource, ALineNamesTheFileOfItsBytes) {
    const struct {
        const char* what;
        std::string line;
        std::size_t restFrom;  // npos: the whole line
        std::optional<std::wstring> name;
    } kCases[] = {
        {"ascii", "out.dxf", std::string::npos, L"out.dxf"},
        {"utf-8", "\xE4\xBA\x95" "1.dxf", std::string::npos, L"井1.dxf"},
        {"gbk", "\xBE\xAE" "1.dxf", std::string::npos, L"\xDCBE\xDCAE" L"1.dxf"},
        {"latin-1", "caf\xE9.dxf", std::string::npos, L"caf\xDCE9.dxf"},
        {"latin-1 after a command", "SAVEAS caf\xE9.dxf  ", 7, L"caf\xDCE9.dxf"},
        {"gbk after a command", "OPEN \xBE\xAE" "1.dxf", 5, L"\xDCBE\xDCAE" L"1.dxf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        for (const bool typed : {false, true}) {
            std::istringstream keys(c.line + "\r\n");
            InputSource input;
            input.setKeyboard(&keys, typed);
            std::optional<InputSource::Line> line = input.next();
            ASSERT_TRUE(line);
            if (c.restFrom != std::string::npos) {
                std::wstring rest = line->text.substr(c.restFrom);
                rest.erase(rest.find_last_not_of(L' ') + 1);
                input.typeAhead(rest, c.restFrom);
                line = input.next();
                ASSERT_TRUE(line);
            }
            EXPECT_EQ(InputSource::fileNameIn(*line), c.name);
        }
        InputSource script;
        script.setScriptLines({cadhost::decodeSourceLine(c.line)});
        if (c.restFrom == std::string::npos) {
            EXPECT_EQ(InputSource::fileNameIn(*script.next()), c.name);
        }
    }
    InputSource::Line fromCode;
    fromCode.text = L"caf\uFFFD.dxf";
    fromCode.fromCode = true;
    EXPECT_EQ(InputSource::fileNameIn(fromCode), std::nullopt);
    fromCode.text = L"井1.dxf";
    EXPECT_EQ(InputSource::fileNameIn(fromCode), L"井1.dxf");
}

TEST(InputSource, KeyboardLineNoPromptCanTakeIsNeverHandedOut) {
    std::wstring startOfZeros;
    for (int i = 0; i < 20; ++i) startOfZeros += L"\\0";
    const struct {
        const char* what;
        std::string line;
        std::wstring shown;
        std::string reason;  // ASCII
    } kCases[] = {
        {"a NUL", std::string("ab\0cd", 5), L"ab\\0cd", "the line holds a NUL byte"},
        // As `cadhost < /dev/zero` pipes it: NULs without a line end.
        {"beyond the largest text file", std::string(cadhost::kLargestTextFile + 1, '\0'), startOfZeros + L"...",
         "the line is longer than 64 MiB, the most a line may hold"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string lines = c.line + "\nnext\n";
        std::istringstream piped(lines);
        InputSource input;
        input.setKeyboard(&piped, false);
        EXPECT_FALSE(input.next());
        EXPECT_TRUE(input.failed());
        EXPECT_EQ(input.failedLine(), 0);
        EXPECT_EQ(input.failedText(), c.shown);
        EXPECT_EQ(input.failedReason(), std::wstring(c.reason.begin(), c.reason.end()));

        // Typed: said and asked again, the prompt waiting shown again.
        std::istringstream typed(lines);
        InputSource terminal;
        terminal.setKeyboard(&typed, true);
        cadhost::editorState().waitingPrompt = L"\nSpecify point: ";
        CapturedOutput out;
        EXPECT_EQ(terminal.next()->text, L"next");
        EXPECT_FALSE(terminal.failed());
        EXPECT_EQ(out.text(), "\n" + c.reason + ": type it again.\nSpecify point: ");
        cadhost::editorState().waitingPrompt.clear();
    }
}

// A terminal, unlike a file, gives more after its end: Ctrl-D, then what is
// typed after it.
class EndsThenGoesOn : public std::streambuf {
protected:
    int_type underflow() override {
        if (!ended_) {
            ended_ = true;
            return traits_type::eof();
        }
        setg(more_, more_, more_ + sizeof more_ - 1);
        return traits_type::to_int_type(*gptr());
    }

private:
    bool ended_ = false;
    char more_[8] = "LINE\n";
};

// The end of what is typed at a terminal ends the keyboard for good: the
// prompts after it are cancelled too, never left waiting for more keys. Lines
// piped in end as a script does.
TEST(InputSource, TheEndOfTypingEndsTheKeyboard) {
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "typed" : "piped");
        EndsThenGoesOn keys;
        std::istream keyboard(&keys);
        InputSource input;
        input.setKeyboard(&keyboard, terminal);
        EXPECT_FALSE(input.next());
        EXPECT_EQ(input.typingEnded(), terminal);
        EXPECT_FALSE(input.next());
        input.setKeyboard(&keyboard, terminal);
        EXPECT_FALSE(input.typingEnded());
    }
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

// What a terminal shows of what a live sink was sent: "\r" goes back to the
// start of the line, which the text after it overwrites.
class Screen : public cadhost::OutputSink {
public:
    Screen() { cadhost::setOutputSink(this); }
    ~Screen() override { cadhost::setOutputSink(nullptr); }
    void write(std::string_view utf8) override {
        for (char c : utf8) {
            if (c == '\n') {
                mLines.emplace_back();
                mColumn = 0;
            } else if (c == '\r') {
                mColumn = 0;
            } else {
                std::string& line = mLines.back();
                if (mColumn < line.size()) line[mColumn] = c;
                else line += c;
                ++mColumn;
            }
        }
    }
    bool live() const override { return true; }
    // The lines shown, trailing blanks cut.
    std::string shown() const {
        std::string out;
        for (std::size_t i = 0; i < mLines.size(); ++i) {
            std::string line = mLines[i];
            line.erase(line.find_last_not_of(' ') + 1);
            out += (i ? "\n" : "") + line;
        }
        return out;
    }

private:
    std::vector<std::string> mLines{std::string()};
    std::size_t mColumn = 0;
};

// Progress lines rewrite one another, never a message: one printed between
// two of them stands on its own line and stays, on a terminal and in a
// transcript alike.
TEST(CommandLineOutput, AMessageBetweenTwoProgressLinesStays) {
    struct Case {
        std::vector<const wchar_t*> printed;
        const char* shown;
    } kCases[] = {
        {{L"\rLoading 10%", L"\rLoading 20%"}, "Loading 20%"},
        {{L"\rLoading 10%", L"\nWell file wrong!", L"\rLoading 20%"}, "Loading 10%\nWell file wrong!\nLoading 20%"},
        {{L"\rLoading 10%", L"\nNo well type!", L"\nWell file wrong!", L"\rLoading 90%", L"\rLoading 95%"},
         "Loading 10%\nNo well type!\nWell file wrong!\nLoading 95%"},
        // Text printed onto a progress line makes a line to keep.
        {{L"\rLoading 10%", L" skipped", L"\rLoading 20%"}, "Loading 10% skipped\nLoading 20%"},
        {{L"Start", L"\rLoading 100%", L"\nDone"}, "Start\nLoading 100%\nDone"},
        {{L"\r 处理:|", L"\r 处理:/", L"\n获得井规格信息失败!", L"\r 处理:-"}, " 处理:/\n获得井规格信息失败!\n 处理:-"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        {
            CapturedOutput held;
            for (const wchar_t* text : c.printed) cadhost::printText(text);
            EXPECT_EQ(held.text(), c.shown);
        }
        Screen screen;
        for (const wchar_t* text : c.printed) cadhost::printText(text);
        EXPECT_EQ(screen.shown(), c.shown);
    }
}

// In a transcript (the editor's input is a script) the meter shows its start
// and its 100 % only; a meter that ends short of 100 % is cleared, as the
// status bar drops it. A message printed while it runs stays.
TEST(CommandLineOutput, ProgressMeterInATranscriptShowsItsStartAndItsEnd) {
    struct Case {
        int last;                      // the last position set, of 0..4
        const wchar_t* messageAt2;     // printed after position 2, if any
        const char* shown;
    } kCases[] = {
        {4, nullptr, "Reading 100%\nNext"},
        {3, nullptr, "Next"},
        {3, L"\nWell file wrong!", "Reading 0%\nWell file wrong!\nNext"},
        {4, L"\nWell file wrong!", "Reading 0%\nWell file wrong!\nReading 100%\nNext"},
    };
    cadhost::editorInput().clear();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        CapturedOutput out;
        acedSetStatusBarProgressMeter(L"Reading", 0, 4);
        for (int i = 1; i <= c.last; ++i) {
            acedSetStatusBarProgressMeterPos(i);
            if (i == 2 && c.messageAt2) acutPrintf(c.messageAt2);
        }
        acedRestoreStatusBar();
        acutPrintf(L"\nNext");
        EXPECT_EQ(out.text(), c.shown);
    }
}

TEST(CommandLineOutput, ProgressMeterAtATerminalShowsEveryStepInPlace) {
    std::istringstream typed("");
    cadhost::editorInput().setKeyboard(&typed, /*terminal=*/true);
    {
        Screen screen;
        acedSetStatusBarProgressMeter(L"Reading", 0, 200);
        for (int i = 0; i <= 120; ++i) acedSetStatusBarProgressMeterPos(i);
        acutPrintf(L"\nWell file wrong!");
        for (int i = 121; i <= 200; ++i) acedSetStatusBarProgressMeterPos(i);
        acedRestoreStatusBar();
        acutPrintf(L"\nNext");
        EXPECT_EQ(screen.shown(), "Reading 60%\nWell file wrong!\nReading 100%\nNext");
    }
    {
        // Short of 100 % it is erased where it stood.
        Screen screen;
        acutPrintf(L"\nAsked: 1\n");
        cadhost::endInputLine();
        acedSetStatusBarProgressMeter(L"Reading", 0, 200);
        for (int i = 0; i < 200; ++i) acedSetStatusBarProgressMeterPos(i);
        acedRestoreStatusBar();
        acutPrintf(L"\nNext");
        EXPECT_EQ(screen.shown(), "\nAsked: 1\nNext");
    }
    cadhost::editorInput().clear();
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(5), -1);
}
}  // namespace
