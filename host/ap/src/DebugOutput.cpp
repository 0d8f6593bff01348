// The debug output sink: what a Windows debugger would show, kept in memory.

#include "HostServices.h"

namespace cadhost {

namespace {

std::deque<std::wstring>& entries() {
    static std::deque<std::wstring> kept;
    return kept;
}

}  // namespace

const std::deque<std::wstring>& debugOutput() { return entries(); }

void clearDebugOutput() { entries().clear(); }

}  // namespace cadhost

void OutputDebugString(LPCTSTR text) {
    auto& kept = cadhost::entries();
    if (kept.size() >= cadhost::kDebugOutputKept) kept.pop_front();
    kept.emplace_back(text ? text : L"");
}
