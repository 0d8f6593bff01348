#pragma once
// The command that creates or edits the drawing-setup object of the current
// drawing: output scale, text height, text style and the decimal places of
// labels. The library is not a
// plug-in of its own, so the plug-in that uses it registers the command at
// its init and removes it at unload.

namespace Quorvel {

// Command group and name ("QVDWGSETUP" at the command line).
inline constexpr const wchar_t* kDwgSetupGroup = L"ZeDeduReda10";
inline constexpr const wchar_t* kDwgSetupCommand = L"QvDwgSetup";

// true when the command is registered afterwards (also when it already was).
bool RegisterDwgSetupCommand();
void RemoveDwgSetupCommand();

// The command body: a menu of the four values until Enter or Esc; each
// value answered is stored at once (the object is made on the first one).
void DwgSetupCommand();

}  // namespace Quorvel
