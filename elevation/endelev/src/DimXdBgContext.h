#pragma once
// The label context of an end-elevation label: how one label of a duct-bank
// end is made. The facade keeps one; every label entity holds a copy.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "CString.h"
#include "VemkStake.h"

// Style bits.
constexpr int kStyleLeader = 0x01;      // leader from the end and under the text
constexpr int kStyleHorizontal = 0x40;  // text along the reference direction
constexpr int kStyleAlongPipe = 0x80;   // text along the pipe at its end

// Modes.
constexpr int kModeGroup = 256;     // the first label of a group, placed by the user
constexpr int kModeSingle = 512;    // one picked duct bank
constexpr int kModeRebuild = 1024;  // rebuilt from the records

struct stuContext {
    AcDbObjectId idPg;
    AcDbObjectIdArray idsGroup{0, 8};  // a group's other duct banks; in a rebuild, the one
    int nDimStyle = 0;
    int nMode = kModeSingle;
    AcGePoint3d ptAt;   // the labelled end (P0)
    AcGePoint3d ptDim;  // the label point (P1)
    double dAccordDist = 0;
    double dAccordAng = 0;  // from the label direction to P0→P1, counter-clockwise
    AcDbObjectIdArray idsDimEnt{0, 8};
    int nAt = -1;  // 0 start, otherwise the end
    double dElevtAt = 0;
    CString sZhName;  // stake code of the reference road; empty when labels do not follow it
    CVemkStake stake;

    // Back to the start values; dAccordAng and dElevtAt carry on from the
    // label before.
    void reset();
    // The kind the label's records are kept under: "xdbg_ed" or "xdbg_st".
    const ACHAR* kind() const;
};

// The two kinds, stored in every labelled drawing.
extern const ACHAR* const kXdBgStartKind;  // "xdbg_st"
extern const ACHAR* const kXdBgEndKind;    // "xdbg_ed"
