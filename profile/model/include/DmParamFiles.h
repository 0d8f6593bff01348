#pragma once
// The last-used parameters of each section type, kept in two files of the
// work directory, "dmctpubparams.ini" and "dmctctparams.ini": six lines,
// line i for section type i, each a list of fourteen quoted items:
//
//   ("0" "0" "1" "1000.0" "100.0" "" "" "起终点内差法" "" "起终点内差法" "" "" "" "")
//
// A line record holds exactly the items of its file. Reading a type fails
// (the record keeps what it had) when the file cannot be read, has fewer
// than six lines or the type is not 0 to 5; a number item that is not one
// its item may hold (a choice of two that is 7, a sheet number of -5, a
// scale of 0, "abc", nan) is said with the file, line and item, and the
// record keeps its default, as it does for an empty item. Writing creates a missing file with six default lines, replaces the
// type's line and writes the whole file back atomically; false, with the
// file as it was, when the file cannot be read or written or the type has
// no line. The settings pages write their host-profile keys only after a
// write that succeeded.

#include "CString.h"
#include "DmSamples.h"

struct stuDmPubParamIni {
    // Reads line sectionType; the last two reals only from line 0 (no value
    // for every other type).
    bool Read(int sectionType);
    bool Write(int sectionType) const;

    int bNoStakeLine = 0;     // road chainage mode
    int nReserved1 = 0;
    int nReserved2 = 1;
    double dHorzScale = 1000.0;
    double dVertScale = 100.0;
    double dReserved1 = 0;
    double dReserved2 = 0;
    CString strNatureMethod = L"起终点内差法";  // method texts as listed in the settings
    CString strNatureFile;
    CString strDesignMethod = L"起终点内差法";
    CString strDesignFile;
    double dCrossSlope = 0;   // as typed, not negated
    double dReserved3 = kDmNoValue;
    double dReserved4 = kDmNoValue;
};

struct stuDmCtParamIni {
    // After a line is read the standard sheet follows the table file:
    // [Other] "Sizedef_tk" of "User\qvzrtpz.ini" ("A0" to "A3", anything
    // else A4, "A3" when missing), with its size; the plan sheet flag is 1.
    bool Read(int sectionType);
    bool Write(int sectionType) const;

    int nFrameDir = 0;
    double dLengthenFactor = 50.0;
    double dSheetLength = 594.0;
    double dSheetWidth = 420.0;
    double dSheetZhLength = 200.0;
    int nLengthenIndex = 0;   // the choice in the "加长系数" list
    int nStdSheet = 2;
    int nFirstSheetNo = 1;
    int bCutByLines = 0;
    double dOverlap = 0;
    double dCtValue1 = 0;
    double dCtValue2 = 0;
    int nTitleStyle = 0;
    int nCtFlag1 = 0;         // plan sheet flag
};
