#pragma once
// Well numbers ("Bh"), counted per well type: numbers gathered and written,
// and the wells of a network in order of their distance from a start well.

#include "AcArray.h"
#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

#include <array>

// The mode a "QGNumberWell" run starts with: 0 automatic, 1 one by one; the
// last run's, 1 when the toolset has just loaded.
int& WellNumberingMode();

// Wells by type, index = Vemk::WellType (0 to 6).
using WellsByType = std::array<AcDbObjectIdArray, 7>;

// Appends every well to the list of its type (Vemk::GetWellType).
void SortWellsByType(const AcDbObjectIdArray& wells, WellsByType& byType);

// Appends the number of every well that has one. next: the greatest + 1
// (fromMaximum), else the smallest positive number not among them; 1 when
// there is none.
void CollectWellNumbers(const AcDbObjectIdArray& wells, AcArray<int>& numbers, int& next, bool fromMaximum);

// The first listed well numbered `number`, and its insertion point; false
// when none is, or its point cannot be read.
bool FindWellByNumber(const int& number, const AcDbObjectIdArray& wells, AcGePoint3d& position);

// Numbers the wells first, first + 1 ... in order (a well that does not open
// uses no number), then rebuilds the labels of them all. True when every
// well was numbered.
bool WriteWellNumbers(const AcDbObjectIdArray& wells, int first);

// The wells the network joins to the start well, nearest first by path
// length, ties in the order they were reached; the start well comes first.
// The view is as before.
void OrderWellsByNetworkDistance(AcDbObjectId* start, AcDbObjectIdArray& chain);

// Numbers the chain of the start well, each type from the start number the
// user confirms in CWellStartNumberDlg (offered: one above the numbers of
// that type outside the chain). False when the drawing has no well or the
// dialog was cancelled (nothing written).
bool NumberWellsAuto(AcDbObjectId* start);
