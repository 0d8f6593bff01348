/*
 * Computes real end elevations for selected temporary crossing duct banks. AutoDefLsPgBg selects
 * the banks and reads both offset tables. It loads the road design file only when NeedDesignFile
 * finds an end that needs it. Then, for each bank, GetEndSource classifies both ends,
 * GetDesignElev fills in road ends, CalcEndElev adds the specification offset, and WriteElevs
 * stores the result. Questions are asked at most once per run through askOnce, and a cancel at any
 * question ends the run, leaving the banks already written as they are.
 */
#include "LsPgBgCommand.h"

#include "AcDbCurve.h"
#include "AcEdDisplay.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbText.h"
#include "AdsPoint.h"
#include "AdsCodes.h"
#include "DimManager.h"
#include "AfxWinApp.h"
#include "ArxDbgRbList.h"
#include "HostPath.h"
#include "LsPgBgData.h"
#include "NetworkEdit.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvGxDesignElevFile.h"
#include "QvSelSet.h"
#include "RoadOffset.h"
#include "RouteMath.h"
#include "SetLsPgBgDataDlg.h"
#include "VIDora.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkStake.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The none value for elevations and offsets used throughout this file.
constexpr double kNone = -999999999;
// Any other return from yesNo is taken as a cancel.
constexpr int kAnswered = 3;  // QvAcadUiBase::yesNo

bool valid(double value) { return Vemk::IsValidData(value) != 0; }

// Ids of the entities at the point that pass the filter, searched at the current drawing scale.
AcDbObjectIdArray found(const AcGePoint3d& point, resbuf* filterChain) {
    const ArxDbgRbList filter(filterChain);
    AcDbObjectIdArray ids;
    Vemk::FindEntAtPoint(point, filter.data(), Vemk::GetCtbl(), ids, -1);
    return ids;
}

// Covers the same two sources as the first two cases of GetEndSource: a main duct bank marked with
// elevations, or a well with a valid design elevation.
bool hasElevationSource(const AcGePoint3d& point) {
    for (const AcDbObjectId& id : found(point, Vemk::BulidMainPgFilter()))
        if (Vemk::GetPgElevStatus(id)) return true;
    AcDbObjectIdArray wells;
    Vemk::FindWell(point, wells, -1);
    for (const AcDbObjectId& id : wells) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
        if (well.object() && well->isOpen() && valid(well->readSjbg())) return true;
    }
    return false;
}

bool touchesTrench(const AcGePoint3d& point) { return !found(point, Vemk::BulidQgSelFilter()).isEmpty(); }

// False when the curve cannot be opened or either end cannot be read.
bool endsOf(const AcDbObjectId& id, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(start) == Acad::eOk &&
           curve->getEndPoint(end) == Acad::eOk;
}

// The offset of the specification in the table: the last entry of that name
// in any case; 0 when there is none or it has no value.
double offsetOf(const std::vector<stuLsPgBgData>& table, const CString& spec) {
    double offset = 0;
    for (const stuLsPgBgData& entry : table)
        if (entry.spec.CompareNoCase(spec) == 0) offset = valid(entry.value) ? entry.value : 0;
    return offset;
}

// Asked at most once a run: -1 until answered, then 0 or 1. False on cancel.
bool askOnce(int& answer, const wchar_t* question, bool defaultYes) {
    if (answer >= 0) return true;
    bool yes = defaultYes;
    // On cancel the answer stays -1 and the caller stops the run.
    if (QvAcadUiBase::yesNo(question, yes, defaultYes) != kAnswered) return false;
    answer = yes ? 1 : 0;
    return true;
}

// What a run needs of the road: its design file and the offset from it.
struct RoadDesign {
    AcDbObjectId road;
    std::unique_ptr<CQvGxDesignElevFile> file;
    // Multiplied by the plan distance from the road axis in GetDesignElev.
    double hp = 0;
    // Added as it is when useHp is false.
    double gc = 0;
    bool useHp = false;
};

// False when the run stops.
bool prepareRoad(RoadDesign& design) {
    // The run stops on any of these: no axis selected, no file, an unreadable file (reported), or
    // a cancelled offset question.
    if (!Vemk::SelectAxis(design.road)) return false;
    const CString path = GetRoadDesignFile(design.road);
    if (path.IsEmpty()) return false;
    design.file = std::make_unique<CQvGxDesignElevFile>(path);
    if (!design.file->Ok()) {
        acutPrintf(L"\n读取标高文件 %s 错误！！", static_cast<LPCTSTR>(path));
        return false;
    }
    return AskRoadOffset(design.hp, design.gc, design.useHp);
}

}  // namespace

