#pragma once
// Type names of the cable objects as their type managers give them; the
// selection filters match them inside the xdata application names.
// Replaced by the type managers' own answers once those are in the library.

namespace vemk {

inline constexpr const wchar_t* kQgTypeName = L"Type__CVemkEnt_CVemkXL_CVemkQg-Kelvo";
inline constexpr const wchar_t* kPgTypeName = L"Type__CVemkEnt_CVemkXL_CVemkPg-电力排管";
inline constexpr const wchar_t* kWellTypeName = L"Type__CVemkEnt_CVemkWell-井类";

}  // namespace vemk
