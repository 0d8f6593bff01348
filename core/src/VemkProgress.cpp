/*
 * Prints a progress line that writes over itself with a carriage return, optionally ending in a
 * turning spinner, and reports whether the user asked to break off.
 */
#include "Vemk.h"

#include "AcEdDisplay.h"

namespace {

// Process-wide, never reset: successive progress lines keep turning.
unsigned g_spinnerStep = 0;

}  // namespace

int Vemk::PrintProcessAndCheckEcs(const CString& text, int spinner) {
    static constexpr wchar_t kSpinner[] = {L'\\', L'|', L'-', L'/'};
    const wchar_t current = kSpinner[g_spinnerStep];
    // The step advances even when no spinner is shown.
    g_spinnerStep = (g_spinnerStep + 1) % 4;
    if (spinner) acutPrintf(L"\r %s:%c", static_cast<LPCTSTR>(text), current);
    else acutPrintf(L"\r %s", static_cast<LPCTSTR>(text));
    // Returns 0 on a user break and 1 to go on.
    return acedUsrBrk() ? 0 : 1;
}
