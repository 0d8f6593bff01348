#pragma once
// The number formats every label of a profile sheet uses, with three
// drawing switches the engine reads. One instance lives in the profile
// context (CDmCtData::GetDimStyle). Formatting never fails.

#include "CString.h"

class CDmDimStyle {
public:
    CDmDimStyle() = default;
    virtual ~CDmDimStyle() = default;

    // "%.1lf"; empty only for exactly -999999999.
    CString FormatLength(double length) const;
    // The road library's chainage label (CVemkStake::StakeToDimStr with the
    // adapter's precision); empty, without asking it, for no value.
    CString FormatZh(double zh) const;
    // Three decimals; empty for no value.
    CString FormatElev(double elev) const;
    // slopeDecimals decimals, no value printed as a number.
    CString FormatSlope(double slope) const;

    // slopeDecimals from the installation's "sys\VemkSet.ini": the first
    // line holding "PdDimXsw" anywhere (sections ignored), its text after the
    // first "=" (the whole line without one), a count from 0 to 15
    // (vemk::SettingDecimals: anything else is said, naming the file and
    // key, and 2 taken). False, decimals kept, when the file cannot be read
    // or no line holds the key.
    bool ReadPdDimXsw();

    int slopeDecimals = 3;
    int drawStakes = 1;       // the table rows also get positions at chainage stakes
    double stakeStep = 20.0;  // metres of road chainage between those stakes
    int drawNodeLabels = 1;   // 0: no node labels above the wells
};
