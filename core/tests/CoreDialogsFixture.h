#pragma once
// What the core's dialog tests share: the core's resources made current, as
// the commands make them, dialog answers from a list of lines, and a look at
// the dialog before each line is read.

#include "CoreDialogResources.h"
#include "DialogTemplate.h"
#include "OutsideRequests.h"
#include "ProbingUiIo.h"

#include <gtest/gtest.h>

struct CoreDialogTest : ::testing::Test {
    ProbingUiIo io;
    cadhost::ScopedUiIo scope{io};
    HINSTANCE previous = cadhost::currentResourceHandle();

    CoreDialogTest() {
        cadhost::setCurrentResourceHandle(vemk::coreResources());
        cadhost::clearOutsideRequests();
        cadhost::clearRegistry();
    }
    ~CoreDialogTest() override {
        cadhost::setCurrentResourceHandle(previous);
        cadhost::clearOutsideRequests();
        cadhost::clearRegistry();
    }
    void answer(std::initializer_list<const wchar_t*> lines) {
        for (const wchar_t* line : lines) io.push(line);
    }
    static std::wstring requestsOf(const wchar_t* kind) {
        std::wstring all;
        for (const cadhost::OutsideRequest& r : cadhost::outsideRequests())
            if (r.kind == kind) all += r.detail + L"\n";
        return all;
    }
};
