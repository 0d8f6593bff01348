/*
 * Chooses where the host reads input lines and writes text. uiIo returns the installed UiIo, or a
 * console one that reads stdin lines, drops a trailing carriage return, decodes them, and prints
 * UTF-8 with a flush after each call. ScopedUiIo installs a UiIo for its lifetime and then
 * restores the one before it, so scopes nest. QueueUiIo serves queued lines and collects output
 * for takeOutput.
 */
#include "UiIo.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "TextEncoding.h"
#include "TextFile.h"

namespace cadhost {
namespace {

class StandardUiIo : public UiIo {
public:
    bool readLine(std::wstring& line) override {
        std::string bytes;
        if (stopped_ || !std::getline(std::cin, bytes)) return false;
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        line = decodeText(bytes);
        return true;
    }
    void print(std::wstring_view text) override {
        std::cout << wideToUtf8(text);
        std::cout.flush();
    }
    bool isTerminal() const override { return isatty(STDIN_FILENO) != 0; }
    bool refuse(std::wstring_view) override {
        // Off a terminal a refusal stops all further reads; on a terminal it returns false and
        // reading goes on. The reason is not used.
        stopped_ = !isTerminal();
        return stopped_;
    }
    bool stopped() const override { return stopped_; }

private:
    bool stopped_ = false;
};

UiIo*& current() {
    static UiIo* io = nullptr;
    return io;
}

}  // namespace

void setUiIo(UiIo* io) { current() = io; }

UiIo& uiIo() {
    static StandardUiIo standard;
    return current() ? *current() : standard;
}

bool QueueUiIo::readLine(std::wstring& line) {
    if (lines_.empty() || stopped()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
}

bool QueueUiIo::refuse(std::wstring_view reason) {
    if (terminal_) return false;
    // Only the first refusal's reason is kept.
    if (refused_.empty()) refused_ = reason;
    return true;
}

std::wstring QueueUiIo::takeOutput() { return std::exchange(output_, {}); }

ScopedUiIo::ScopedUiIo(UiIo& io) : previous_(current()) { current() = &io; }
ScopedUiIo::~ScopedUiIo() { current() = previous_; }

}  // namespace cadhost
