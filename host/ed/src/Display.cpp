#include <cstdarg>
#include <string>

#include "AcEdDisplay.h"
#include "CommandLineOutput.h"
#include "InputSource.h"

namespace cadhost {

int acutPrintfVarArgs(const ACHAR* format, ...) {
    if (!format) return 0;
    std::wstring text;
    va_list args;
    va_start(args, format);
    appendFormatV(text, format, args);
    va_end(args);
    printText(text);
    return static_cast<int>(text.size());
}

namespace {
struct ProgressMeter {
    bool active = false;
    std::wstring label;
    int minPos = 0;
    int maxPos = 100;
    int shownPercent = -1;
};

ProgressMeter& meter() {
    static ProgressMeter state;
    return state;
}

void showProgress(int pos) {
    ProgressMeter& m = meter();
    int span = m.maxPos - m.minPos;
    int percent = span > 0 ? static_cast<int>((static_cast<long long>(pos) - m.minPos) * 100 / span) : 100;
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (percent == m.shownPercent) return;
    m.shownPercent = percent;
    std::wstring line = L"\r" + m.label;
    if (!m.label.empty()) line += L' ';
    line += std::to_wstring(percent) + L'%';
    printText(line);
}
}  // namespace

}  // namespace cadhost

int acedPrompt(const ACHAR* text) {
    if (text) cadhost::printText(text);
    return RTNORM;
}

int acedUsrBrk() { return cadhost::editorInput().takeBreak() ? 1 : 0; }

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos) {
    auto& m = cadhost::meter();
    if (maxPos < minPos) return -1;
    m = {true, label ? label : L"", minPos, maxPos, -1};
    cadhost::showProgress(minPos);
    return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
    if (!cadhost::meter().active) return -1;
    cadhost::showProgress(pos);
    return 0;
}

void acedRestoreStatusBar() {
    auto& m = cadhost::meter();
    if (!m.active) return;
    m.active = false;
    cadhost::printText(L"\n");
}
