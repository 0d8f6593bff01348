#pragma once
// The well outline table "User\WellBlockinfo.txt" of the installation: one
// line "block,CIRCLE|RECT,size" per well block, the size of the symbol in
// its block at scale 1, centred on the insertion point. Masking sizes its
// masks by it, and a mask drawn again round its well after the well changed
// takes the same outline.

#include "AcGePoint3d.h"
#include "AfxCollections.h"
#include "CString.h"

#include <vector>

// The table's data lines (comments and empty lines left out), each line
// that cannot serve said with its number and why (it stays: the well it is
// for is skipped as before); a second line for a block is said and left
// out. False when the file cannot be read.
bool ReadWellInfoTable(CStringArray& lines);
// Whether the line is the block's: its first field, whole, is the block
// name in any case.
bool IsWellInfoLineFor(const CString& line, const CString& blockName);
// The line of the block; false when none is.
bool FindWellInfoLine(const CStringArray& lines, const CString& blockName, CString& line);

// The nominal size E × G of a table line and its outline points about p at
// scale 1 (a rectangle's four corners, a circle's points every 0.1 along
// it). False when the line cannot serve: silently for a wrong shape or field
// count (the table's reading named the line), with "\n井信息文件错误!" for a
// size that is not a positive number.
bool ReadWellOutline(const CString& infoLine, const AcGePoint3d& p, double& e, double& g,
                     std::vector<AcGePoint3d>& points);

// The outline points about p placed as a well reference at p shows its
// symbol: turned by rotation and scaled by sx along its X axis and sy along
// its Y axis.
std::vector<AcGePoint3d> PlaceWellOutline(const std::vector<AcGePoint3d>& points, const AcGePoint3d& p,
                                          double rotation, double sx, double sy);
