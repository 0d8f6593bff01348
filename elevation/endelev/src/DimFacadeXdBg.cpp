/*
 * Drives the end-elevation label command and its rebuilds through the one stuContext_. go resets
 * the undo count and the context and asks the style once. It then loops: SelectLabelTarget fills
 * idPg, nMode and, for a group, idsGroup. DrawLabels has the user drag the first label and copies
 * that label's context back, so DrawGroupRest can place the rest of the group at the same distance
 * and angle. Redraw reads each duct bank's records into the context instead, which sets
 * kModeRebuild, so drawing skips the drag. Undo marks are counted in DimXdBgGlobal, so "U" takes
 * back only marks counted since the command began.
 */
#include "DimFacadeXdBg.h"

#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AdsCodes.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "ArxDbgUiPrKeyWord.h"
#include "DUDIR.h"
#include "DimXdBg.h"
#include "DimXdBgGlobal.h"
#include "DuctBankEnds.h"
#include "LabelRecords.h"
#include "Vemk.h"

namespace {

// Answers of the selection steps.
constexpr int kPicked = 5100;
constexpr int kNothingPicked = 5000;
// Only kPicked is tested by the caller; the other two answers just tell Enter apart from a failed
// selection.
constexpr int kSelectionFailed = -5001;

struct StyleKey {
    const ACHAR* keyword;
    int style;
};
// Enter and any keyword not listed label along the pipe without a leader.
const StyleKey kStyleKeys[] = {
    {L"Y", kStyleLeader | kStyleHorizontal},
    {L"P", kStyleLeader | kStyleAlongPipe},
    {L"H", kStyleHorizontal},
};

}  // namespace

int CDimFacadeXdBg::go(const StuUDMessage*) {
    DimXdBgGlobal().ResetUndo();
    // Needed before AskLabelStyle, which ORs its bits into nDimStyle; without it the style bits of
    // an earlier run would add up.
    stuContext_.reset();
    if (AskLabelStyle() != 0) return 0;
    while (SelectLabelTarget() == 0) DrawLabels();
    return 0;
}

bool CDimFacadeXdBg::IsLabelEntity(const AcDbEntity* entity) const {
    return CDimFacade::IsLabelEntity(entity) && Vemk::IsOnDimLayer(entity);
}

int CDimFacadeXdBg::Redraw(const StuUDMessage* message) {
    DimXdBgGlobal().ResetUndo();
    if (!message) return 0;
    // Every id gets a fresh context, and a duct bank whose records do not read is skipped without
    // stopping the others.
    for (int i = 0; i < message->ids.length(); ++i) {
        stuContext_.reset();
        if (ReadLabelRecords(message->strDimName, stuContext_, message->ids[i]) != 0) continue;
        // ReadLabelRecords has set nMode to kModeRebuild and put this duct bank alone in idsGroup,
        // so DrawLabels goes straight to DrawGroupRest and the label is placed from the stored
        // distance and angle.
        if (message->nForce || IsLabelElevChanged(stuContext_)) DrawLabels();
    }
    return 1;
}

int CDimFacadeXdBg::AskLabelStyle() {
    ArxDbgUiPrKeyWord prompt(L"选择标注方式：[引线水平标(Y)/引线平行管标(P)/水平标注(H)]<平行管线标注>", L"Y P H");
    prompt.setAllowNone(true);
    const ArxDbgUiPrBase::Status status = prompt.go();
    // Esc ends the command before any pick; Enter (kNone) keeps kStyleAlongPipe with no leader.
    if (status == ArxDbgUiPrBase::kCancel) return 3;
    int style = kStyleAlongPipe;
    if (status == ArxDbgUiPrBase::kOk) {
        // For example "Y" gives kStyleLeader | kStyleHorizontal, 0x41; the default only survives
        // when no entry matches.
        for (const StyleKey& key : kStyleKeys)
            if (prompt.keyWordPicked() == key.keyword) style = key.style;
    }
    stuContext_.nDimStyle |= style;
    // The road is asked only when labels are set to follow stakes; its direction is then used in
    // CalcLabelDirection.
    if (Vemk::DimIsRefStake()) SelectStakeLine(stuContext_.stake);
    return 0;
}

void CDimFacadeXdBg::SelectStakeLine(CVemkStake& stake) {
    stake.clear();
    AcDbObjectId centreLine;
    if (!Vemk::SelectAxis(centreLine)) {
        acutPrintf(L"\n 没有桩号线不能标注桩号，标注也不能参考桩号前进方向.");
        return;
    }
    // Taken back also when the road does not initialise, so that no stray
    // mark is left for the next "U".
    QV::UndoM();
    stake.initStake(centreLine);
    QV::UndoB();
    if (!stake.IsOk(false)) acutPrintf(L"\n 初始化桩号线失败，标注无法参考桩号线!");
}

