#pragma once
// The command line's output: everything acutPrintf, acedPrompt and the
// prompts print, and the echo of scripted answers. Text is UTF-8 to a sink;
// by default stdout.
//
// A carriage return ("\r") starts a progress line: it rewrites the progress
// line before it in place, and after any other text it starts a line of its
// own, so a message printed between two progress lines stays. On a terminal
// the text goes out at once; to any other sink the unfinished line is held
// until its end ("\n") or until input is read (flushOutput), so a rewritten
// line leaves only its last state.

#include <string>
#include <string_view>

namespace cadhost {

class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void write(std::string_view utf8) = 0;
    // A live sink (a terminal) receives "\r" as written and every piece at once.
    virtual bool live() const { return false; }
};

// Installs a sink (null: stdout again). The caller keeps it alive while installed.
void setOutputSink(OutputSink* sink);

// Prints wide text on the command line.
void printText(std::wstring_view text);
// Prints text that starts a line of its own: after a line break when the
// current line holds text already.
void printOnOwnLine(std::wstring_view text);
// The answer just read ended its line (the user's Enter, or the end of its
// echo). Messages start with their own line break ("\nCommand: "), so the one
// that comes right after an answer is that Enter and is not printed again:
// each prompt and message starts a new line, and none leaves an empty one.
void endInputLine();
// Erases the progress line (a meter that ends short of 100 %) when nothing
// was printed after it; lines printed before it stay.
void clearProgressLine();
// Sends the unfinished line to the sink (before reading an answer, and at exit).
void flushOutput();
// Passes the lines sent to stdout on from its buffer, so that a run killed
// later still shows them; the unfinished line stays held.
void flushEndedLines();

// Collects the output while it lives (for tests and transcripts); restores the
// previous sink when destroyed.
class CapturedOutput : public OutputSink {
public:
    CapturedOutput();
    ~CapturedOutput() override;
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    void write(std::string_view utf8) override { mText += utf8; }
    // What was printed so far, the unfinished line included.
    std::string text();
    void clear();

private:
    OutputSink* mPrevious;
    std::string mText;
};

}  // namespace cadhost
