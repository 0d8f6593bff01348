#pragma once
// Masking wells ("vemk_tmcl"): each well of a region gets an outline of its
// size turned into a wipeout that hides the route lines under it, the well
// block scaled to that size, the draw order routes, wipeout, well from
// below, and a group "tmcl_<n>" of wipeout and well that the restore finds.

#include "AcDbObjectId.h"
#include "AfxCollections.h"
#include "CString.h"
#include "WellMaskGroup.h"

namespace wellmask {

// The wells of a region: a crossing window from two corners (the first asked
// with prompt), or "A" every well of the drawing. False on a cancel.
bool SelectRegionWells(const wchar_t* prompt, AcDbObjectIdArray& wells);
using ::GroupsOf;
// The well outline table; "\n读取井信息文件失败!" and false when unreadable.
bool ReadWellInfoTableOrSay(CStringArray& lines);

// The region prompt: a window's wells, or "A" every well. Masking drops
// wells in any group, restoring keeps only those. False on a cancel; true,
// with the wells left (maybe none), otherwise.
bool SelectWellsInRegion(bool restoring, AcDbObjectIdArray& wells);
// The first group among the entity's owner and persistent reactors.
bool IsInGroup(AcDbObjectId entity, AcDbObjectId& group);
// Drawing size (T, Enter) or real size (R); false on a cancel.
bool AskWellSizeMode(bool& realSize);
// Wipeout, draw order and mask group for one well whose outline is drawn;
// false when the wipeout is not made (the outline is then erased) or the
// group cannot be filed.
bool CreateWellMask(AcDbObjectId well, AcDbObjectId outline);
// The masking loop. False, nothing done, without wells; false, nothing
// done, after "\n没有找到该类型井的信息!" without table lines; false, the run
// ended there, at a well whose block has no table line (the same message).
bool MaskWells(const AcDbObjectIdArray& wells, const CStringArray& infoLines, bool realSize);
// The masking run: region, size mode, table, MaskWells.
void MaskWellsInRegion();
// "vemk_tmcl": the treatment asked for and run in one undo group.
void WellTreatment();

}  // namespace wellmask