// Loops until it has an answer: a duct bank without elevation, an emptied group or "U" asks again.
int CDimFacadeXdBg::SelectLabelTarget() {
    stuContext_.idsGroup.removeAll();
    stuContext_.idsDimEnt.removeAll();
    stuContext_.nMode = kModeSingle;
    for (;;) {
        // Rebuilt each round because it comes back holding the keyword typed.
        CString keywords = L"U Z";
        const ArxDbgRbList ductBanks(Vemk::BulidPgSelFilter());
        AcGePoint3d pick;
        const int result = Vemk::PickEnt(L"\n选择要标注管线(选择点靠近标注端) 或[回退(U)/成组标注(Z)]:", keywords,
                                           ductBanks.data(), stuContext_.idPg, pick);
        if (result == RTNORM) {
            if (!Vemk::GetPgElevStatus(stuContext_.idPg)) {
                acutPrintf(L"\n您选择的排管没有定义标高，无法进行线端标高标注!");
                continue;
            }
            // The end nearer the pick becomes ptAt and nAt; a duct bank that does not open as a
            // curve ends the loop with 1.
            if (FindNearestEnd(stuContext_, pick) != Acad::eOk) return 1;
            stuContext_.nMode = kModeSingle;
            return 0;
        }
        // Esc, Enter or an error return 3, which ends go.
        if (result != RTKWORD) return 3;
        if (keywords == L"U") {
            if (!DimXdBgGlobal().UndoBack()) acutPrintf(L"\n已经没有操作可以撤销!");
            continue;
        }
        if (keywords != L"Z") return 1;

        resbuf* chain = nullptr;
        if (AskGroupPipeType(chain) != 0) return 1;
        // The chain AskGroupPipeType built is handed to filter for the selection below.
        const ArxDbgRbList filter(chain);
        if (SelectGroupPipes(filter.data(), stuContext_.idsGroup, L"\n选择要标注的排管:") != kPicked) return 1;
        AcDbObjectIdArray& group = stuContext_.idsGroup;
        // Runs backwards so removeAt does not skip the entry that slides into the removed place.
        for (int i = group.length() - 1; i >= 0; --i)
            if (!Vemk::GetPgElevStatus(group[i])) group.removeAt(i);
        if (group.isEmpty()) {
            acutPrintf(L"\n您选择的排管都没有定义标高，无法进行线端标高标注!");
            continue;
        }
        // The first duct bank left is the one the user drags; it leaves idsGroup so DrawGroupRest
        // does not label it again. E.g. picks A, B, C with B lacking elevation: idPg is A and
        // idsGroup holds only C.
        stuContext_.idPg = group.first();
        stuContext_.nMode = kModeGroup;
        group.removeFirst();
        return 0;
    }
}

int CDimFacadeXdBg::AskGroupPipeType(resbuf*& filter) {
    acutPrintf(L"\n提示:没有被定义的标高的排管在成组标注的时候会被忽略!");
    ArxDbgUiPrKeyWord prompt(L"选择要标注的管道类型: [临时过街排管(Y)/排管(Z)]<全部排管>:", L"Y Z");
    prompt.setAllowNone(true);
    switch (prompt.go()) {
    case ArxDbgUiPrBase::kOk:
        // "Y" selects with the temporary filter and "Z" with the main one; Enter takes every duct
        // bank and Esc leaves filter null.
        filter = prompt.keyWordPicked() == L"Y" ? Vemk::BulidTempPgFilter() : Vemk::BulidMainPgFilter();
        break;
    case ArxDbgUiPrBase::kNone: filter = Vemk::BulidPgSelFilter(); break;
    default: filter = nullptr; break;
    }
    return filter ? 0 : 1;
}

int CDimFacadeXdBg::SelectGroupPipes(const resbuf* filter, AcDbObjectIdArray& ids, const ACHAR* prompt) {
    ArxDbgSelSet selection;
    selection.userSelect(prompt, nullptr, filter);
    // kPicked only for a made selection; ids is overwritten only then.
    if (selection.lastStatus() != ArxDbgSelSet::kSelected)
        return selection.lastStatus() == ArxDbgSelSet::kNone ? kNothingPicked : kSelectionFailed;
    ids.removeAll();
    selection.asArray(ids);
    return kPicked;
}

void CDimFacadeXdBg::DrawLabels() {
    if (stuContext_.nMode != kModeRebuild) {
        CDimXdBgGlobal& global = DimXdBgGlobal();
        // The mark comes before PrepareLabel removes an old label of this
        // kind: a cancelled drag, or "U" later, brings it back as it was.
        global.UndoMark();
        CDimXdBg label(stuContext_);
        // Nothing was prepared, so taking back the fresh mark drops it from the count.
        if (!label.PrepareLabel()) {
            global.UndoBack();
            return;
        }
        CDimXdBgJig jig(label);
        // A cancelled drag takes back the mark, which restores the old label PrepareLabel deleted.
        if (jig.drag() != AcEdJig::kNormal) {
            global.UndoBack();
            return;
        }
        label.DrawLabel(nullptr);
        // Copied back so the distance and angle DrawLabel worked out reach the group members drawn
        // next.
        stuContext_ = label.context();
    }
    DrawGroupRest();
}

void CDimFacadeXdBg::DrawGroupRest() {
    const AcDbObjectIdArray ids = stuContext_.idsGroup;
    if (ids.isEmpty()) return;
    // One mark for the whole group, so a single "U" takes all of it back.
    DimXdBgGlobal().UndoMark();
    // No progress meter during a rebuild, where the list holds only the one duct bank.
    const bool meter = stuContext_.nMode != kModeRebuild;
    if (meter) acedSetStatusBarProgressMeter(L"正在标注线端标高", 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        stuContext_.idPg = ids[i];
        CDimXdBg label(stuContext_);
        // A member with no elevation, and none typed, is skipped and the rest still drawn.
        if (label.PrepareLabel()) label.DrawLabel(nullptr);
        if (meter) acedSetStatusBarProgressMeterPos(i + 1);
    }
    if (meter) acedRestoreStatusBar();
}
