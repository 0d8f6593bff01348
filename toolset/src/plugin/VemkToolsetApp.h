#pragma once
// The toolset's tables: its host commands (group "VemkToolset"; global name =
// local name, modal) and the label kinds whose auto-update facades it
// registers at init. A command joins kToolsetCommands, in this order, with
// its body:
//   QGSetPipeToEarthUp, QGSetPipeSlope, QGSetPipeElev, QGDimAlignDist,
//   QGCreateWell, QGMoveWell, QGEraseWell, QGNumberWell, QGDimWell,
//   QGDimCorner, QGDimAlign, QgDyGG, BzDmObj
// and a label kind joins kToolsetLabelKinds with its registration function
// (route labels, then well labels).

#include "AcRxArxApp.h"

#include <span>

inline constexpr const ACHAR* kToolsetGroup = L"VemkToolset";

// A label kind and the function that registers its facade with the label
// service (true when a facade is registered under the name afterwards, its
// own or one that was there before).
struct ToolsetLabelKind {
    const ACHAR* name;
    bool (*registerFacade)();
};

std::span<const AcRxArxCommand> toolsetCommands();
std::span<const ToolsetLabelKind> toolsetLabelKinds();
