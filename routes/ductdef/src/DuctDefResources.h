#pragma once
// The resources of VemkDuctDef: the duct-bank dialog's template and control ids.

#include "WinTypes.h"

namespace ductdef {

namespace res {
enum : int {
    IDD_DYPG = 102,
    IDC_RADIO_QG = 100,  // first of the radio group
    IDC_RADIO_PG = 101,
    IDC_CHECK_OLD = 102,
    IDC_LIST_GG = 103,
    IDC_EDIT_FUTU = 104,
};
}  // namespace res

// The plug-in's own resource handle, with its dialog registered under it.
HINSTANCE ductDefResources();

}  // namespace ductdef
