#pragma once
// The links of a road to its elevation files, kept in the drawing: one
// xrecord per road, keyed by its stake code (blanks around it left out),
// under the sub-dictionaries "QvSjBgFile" (design, *.bgs), "QvZhBgFile"
// (composite, *.gx) and "QvZrBgFile" (natural ground, *.bgz) of the
// named-object dictionary; the record holds the file's path (group 1000).
//
//   CString path = GetRoadBgFile(Vemk::kQvSjBgFile, stake);
//   if (!path.IsEmpty() && !QV::IsExist(path)) path.Empty();
//   if (path.IsEmpty() && !ChooseRoadBgFile(Vemk::kQvSjBgFile, stake, path)) return;   // cancelled

#include "CString.h"

class CVemkStake;

// The path linked to the road; empty when none.
CString GetRoadBgFile(const CString& dictName, CVemkStake& stake);
// The path linked under the stake code as given; empty when the dictionary,
// the record or its path is missing, or when dictName names something that is
// no dictionary.
CString ReadRoadBgRecord(const CString& dictName, const CString& stakeCode);
// Links the path, replacing the one before in the same record; false when the
// record cannot be made or written (dictName naming no dictionary).
bool SetRoadBgFile(const CString& dictName, const CString& stakeCode, const CString& path);
// Asks for the road's file of the dictionary's kind in a file dialog and
// links the choice at once, before the caller reads it. False on Cancel (path
// empty, the drawing unchanged) or when the link cannot be written.
bool ChooseRoadBgFile(const CString& dictName, CVemkStake& stake, CString& path);
