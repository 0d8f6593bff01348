#pragma once
// Dialog answers from a list of lines, with a look at the dialog before each
// line is read (while the dialog is up).

#include "UiIo.h"

#include <functional>

class ProbingUiIo : public cadhost::QueueUiIo {
public:
    std::function<void()> probe;
    bool readLine(std::wstring& line) override {
        if (probe) probe();
        return QueueUiIo::readLine(line);
    }
};