void AutoDefLsPgBg() {
    const Vemk::SpecNoteRun notes;
    AcDbObjectIdArray banks;
    // A nonzero selection code (such as a cancel) or an empty selection ends the run with nothing
    // done.
    if (SelectTempPgs(banks) != 0 || banks.isEmpty()) return;
    std::vector<stuLsPgBgData> trenchTable, ductBankTable;
    // Read after selection, so edits made through the "S" keyword are already in effect.
    if (!ReadLsPgBgData(1, trenchTable) || !ReadLsPgBgData(2, ductBankTable)) {
        acutPrintf(L"\n读取临时过街排管标高计算数据失败！！");
        return;
    }
    RoadDesign design;
    // Without a need, design.file stays null, GetDesignElev is skipped, and road ends keep the
    // none elevation GetEndSource gave them.
    if (NeedDesignFile(banks) && !prepareRoad(design)) return;

    int redefine = -1, markFree = -1;
    for (const AcDbObjectId& bank : banks) {
        if (Vemk::GetPgElevStatus(bank)) {
            if (!askOnce(redefine, L"已有标高排管是否重新定义", false)) return;
            // A "no" skips every bank that already has elevations for the rest of the run.
            if (redefine == 0) continue;
        }
        AcGePoint3d ends[2];
        CString spec;
        double middleParam = 0;
        {
            CVemkEntPointer<CVemkPg> opened(bank, AcDb::kForRead, false);
            const AcDbCurve* curve = opened.object() && opened->isOpen() ? AcDbCurve::cast(opened->getObject()) : nullptr;
            double startParam = 0, endParam = 0;
            if (!curve || curve->getStartPoint(ends[0]) != Acad::eOk || curve->getEndPoint(ends[1]) != Acad::eOk ||
                curve->getStartParam(startParam) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk)
                continue;
            spec = opened->readGg();
            middleParam = (endParam - startParam) / 2;
        }
        int kinds[2];
        double elevations[2];
        AcDbObjectId connected[2];
        for (int i = 0; i < 2; ++i) {
            GetEndSource(ends[i], kinds[i], elevations[i], connected[i]);
            // RTCAN ends the whole run. RTERROR leaves that end at none and the loop goes on.
            if (kinds[i] == kEndAtRoad && design.file &&
                GetDesignElev(design.road, *design.file, design.hp, design.gc, design.useHp, ends[i], elevations[i]) ==
                    RTCAN)
                return;
        }
        // A single free end is not marked: it gets none, and WriteElevs derives it from the other
        // end.
        if (kinds[0] == kEndFree && kinds[1] == kEndFree) {
            if (!askOnce(markFree, L"发现有无法计算标高的临时排管，是否标记", false)) return;
            AcGePoint3d middle;
            AcDbObjectPointer<AcDbCurve> curve(bank, AcDb::kForRead);
            if (markFree == 1 && curve.openStatus() == Acad::eOk &&
                curve->getPointAtParam(middleParam, middle) == Acad::eOk) {
                // Closed before the mark is appended to the drawing.
                curve.close();
                DrawProblemMark(middle, L"无法计算排管标高");
            }
            continue;
        }
        double result[2];
        for (int i = 0; i < 2; ++i) {
            // Duct bank ends use the duct bank table; ends at wells or at the road use the trench
            // table.
            const std::vector<stuLsPgBgData>& table = kinds[i] == kEndAtDuctBank ? ductBankTable : trenchTable;
            // A free end's none offset makes CalcEndElev return none.
            const double offset = kinds[i] == kEndFree ? kNone : offsetOf(table, spec);
            result[i] = CalcEndElev(connected[i], elevations[i], kinds[i], offset);
        }
        CNetworkEdit edit(L"autodef_lspgbg");
        WriteElevs(bank, result[0], result[1]);
        // Reached after WriteElevs returns, whether or not it wrote anything.
        edit.Keep();
    }
}

int SelectTempPgs(AcDbObjectIdArray& banks) {
    CQvSelSet selection;
    selection.setKeyWords(L"S", [](const CString&) { ShowLsPgBgDataDlg(); });
    const ArxDbgRbList filter(Vemk::BulidTempPgFilter());
    const int result = selection.userSelect(L"请选择临时过街排管 或[重新设置标高计算(S)]:", nullptr, filter.data());
    // Banks are copied out only when the selection succeeded.
    if (result == 0) selection.asArray(banks);
    return result;
}

