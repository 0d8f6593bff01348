/*
 * Commands run on wells after masking: restoring the masked wells of a region, erasing wipeouts
 * that belong to no group, and drawing or clearing preview outlines. Each command that needs a
 * well's size reads the well info table, takes the line for the block of the well's resolved type,
 * and calls FitWellOutline with its own mode constant.
 */
#include "MaskRestore.h"

#include "AcDbEntityList.h"
#include "AcEdDisplay.h"
#include "AdsResBuf.h"
#include "DUDIR.h"
#include "QvAcadBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvUiPr.h"
#include "Vemk.h"
#include "WellMask.h"
#include "WellOutline.h"

namespace wellmask {

namespace {

// The ids of every entity of the drawing passing the filter.
AcDbObjectIdArray allPassing(resbuf* chain, bool modelSpaceOnly) {
    // A selection result of 0 is the only one taken as success; any other value returns an empty
    // array.
    CQvRbList filter(chain);
    CQvSelSet selection;
    AcDbObjectIdArray ids;
    const int found = modelSpaceOnly ? selection.allSelect(filter.data()) : selection.filterOnlySelect(filter.data());
    if (found == 0) selection.asArray(ids);
    return ids;
}

// The table line of the well's block: the block of its type.
bool wellInfoLine(AcDbObjectId well, const CStringArray& lines, CString& line) {
    // The line is looked up by the block of the well's resolved type, not by the reference's
    // current block name.
    if (FindWellInfoLine(lines, Vemk::GetWellBlackName(ResolveWellType(well)), line)) return true;
    acutPrintf(L"\n没有找到该类型井的信息!");
    return false;
}

}  // namespace

// The outline id and the untyped flag that FitWellOutline fills are not used here.
bool RestoreWellScale(AcDbObjectId well, const CStringArray& infoLines) {
    CString line;
    if (!wellInfoLine(well, infoLines, line)) return false;
    AcDbObjectId none;
    bool untyped = false;
    return FitWellOutline(well, line, false, kScaleOnly, none, untyped, false);
}

// Only grouped wells are selected. The table line is checked before the group is erased, so a well
// that cannot get its scale back keeps its mask.
void RestoreMaskedWells() {
    AcDbObjectIdArray wells;
    if (!SelectWellsInRegion(true, wells)) return;
    if (wells.isEmpty()) {
        acutPrintf(L"\n在给定区域没有需要处理的井!");
        return;
    }
    CStringArray lines;
    if (!ReadWellInfoTableOrSay(lines)) return;
    for (const AcDbObjectId& well : wells) {
        // A grouped well with no mask group found is left as it is.
        const AcDbObjectId groupId = FindMaskGroup(well);
        if (groupId.isNull()) continue;
        // Without a table line the well could not get its scale back: its
        // mask stays as it is.
        CString line;
        if (!wellInfoLine(well, lines, line)) continue;
        EraseMaskGroup(groupId);
        RestoreWellScale(well, lines);
    }
}

void DeleteLooseWipeouts() {
    int erased = 0;
    // Only wipeouts in no group are erased. The count includes only erases that succeeded.
    for (const AcDbObjectId& wipeout : allPassing(acutBuildList(RTDXF0, L"WIPEOUT", 0), true)) {
        AcDbObjectId group;
        if (!IsInGroup(wipeout, group) && QV::Erase(wipeout)) ++erased;
    }
    acutPrintf(L"\n一共删除无效遮蔽%d个!", erased);
}

// Pressing Enter generates outlines; D clears the polylines on the preview layer.
void PreviewWellOutlines() {
    CQvUiPrKeyWord choice(L"指定井预览操作 [生成(C)/清除(D)]<生成>", L"C D");
    choice.setAllowNone(true);
    const QvUiPrStatus status = choice.go();
    if (status == kQvUiPrCancel) return;
    if (status == kQvUiPrOk && choice.keyWordPicked().CompareNoCase(L"D") == 0) {
        const AcDbObjectIdArray outlines =
            allPassing(acutBuildList(RTDXF0, L"LWPOLYLINE", 8, kPreviewLayer, 0), false);
        if (outlines.isEmpty()) acutPrintf(L"\n没有发现井预览图形!");
        for (const AcDbObjectId& outline : outlines) QV::Erase(outline);
        return;
    }
    const AcDbObjectIdArray wells = allPassing(Vemk::BulidWellSelFilter(), true);
    if (wells.isEmpty()) {
        acutPrintf(L"\n图面上没有找到井!");
        return;
    }
    CStringArray lines;
    if (!ReadWellInfoTableOrSay(lines)) return;
    for (const AcDbObjectId& well : wells) {
        AcGePoint3d at;
        // The view is moved to each well before its outline is fitted.
        if (Vemk::GetBlkInsertPoint(well, at)) Vemk::PutPtInView(at);
        CString line;
        // The first well without a table line ends the preview: wells after it get no outline.
        if (!wellInfoLine(well, lines, line)) return;
        AcDbObjectId outline;
        bool untyped = false;
        FitWellOutline(well, line, true, kPreviewOutline, outline, untyped, false);
    }
}

}  // namespace wellmask
