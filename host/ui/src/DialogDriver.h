#pragma once
// The dialog driver: a modal dialog takes its user's actions from the dialog
// input, one line each.

#include <functional>

#include "WinUser.h"

namespace cadhost::win {

// Reads and applies lines until `ended`; at the end of the input it runs
// `cancel` and says so.
void driveModalDialog(HWND dialog, const std::function<bool()>& ended, const std::function<void()>& cancel);

}  // namespace cadhost::win
