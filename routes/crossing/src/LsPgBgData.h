#pragma once
// The elevation offsets of temporary road crossings by their own duct-bank
// specification: one table for ends that meet a shallow trench, one for ends
// that meet a duct bank. They live in "VemkSet.ini", section "BgCal" (keys
// "lspgDataByQg" and "lspgDataByPg"), as "((A 0.3000) (B 0.0000) )".

#include "CString.h"

#include <vector>

// One entry of a table.
struct stuLsPgBgData {
    int kind = 1;  // 1 connection to a shallow trench, 2 to a duct bank
    CString spec;  // the crossing's duct-bank specification
    double value = -999999999;
};

// The table of the kind (2: the duct-bank table, any other: the trench
// table), one entry for every duct-bank specification of the specification
// table, sorted by name: its stored value (names matched without regard to
// case, the first match counts) or 0. Stored entries of other names are
// dropped. True when the table is not empty.
bool ReadLsPgBgData(int kind, std::vector<stuLsPgBgData>& data);
// Stores the table of the kind (1: the trench table, any other: the
// duct-bank table); a missing value is stored as 0, an entry without a
// specification leaves only its blank. False, nothing written, for an empty
// table or when the settings file cannot be written.
bool WriteLsPgBgData(int kind, const std::vector<stuLsPgBgData>& data);
// "%.4f"; with trim, trailing zeros go but one digit stays after the point
// (1.5000 → 1.5, 2.0000 → 2.0).
CString FormatValue(double value, bool trim);
