#include "SplashInput.h"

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
    print(line + L"\n");
    return true;
}

void CSplashInput::print(std::wstring_view text) { std::cout << cadhost::wideToUtf8(text) << std::flush; }
