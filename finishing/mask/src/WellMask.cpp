/*
 * Masks wells with wipeouts, or hands over to route breaking. WellTreatment wraps the chosen path
 * in undo marks. The mask path selects ungrouped wells in a region, asks how to size them and
 * reads the info table. MaskWells then normalises each well's block, fits an outline, turns it
 * into a wipeout with the WIPEOUT command, reorders drawing so the well stays above the wipeout,
 * and files wipeout and well as a named group. That group is what later marks the well as masked
 * for selection and restoring.
 */
#include "WellMask.h"

#include "AcDbBlockReference.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbEntityList.h"
#include "AcDbGroup.h"
#include "AcDbObjectPointer.h"
#include "AcDbWipeout.h"
#include "AcEdCommandStack.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AcEdSelection.h"
#include "DUDIR.h"
#include "LineBreak.h"
#include "QvAcadBase.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "QvSysVarKeeper.h"
#include "QvUiPr.h"
#include "Vemk.h"
#include "VemkEntXdata.h"
#include "WellOutline.h"

#include <cwctype>

namespace wellmask {

namespace {

// The xdata application name under which the group dictionary keeps its counter.
constexpr const wchar_t* kCounterApp = L"Vemk_Tmcl";

// The group dictionary's next serial number, counted on.
int nextSerialNumber(AcDbDictionary* groups) {
    // A missing or invalid stored value restarts at 0. The stored value then moves one ahead:
    // stored 4 returns 4 and stores 5.
    int serial = 0;
    if (!CVemkEntXdata::Get(groups, kCounterApp, serial, 0) || Vemk::IsInValidData(serial)) serial = 0;
    CVemkEntXdata::Set(groups, kCounterApp, serial + 1, 0);
    return serial;
}

// Files a new group of wipeout and well under "tmcl_<n>" ("_1" appended
// while the name is taken).
bool fileMaskGroup(AcDbObjectId wipeout, AcDbObjectId well) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* groups = nullptr;
    if (!db || db->getGroupDictionary(groups, AcDb::kForWrite) != Acad::eOk) return false;
    CString name;
    name.Format(L"tmcl_%d", nextSerialNumber(groups));
    while (groups->has(name)) name += L"_1";
    auto* group = new AcDbGroup;
    AcDbObjectId groupId;
    const Acad::ErrorStatus filed = groups->setAt(name, group, groupId);
    groups->close();
    // When filing fails, the group never entered the database, so it is deleted here; on success
    // the database owns it.
    if (filed != Acad::eOk) {
        delete group;
        return false;
    }
    group->append(wipeout);
    group->append(well);
    group->close();
    return true;
}

// The routes at the well's position.
AcDbObjectIdArray routesAtWell(AcDbObjectId well) {
    AcGePoint3d at;
    AcDbObjectIdArray routes;
    if (!Vemk::GetBlkInsertPoint(well, at)) return routes;
    Vemk::PutPtInView(at);
    CQvRbList filter(Vemk::BulidXlSelFilter());
    Vemk::FindEntAtPoint(at, filter.data(), Vemk::GetCtbl(), routes, -1.0);
    return routes;
}

void sendToBack(AcDbObjectId id) {
    ads_name name;
    if (QvAcadBase::ObjIdToEname(id, name) != Acad::eOk) return;
    // The first empty answer ends the selection and the second takes the command's default
    // ordering.
    acedCommand(RTSTR, L"draworder", RTENAME, name, RTSTR, L"", RTSTR, L"", RTNONE);
}

// The newest entity of the drawing when it is a wipeout made after before.
AcDbObjectId newWipeout(AcDbObjectId before) {
    ads_name last;
    AcDbObjectId id;
    // An unchanged last entity means the command added nothing; the new entity must also open as a
    // wipeout.
    if (acdbEntLast(last) != RTNORM || QvAcadBase::EnameToObjId(last, id) != Acad::eOk || id == before)
        return AcDbObjectId();
    AcDbObjectPointer<AcDbWipeout> wipeout(id, AcDb::kForRead);
    return wipeout.openStatus() == Acad::eOk ? id : AcDbObjectId();
}

AcDbObjectId lastEntity() {
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) QvAcadBase::EnameToObjId(last, id);
    return id;
}

}  // namespace

// Only the entity's first group is reported.
bool IsInGroup(AcDbObjectId entity, AcDbObjectId& group) {
    const AcDbObjectIdArray groups = GroupsOf(entity);
    if (groups.isEmpty()) return false;
    group = groups.first();
    return true;
}

bool ReadWellInfoTableOrSay(CStringArray& lines) {
    if (ReadWellInfoTable(lines)) return true;
    acutPrintf(L"\n读取井信息文件失败!");
    return false;
}

// A point leads to a corner prompt and a crossing window, while A selects every well. Cancel,
// Enter or a failed corner returns false.
bool SelectRegionWells(const wchar_t* prompt, AcDbObjectIdArray& wells) {
    CQvUiPrPoint first(prompt, L"A");
    CQvRbList filter(Vemk::BulidWellSelFilter());
    CQvSelSet selection;
    const QvUiPrStatus status = first.go();
    if (status == kQvUiPrOk) {
        CQvUiPrCorner corner(L"指定矩形区域对角点", L"", first.value());
        if (corner.go() != kQvUiPrOk) return false;
        selection.crossingSelect(first.value(), corner.value(), filter.data());
    } else if (status == kQvUiPrKeyWord && first.keyWordPicked() == L"A") {
        selection.allSelect(filter.data());
    } else {
        return false;
    }
    selection.asArray(wells);
    return true;
}

