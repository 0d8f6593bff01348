#pragma once
// The resources of VemkTrenchDef: the trench dialog's template and control ids.

#include "WinTypes.h"

namespace trenchdef {

namespace res {
enum : int {
    IDD_DYQG = 102,
    IDC_RADIO_QG = 100,  // first of the radio group
    IDC_RADIO_PG = 101,
    IDC_LIST_GG = 102,
    IDC_CHECK_OLD = 104,
};
}  // namespace res

// The plug-in's own resource handle, with its dialog registered under it.
HINSTANCE trenchDefResources();

}  // namespace trenchdef
