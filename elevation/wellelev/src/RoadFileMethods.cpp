// The methods that read a road's elevation files: design (*.bgs), composite
// (*.gx) and natural ground (*.bgz), each linked to the road in the drawing.

#include "WellElev.h"

#include "AcEdDisplay.h"
#include "ArxDbgRbList.h"
#include "QvGxDesignElevFile.h"
#include "QvGxNatureElevFile.h"
#include "QvSelSet.h"
#include "RoadBgFile.h"
#include "RoadOffset.h"
#include "RoadStation.h"
#include "VIDora.h"
#include "VialtoTotal.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "WellElevShared.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t* const kOutOfRange = L"有井桩号超范围是否标出";
const wchar_t* const kOutOfRangeMark = L"桩号超范围";

// What the three methods open with: the road, its linked file (asked for
// when it has none, or none that exists) and the wells.
struct RoadFileRun {
    const CString& dictName;
    const wchar_t* fileKind;  // as the messages name the file
    CVemkStake stake;
    CString path;
    AcDbObjectIdArray wells;

    RoadFileRun(const CString& dict, const wchar_t* kind) : dictName(dict), fileKind(kind) {}

    // False when the user leaves on the way.
    bool open() {
        AcDbObjectId road;
        if (!Vemk::SelectAxis(road)) return false;
        stake.initStake(road);
        if (!stake.IsOk(true)) return false;
        path = GetRoadBgFile(dictName, stake);
        if (!path.IsEmpty() && !QV::IsExist(path)) path.Empty();
        if (path.IsEmpty() && !ChooseRoadBgFile(dictName, stake, path)) return false;
        CQvSelSet selection;
        const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
        if (selection.userSelect(L"选择要计算井:", nullptr, filter.data()) != 0) return false;
        selection.asArray(wells);
        return true;
    }

    // Another file for the road after one that could not be read, said
    // first with the file's name and why, so the user knows what to mend;
    // false when the user leaves.
    bool chooseAgain(const CString& why) {
        acutPrintf(L"\n读取%s%s失败: %s", fileKind, static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(why));
        return ChooseRoadBgFile(dictName, stake, path);
    }
};

// The out-of-range question for a well that gets no value; false when it
// was cancelled.
bool goOnPast(const AcGePoint3d& well) {
    return AskMarkOutOfRange(kOutOfRange, true, well, kOutOfRangeMark) != MarkAnswer::kCancelled;
}

enum class BgsResult { kStop, kSkip, kValue };

// The design elevation of one well: the grade line and its vertical curve at
// the well's chainage, plus the height difference or the cross slope times
// its distance from the centre line.
BgsResult CalcBgsWellElev(AcDbObjectId id, const CVemkStake& stake, const CQvGxDesignElevFile& file, bool useHp,
                          double hp, double gc, double& elevation, double& old) {
    AcGePoint3d at;
    if (!ReadWellElev(kDesign, id, old, &at)) return BgsResult::kStop;
    double zh = 0, offset = 0;
    tdfBgsData grade;
    if (RoadStationOf(stake, at, zh, offset) && file.GetBgsData(zh, grade)) {
        elevation = file.CalDeltaY(zh) + grade.y + (useHp ? offset * hp : gc);
        return BgsResult::kValue;
    }
    return goOnPast(at) ? BgsResult::kSkip : BgsResult::kStop;
}

}  // namespace

void ElevFromBgsFile() {
    RoadFileRun run(Vemk::kQvSjBgFile, L"道路设计标高文件");
    if (!run.open()) return;
    double hp = 0, gc = 0;
    bool useHp = false;
    if (!AskRoadOffset(hp, gc, useHp)) return;
    const bool redefine = AskRedefineExisting(kDesign, run.wells);
    auto file = std::make_unique<CQvGxDesignElevFile>(run.path);
    while (!file->Ok()) {
        if (!run.chooseAgain(ElevFileProblem(run.path))) return;
        file = std::make_unique<CQvGxDesignElevFile>(run.path);
    }
    // Wells that keep their elevation are still asked about when out of range.
    for (const AcDbObjectId& id : run.wells) {
        double elevation = 0, old = 0;
        const BgsResult result = CalcBgsWellElev(id, run.stake, *file, useHp, hp, gc, elevation, old);
        if (result == BgsResult::kStop) return;
        if (result == BgsResult::kValue && (redefine || Vemk::IsInValidData(old)))
            WriteWellElev(kDesign, id, elevation);
    }
}

void ElevFromGxFile(WellElevKind kind) {
    RoadFileRun run(Vemk::kQvZhBgFile, L"道路综合标高文件");
    if (!run.open()) return;
    const bool redefine = AskRedefineExisting(kind, run.wells);
    CVialtoTotal total;
    while (!total.ReadVialtoTotalFile(run.path)) {
        if (!run.chooseAgain(total.GetReadError())) return;
    }
    for (const AcDbObjectId& id : run.wells) {
        double old = 0;
        AcGePoint3d at;
        if (!ReadWellElev(kind, id, old, &at)) return;
        if (!redefine && Vemk::IsValidData(old)) continue;
        double zh = 0, offset = 0, design = 0, natural = 0;
        if (RoadStationOf(run.stake, at, zh, offset) && total.GetSjgZrg(zh, offset, design, natural))
            WriteWellElev(kind, id, kind == kDesign ? design : natural);
        else if (!goOnPast(at))
            return;
    }
}

void ElevFromBgzFile() {
    RoadFileRun run(Vemk::kQvZrBgFile, L"自然标高文件");
    if (!run.open()) return;
    const bool redefine = AskRedefineExisting(kNatural, run.wells);
    // Read once: the same answers and dialogs as reading it for every well.
    auto file = std::make_unique<CQvGxNatureElevFile>(run.path);
    while (!file->Ok()) {
        if (!run.chooseAgain(ElevFileProblem(run.path))) return;
        file = std::make_unique<CQvGxNatureElevFile>(run.path);
    }
    for (const AcDbObjectId& id : run.wells) {
        double old = 0;
        AcGePoint3d at;
        if (!ReadWellElev(kNatural, id, old, &at)) return;
        if (!redefine && Vemk::IsValidData(old)) continue;
        // The ground itself, never the step's second value; no offset.
        double zh = 0, offset = 0;
        tdfBgzData ground;
        if (RoadStationOf(run.stake, at, zh, offset) && file->GetBgzData(zh, ground, false))
            WriteWellElev(kNatural, id, ground.y);
        else if (!goOnPast(at))
            return;
    }
}