// Masking keeps ungrouped wells and restoring keeps grouped ones, so wells already masked are not
// masked again.
bool SelectWellsInRegion(bool restoring, AcDbObjectIdArray& wells) {
    wells.removeAll();
    AcDbObjectIdArray found;
    if (!SelectRegionWells(restoring ? L"指定要恢复区域第一点 或[全图(A)]" : L"指定要处理区域第一点 或[全图(A)]", found))
        return false;
    for (const AcDbObjectId& well : found) {
        AcDbObjectId group;
        if (IsInGroup(well, group) == restoring) wells.append(well);
    }
    return true;
}

// Enter or T means drawing size; only R means real size. Cancel returns false.
bool AskWellSizeMode(bool& realSize) {
    CQvUiPrKeyWord mode(L"指定井大小确定方式 [图面(T)/实际(R)]<图面>", L"T R");
    mode.setAllowNone(true);
    const QvUiPrStatus status = mode.go();
    if (status == kQvUiPrCancel) return false;
    realSize = status == kQvUiPrOk && mode.keyWordPicked().CompareNoCase(L"R") == 0;
    return true;
}

// WIPEOUT gets the default option, then the outline, then Y to its question. If no wipeout
// results, the outline is erased here. Routes are found before reordering. Each later send-to-back
// goes beneath the earlier one, leaving the well on top, the wipeout under it and the routes under
// the wipeout.
bool CreateWellMask(AcDbObjectId well, AcDbObjectId outline) {
    ads_name outlineName, wellName;
    if (QvAcadBase::ObjIdToEname(outline, outlineName) != Acad::eOk ||
        QvAcadBase::ObjIdToEname(well, wellName) != Acad::eOk)
        return false;
    const AcDbObjectId before = lastEntity();
    acedCommand(RTSTR, L"wipeout", RTSTR, L"", RTENAME, outlineName, RTSTR, L"Y", RTNONE);
    // Only a new wipeout is the mask: anything else means the command made none.
    const AcDbObjectId wipeout = newWipeout(before);
    if (wipeout.isNull()) {
        QV::Erase(outline);
        return false;
    }
    const AcDbObjectIdArray routes = routesAtWell(well);
    sendToBack(well);
    sendToBack(wipeout);
    for (const AcDbObjectId& route : routes) sendToBack(route);
    return fileMaskGroup(wipeout, well);
}

// The system variables are restored when the keeper leaves its block, before REGEN, even on the
// early return. A block with no table line stops the batch, and wells already done keep their
// masks. Wells whose block cannot be normalised or whose outline cannot be fitted are skipped.
bool MaskWells(const AcDbObjectIdArray& wells, const CStringArray& infoLines, bool realSize) {
    if (wells.isEmpty()) return false;
    // A table with no line at all (empty, or comments only) has none for the
    // first well either: said before anything changes.
    if (infoLines.IsEmpty()) {
        acutPrintf(L"\n没有找到该类型井的信息!");
        return false;
    }
    int untypedCount = 0;
    {
        CQvSysVarKeeper keeper;
        keeper.setVar(L"cmdecho", 0);
        keeper.setVar(L"regenmode", 0);
        // Wipeout frames are turned off before any masks are made.
        acedCommand(RTSTR, L"wipeout", RTSTR, L"f", RTSTR, L"off", RTNONE);
        acedSetStatusBarProgressMeter(L"处理进度", 0, wells.length());
        for (int i = 0; i < wells.length(); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            CString blockName;
            if (!NormaliseWellBlock(wells[i], blockName)) continue;
            CString line;
            if (!FindWellInfoLine(infoLines, blockName, line)) {
                acutPrintf(L"\n没有找到该类型井的信息!");
                acedRestoreStatusBar();
                return false;
            }
            AcDbObjectId outline;
            bool untyped = false;
            if (!FitWellOutline(wells[i], line, realSize, kMaskOutline, outline, untyped, true)) continue;
            if (untyped) ++untypedCount;
            CreateWellMask(wells[i], outline);
        }
        // The work is done: the meter says so before it goes.
        acedSetStatusBarProgressMeterPos(wells.length());
        acedRestoreStatusBar();
    }
    acedCommand(RTSTR, L"REGEN", RTNONE);
    if (untypedCount > 0) acutPrintf(L"\n共发现%d个未知类型井，已在图中标出!", untypedCount);
    return true;
}

void MaskWellsInRegion() {
    AcDbObjectIdArray wells;
    if (!SelectWellsInRegion(false, wells)) return;
    if (wells.isEmpty()) {
        acutPrintf(L"\n在给定区域没有需要处理的井!");
        return;
    }
    bool realSize = false;
    if (!AskWellSizeMode(realSize)) return;
    CStringArray lines;
    if (ReadWellInfoTableOrSay(lines)) MaskWells(wells, lines, realSize);
}

// The keyword list holds only B, and towupper accepts b as well. Enter (RTNONE) chooses masking;
// cancel runs nothing, but the undo group is still closed.
void WellTreatment() {
    QV::UndoM();
    QV::UndoMGS();
    acedInitGet(0, L"B");
    ACHAR answer[8] = {};
    const int result = acedGetKword(L"\n 选择处理方式[断线方式(B)]<屏蔽方式>:", answer, 8);
    if (result == RTNORM && std::towupper(answer[0]) == L'B') BreakRoutesAtWells();
    else if (result == RTNORM || result == RTNONE) MaskWellsInRegion();
    QV::UndoMGE();
}

}  // namespace wellmask