bool NeedDesignFile(const AcDbObjectIdArray& banks) {
    for (const AcDbObjectId& bank : banks) {
        AcGePoint3d start, end;
        if (!endsOf(bank, start, end)) continue;
        // Each end is brought into view before the searches at it.
        Vemk::PutPtInView(start);
        Vemk::PutPtInView(end);
        // Example: one end meets a trench at a well without a design elevation, and the other end
        // meets nothing. Neither end has a source, the first touches a trench, so the file is
        // needed.
        if (!hasElevationSource(start) && !hasElevationSource(end) && (touchesTrench(start) || touchesTrench(end)))
            return true;
    }
    return false;
}

CString GetRoadDesignFile(const AcDbObjectId& road) {
    CString path = Vemk::GetBgFile(Vemk::kQvSjBgFile, road);
    // A linked path whose file no longer exists is treated as unlinked.
    if (!path.IsEmpty() && !QV::IsExist(path)) path.Empty();
    if (path.IsEmpty()) {
        CWinApp* app = AfxGetApp();
        // The chooser opens in the folder of the last chosen file, or the work directory the first
        // time. The new choice is remembered for the next run.
        const CString last = app->GetProfileString(L"VemkBzLsPg", L"BgFilePath", QV::GetWorkDir());
        path = Vemk::SelectElevFile(Vemk::kDesignElevFile, cadhost::folderOf(static_cast<LPCTSTR>(last)).c_str());
        if (!path.IsEmpty()) app->WriteProfileString(L"VemkBzLsPg", L"BgFilePath", path);
    }
    // Linking the path to the road lets later runs use it without asking.
    if (!path.IsEmpty()) Vemk::GLBgFile(Vemk::kQvSjBgFile, path, road);
    return path;
}

bool GetEndSource(AcGePoint3d point, int& kind, double& elevation, AcDbObjectId& connected) {
    kind = kEndFree;
    elevation = kNone;
    Vemk::PutPtInView(point);
    // The first main duct bank at the point that is marked with elevations decides. Its elevation
    // is taken from whichever of its ends is nearer the point.
    for (const AcDbObjectId& id : found(point, Vemk::BulidMainPgFilter())) {
        if (!Vemk::GetPgElevStatus(id)) continue;
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForRead, false);
        AcGePoint3d start, end;
        if (!bank.object() || !bank->isOpen() || !endsOf(id, start, end)) continue;
        kind = kEndAtDuctBank;
        elevation = Vemk::IsFirstPointNear(start, end, point) ? bank->readStartElev() : bank->readEndElev();
        connected = id;
        // Kind stays kEndAtDuctBank even when this returns false, so CalcEndElev later yields
        // none. AutoDefLsPgBg does not read the return value.
        return valid(elevation);
    }
    AcDbObjectIdArray wells;
    Vemk::FindWell(point, wells, -1);
    const AcDbObjectIdArray trenches = found(point, Vemk::BulidQgSelFilter());
    // An end needs both a well and a trench at it; otherwise it is free.
    if (wells.isEmpty() || trenches.isEmpty()) return false;
    connected = trenches.first();
    kind = kEndAtRoad;
    // The kind starts as road and becomes well at the first well with a valid design elevation.
    for (const AcDbObjectId& id : wells) {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
        if (well.object() && well->isOpen() && valid(well->readSjbg())) {
            kind = kEndAtWell;
            elevation = well->readSjbg();
            break;
        }
    }
    return true;
}

int GetDesignElev(const AcDbObjectId& road, const CQvGxDesignElevFile& file, double hp, double gc, bool useHp,
                  const AcGePoint3d& point, double& elevation) {
    elevation = kNone;
    // Only the offset that useHp selects has to be valid.
    if (!valid(useHp ? hp : gc)) return RTERROR;
    CVemkStake stake(road);
    if (!stake.IsOk(false)) return RTERROR;
    CVemkStake::tdfClosestPoint closest{};
    tdfBgsData grade;
    // A point the road cannot give a chainage for lies outside the file as
    // much as one past its last chainage.
    if (!stake.GetZhAtPoint(point, closest) || !file.GetBgsData(closest.zh, grade)) {
        bool mark = true;
        // The default is yes. A cancel returns RTCAN, which stops the caller's run.
        if (QvAcadUiBase::yesNo(L"临时排管超出桩号超范围，是否标出", mark, true) != kAnswered) return RTCAN;
        if (mark) DrawProblemMark(point, L"超出桩号范围");
        return RTERROR;
    }
    const double offset = useHp ? hp * PlanDistance(asDblArray(closest.closestPoint), asDblArray(point)) : gc;
    // Example: grade.y 10.0 plus CalDeltaY 0.2, with hp 0.02 at 15 from the axis (offset 0.3),
    // gives 10.5. With gc 0.5 instead it gives 10.7.
    elevation = grade.y + file.CalDeltaY(closest.zh) + offset;
    return RTNORM;
}

