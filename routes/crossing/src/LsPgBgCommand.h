#pragma once
// "autodef_lspgbg": real elevations for temporary road-crossing duct banks,
// made with relative ones. Each end takes its elevation from what it meets
// (a permanent duct bank with elevations, the design elevation of the well
// where it meets a trench, or the road's design file with a height
// difference or cross slope), plus the offset of its specification; an end
// that finds nothing follows the other along the crossing's slope. Duct
// banks with neither end computable, and ends beyond the road file, can be
// marked on layer "jcjc".

#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "CString.h"

class CQvGxDesignElevFile;

// What an end of a temporary duct bank is connected to.
enum LsPgEndKind {
    kEndAtWell = 0,      // a trench, at a well with a design elevation
    kEndAtDuctBank = 1,  // a permanent duct bank with elevations
    kEndAtRoad = 2,      // a trench, at a well without design elevation: the road's design file
    kEndFree = 3,        // nothing usable
};

// One call of "autodef_lspgbg".
void AutoDefLsPgBg();

// The user's selection of temporary duct banks; "S" opens the offset tables
// meanwhile. 0 when something was selected (CQvSelSet's codes).
int SelectTempPgs(AcDbObjectIdArray& banks);
// Some selected duct bank with no elevation source at either end touches a
// trench at one of them: the road's design file is needed.
bool NeedDesignFile(const AcDbObjectIdArray& banks);
// The road's linked design file ("QvSjBgFile"), else one the user chooses
// (linked then); empty when none.
CString GetRoadDesignFile(const AcDbObjectId& road);
// The kind, source elevation and connected route of an end; false for a
// free end and for a duct bank end without valid elevation.
bool GetEndSource(AcGePoint3d point, int& kind, double& elevation, AcDbObjectId& connected);
// The road's design elevation at the point plus the offset: RTNORM, RTERROR
// (no value: the offset in use is missing, the road cannot be followed, or
// the point lies outside the file, marked when the user wants) or RTCAN.
int GetDesignElev(const AcDbObjectId& road, const CQvGxDesignElevFile& file, double hp, double gc, bool useHp,
                  const AcGePoint3d& point, double& elevation);
// An end's elevation from its source and offset; none when either is none.
double CalcEndElev(const AcDbObjectId& connected, double source, int kind, double offset);
// Writes both elevations, a missing one computed from the other along the
// duct bank's stored slope, and draws its labels again with them; 0,
// nothing written, when both are missing.
int WriteElevs(const AcDbObjectId& bank, double start, double end);
// A line and a text on layer "jcjc" pointing at the point.
void DrawProblemMark(const AcGePoint3d& point, const wchar_t* text);
