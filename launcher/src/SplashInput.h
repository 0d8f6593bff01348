#pragma once
// The splash window's input, for the launcher only. At a terminal it waits
// up to one second for a line (^C is Esc and stops the start); otherwise, and
// when standard input is not a terminal (it stays unread for the host), the
// answer is "WAIT 1000", so the splash's timer ends it after one second.
// Output goes to the command line's output, each line read after the window's title.

#include "UiIo.h"

class CSplashInput : public cadhost::UiIo {
public:
    bool readLine(std::wstring& line) override;
    void print(std::wstring_view text) override;
    bool isTerminal() const override { return false; }
    bool keepsTranscript() const override { return true; }
};
