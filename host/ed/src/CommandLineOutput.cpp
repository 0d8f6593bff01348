#include "CommandLineOutput.h"
#include "MutedOutput.h"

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
    std::string pending;      // the unfinished line, not yet sent (a sink that is not live)
    bool lineStarted = false; // part of the current line went out already
    bool lineHasText = false; // the current line holds text, sent or pending
    bool afterInput = false;  // an answer just ended its line (endInputLine)
    // The current line holds a progress line only: the next one rewrites it.
    bool progress = false;
    std::size_t progressWidth = 0;  // its columns on a live sink
    int muted = 0;                  // MutedOutput objects alive

    OutputSink& target() {
        static StdoutSink out;
        return sink ? *sink : out;
    }
};

Output& output() {
    static Output state;
    return state;
}

// A line begins with nothing on it.
void startLine(Output& out) {
    out.lineStarted = false;
    out.lineHasText = false;
    out.progress = false;
    out.progressWidth = 0;
}

void sendPending(Output& out) {
    if (out.pending.empty()) return;
    out.target().write(out.pending);
    out.pending.clear();
    out.lineStarted = true;
}

// Columns a terminal gives the text: the characters this host prints beyond
// ASCII (Chinese, full-width signs) take two.
std::size_t columns(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80) ++n;
        else if (c >= 0xC0) n += 2;
    }
    return n;
}

void put(Output& out, std::string_view text) {
    if (text.empty()) return;
    out.lineHasText = true;
    if (out.target().live()) out.target().write(text);
    else out.pending += text;
}

void endLine(Output& out) {
    if (out.target().live()) {
        out.target().write("\n");
    } else {
        out.pending += '\n';
        out.target().write(out.pending);
        out.pending.clear();
    }
    startLine(out);
}

// Takes the current line back to its start, empty. A live sink overwrites
// what it showed; otherwise what was not sent is dropped, and a line partly
// sent is ended (it cannot be taken back).
void eraseLine(Output& out) {
    if (out.target().live()) {
        if (out.lineHasText) {
            // Built in place: "\r" + std::string(...) trips a false -Wrestrict of the optimised build.
            std::string blank(out.progressWidth + 2, ' ');
            blank.front() = blank.back() = '\r';
            out.target().write(blank);
        }
    } else if (out.lineStarted) {
        out.pending.clear();
        endLine(out);
    } else {
        out.pending.clear();
    }
    startLine(out);
}

// "\r" starts a progress line: it rewrites the one before, and after any
// other text it takes a line of its own, so that no message is overwritten.
void startProgressLine(Output& out) {
    if (out.progress) eraseLine(out);
    else if (out.lineHasText) endLine(out);
    out.progress = true;
}

void printUtf8(std::string_view text) {
    Output& out = output();
    if (out.muted > 0) return;
    if (out.afterInput && !text.empty()) {
        out.afterInput = false;
        if (text.starts_with("\r\n")) text.remove_prefix(2);
        else if (text.front() == '\n') text.remove_prefix(1);
    }
    // Text printed onto a progress line, without a "\r" of its own, makes it a line to keep.
    bool progressText = false;
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        const std::string_view run = text.substr(runStart, end - runStart);
        if (!run.empty()) {
            if (!progressText) out.progress = false;
            else if (out.target().live()) out.progressWidth += columns(run);
            put(out, run);
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        flushRun(i);
        if (text.substr(i).starts_with("\r\n")) ++i;
        progressText = text[i] == '\r';
        if (progressText) startProgressLine(out);
        else endLine(out);
        runStart = i + 1;
    }
    flushRun(text.size());
}

}  // namespace

void setOutputSink(OutputSink* sink) {
    Output& out = output();
    sendPending(out);
    out.sink = sink;
    startLine(out);
    out.afterInput = false;
}

void endInputLine() {
    Output& out = output();
    startLine(out);
    out.afterInput = true;
}

void printText(std::wstring_view text) { printUtf8(wideToUtf8(text)); }

void printOnOwnLine(std::wstring_view text) {
    const Output& out = output();
    if (!out.afterInput && out.lineHasText && !text.starts_with(L"\n")) printUtf8("\n");
    printText(text);
}

void clearProgressLine() {
    Output& out = output();
    if (!out.progress) return;
    eraseLine(out);
    // The line it stood on is empty now: the next message's line break is not needed.
    out.afterInput = true;
}

void flushOutput() {
    sendPending(output());
    std::fflush(stdout);
}

void flushEndedLines() { std::fflush(stdout); }

MutedOutput::MutedOutput() { ++output().muted; }

MutedOutput::~MutedOutput() { --output().muted; }

CapturedOutput::CapturedOutput() : mPrevious(output().sink) { setOutputSink(this); }

CapturedOutput::~CapturedOutput() { setOutputSink(mPrevious); }

std::string CapturedOutput::text() {
    return output().sink == this ? mText + output().pending : mText;
}

void CapturedOutput::clear() {
    mText.clear();
    if (output().sink == this) {
        Output& out = output();
        out.pending.clear();
        startLine(out);
        out.afterInput = false;
    }
}

}  // namespace cadhost
