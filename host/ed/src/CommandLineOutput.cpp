#include "CommandLineOutput.h"

#include <unistd.h>

#include <cstdio>

#include "TextEncoding.h"

namespace cadhost {

namespace {
class StdoutSink : public OutputSink {
public:
    void write(std::string_view utf8) override {
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        if (mLive) std::fflush(stdout);
    }
    bool live() const override { return mLive; }

private:
    bool mLive = isatty(STDOUT_FILENO) != 0;
};

// The line discipline between the printers and the sink.
struct Output {
    OutputSink* sink = nullptr;
    std::string pending;      // the unfinished line, not yet sent
    bool lineStarted = false; // part of the current line went out already
    bool afterInput = false;  // an answer just ended its line (endInputLine)

    OutputSink& target() {
        static StdoutSink out;
        return sink ? *sink : out;
    }
};

Output& output() {
    static Output state;
    return state;
}

void sendPending(Output& out) {
    if (out.pending.empty()) return;
    out.target().write(out.pending);
    out.pending.clear();
    out.lineStarted = true;
}
}  // namespace

void setOutputSink(OutputSink* sink) {
    Output& out = output();
    sendPending(out);
    out.sink = sink;
    out.lineStarted = false;
    out.afterInput = false;
}

void endInputLine() { output().afterInput = true; }

namespace {
void printUtf8(std::string_view text) {
    Output& out = output();
    if (out.afterInput && !text.empty()) {
        out.afterInput = false;
        if (text.starts_with("\r\n")) text.remove_prefix(2);
        else if (text.front() == '\n') text.remove_prefix(1);
    }
    if (out.target().live()) {
        out.target().write(text);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\r') {
            out.pending.clear();
            if (out.lineStarted) out.target().write("\n");
            out.lineStarted = false;
        } else if (c == '\n') {
            out.pending += '\n';
            out.target().write(out.pending);
            out.pending.clear();
            out.lineStarted = false;
        } else {
            out.pending += c;
        }
    }
}

}  // namespace

void printText(std::wstring_view text) { printUtf8(wideToUtf8(text)); }

void printOnOwnLine(std::wstring_view text) {
    const Output& out = output();
    const bool midLine = !out.afterInput && (!out.pending.empty() || out.lineStarted);
    if (midLine && !text.starts_with(L"\n")) printUtf8("\n");
    printText(text);
}

void flushOutput() {
    sendPending(output());
    std::fflush(stdout);
}

CapturedOutput::CapturedOutput() : mPrevious(output().sink) { setOutputSink(this); }

CapturedOutput::~CapturedOutput() { setOutputSink(mPrevious); }

std::string CapturedOutput::text() {
    return output().sink == this ? mText + output().pending : mText;
}

void CapturedOutput::clear() {
    mText.clear();
    if (output().sink == this) {
        output().pending.clear();
        output().lineStarted = false;
        output().afterInput = false;
    }
}

}  // namespace cadhost
