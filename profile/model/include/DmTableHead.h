#pragma once
// The table head under a profile: its width, its rows (name and height) and
// the block drawing inserted as the head. Read from the installation's
// table-head files at the start of a profile command, kept in the profile
// context and stored with every drawn profile.

#include "CString.h"
#include "DmSamples.h"

#include <vector>

struct stuDmTableHeadRow {
    int nFlag = 1;
    CString strName;  // the row's name, which chooses what its cells show
    CString strCode;  // the table-head files put the row name here as well
    double dHeight = kDmNoValue;  // paper millimetres
};

struct stuDmTableHead {
    double dHeadValue = 0;  // width of the head, paper millimetres
    std::vector<stuDmTableHeadRow> vecRows;  // bottom row first
    CString strDwgFile;     // full path of the head's block drawing
};

// The head's block drawing, under the installation folder.
inline constexpr wchar_t kDmTableHeadDrawing[] = L"user\\DMTT.DWG";