double CalcEndElev(const AcDbObjectId& connected, double source, int kind, double offset) {
    if (!valid(source) || !valid(offset)) return kNone;
    // Example: a duct bank end at 12.3 with offset 0.3 gives 12.6.
    if (kind == kEndAtDuctBank) return source + offset;
    if (kind != kEndAtWell && kind != kEndAtRoad) return kNone;
    CVemkEntPointer<CVemkQg> trench(connected, AcDb::kForRead, false);
    if (!trench.object() || !trench->isOpen()) return kNone;
    Vemk::stuXlCompute compute;
    const CString specification = trench->readGg();
    // A missing parameter set is noted, and compute keeps its default-constructed dParam4.
    if (!Vemk::GetXlComputeParam(specification, compute))
        Vemk::NoteNoXlGg(specification, L"浅沟沟深按0计算临时排管标高");
    // Example: a well design elevation of 15.0, a trench depth (dParam4) of 0.6 and an offset of
    // 0.3 give 14.7.
    return offset + (source - compute.dParam4);
}

int WriteElevs(const AcDbObjectId& bank, double start, double end) {
    if (!valid(start) && !valid(end)) return 0;
    {
        CVemkEntPointer<CVemkPg> opened(bank, AcDb::kForWrite, false);
        const AcDbCurve* curve = opened.object() && opened->isOpen() ? AcDbCurve::cast(opened->getObject()) : nullptr;
        double endParam = 0, length = 0;
        if (!curve || curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk)
            return 0;
        const double storedStart = opened->readStartElev(), storedEnd = opened->readEndElev();
        // The slope the crossing was made with; it rises from its known end.
        const bool sloped = valid(storedStart) && valid(storedEnd) && length > 0;
        const double rise = sloped ? length * std::fabs(storedStart - storedEnd) / length : kNone;
        // Example: stored 10.0 and 9.8 give a rise of 0.2, so a start of 12.0 with the end missing
        // writes an end of 12.2. The rise is added whichever stored end was higher. Without a
        // stored slope, the missing end is written as none.
        if (valid(start) && !valid(end)) end = sloped ? rise + start : kNone;
        if (valid(end) && !valid(start)) start = sloped ? rise + end : kNone;
        opened->writeStartElev(start);
        opened->writeEndElev(end);
    }
    Vemk::SetPgElevStatus(bank, true);
    // Its labels (the end elevations "dim_xdbg" wrote) state the new values.
    CDimManager::UpdateDim(bank);
    return 1;
}

void DrawProblemMark(const AcGePoint3d& point, const wchar_t* text) {
    // Example: a search tolerance of 3 at scale 500 gives a text height of 1.5, with the text
    // placed 3 units right of and above the point.
    const double size = Vemk::GetSearchTol() * Vemk::GetCtbl() / 1000;
    const AcGePoint3d at = point + AcGeVector3d(1, 1, 0) * (2 * size);
    const AcDbObjectId layer = Vemk::CreateLayer(L"jcjc", kNone, nullptr);
    auto label = std::make_unique<AcDbText>(at, text, Vemk::GetQvTxtStyleId(), size, 0);
    auto leader = std::make_unique<AcDbLine>(at, point);
    for (AcDbEntity* entity : {static_cast<AcDbEntity*>(label.get()), static_cast<AcDbEntity*>(leader.get())}) {
        entity->setLayer(layer);
        AcDbObjectId id;
        // An entity is released only after a successful append. On failure the unique_ptrs delete
        // it, and also delete the leader if the label failed.
        if (QvAcadBase::AppendEntity(entity, id, true) != Acad::eOk) return;
        if (entity == label.get()) label.release();
        else leader.release();
    }
}
