#include "SplashInput.h"

#include "CommandLineOutput.h"
#include "TextEncoding.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <string>

bool CSplashInput::readLine(std::wstring& line) {
    line = L"WAIT 1000";
    if (::isatty(STDIN_FILENO)) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        std::string typed;
        if (::poll(&in, 1, 1000) > 0 && std::getline(std::cin, typed)) line = cadhost::utf8ToWide(typed);
    }
    cadhost::printText(line + L"\n");
    cadhost::endInputLine();
    return true;
}

// The window's title starts a line of its own, after the requests recorded before it.
void CSplashInput::print(std::wstring_view text) {
    cadhost::printOnOwnLine(text);
    cadhost::flushOutput();
}
