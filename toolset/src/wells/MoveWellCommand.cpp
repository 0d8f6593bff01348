// "QGMoveWell": wells moved with the network kept joined: the routes at the
// well follow it, duct banks leaving its trench across are carried along,
// and the duct banks' elevations at the well are graded again.

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AdsCodes.h"
#include "NetworkEdit.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKeyWordList.h"
#include "QvRbList.h"
#include "QvUiPr.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "wells/WellMove.h"
#include "wells/WellMoveTargets.h"
#include "wells/WellRouteOps.h"

#include <optional>
#include <vector>

namespace {

// A duct bank to grade again after the stretch, with its slope before it
// (none when it had no plan length).
struct GradedDuctBank {
    AcDbObjectId id;
    std::optional<double> slope;
};

bool isJunctionWell(AcDbObjectId well) {
    const CString block = Vemk::GetBlockName(well);
    return block.CompareNoCase(L"SanTongWell") == 0 || block.CompareNoCase(L"SiTongWell") == 0;
}

std::optional<double> planLength(AcDbObjectId route) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    double length = 0;
    if (curve.openStatus() != Acad::eOk || Vemk::JSCurvePMLength(curve.object(), length) != Acad::eOk)
        return std::nullopt;
    return length;
}

std::vector<GradedDuctBank> ductBanksToGrade(const AcDbObjectIdArray& routes) {
    std::vector<GradedDuctBank> banks;
    for (const AcDbObjectId& id : routes) {
        const std::optional<double> length = planLength(id);
        if (!length) continue;
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForRead, false);
        if (!bank.object() || !bank->isOpen()) continue;
        GradedDuctBank graded{id, std::nullopt};
        if (*length > 0) graded.slope = (bank->readEndElev() - bank->readStartElev()) / *length;
        banks.push_back(graded);
    }
    return banks;
}

// The end at the target keeps the duct bank's grade; the duct bank is marked
// unconfirmed either way.
void gradeAgain(const GradedDuctBank& graded, AcGePoint3d target) {
    AcDbObjectId id = graded.id;
    const std::optional<double> length = planLength(id);
    if (!length) return;
    int end = -1;
    // An end that cannot be read leaves the elevations; the well still follows.
    if (GetRouteEndAtPoint(&id, &target, &end) == Acad::eOk) {
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForWrite, false);
        if (!bank.object() || !bank->isOpen()) return;
        const double start = bank->readStartElev(), finish = bank->readEndElev();
        if (graded.slope && Vemk::IsValidData(start) && Vemk::IsValidData(finish)) {
            if (end == 0) bank->writeStartElev(finish - *length * *graded.slope);
            else bank->writeEndElev(start + *length * *graded.slope);
        }
    }
    Vemk::SetPgElevStatus(id, false);
}

void moveWell(AcDbObjectId well, const AcGePoint3d& from, const AcGePoint3d& target, AcDbObjectIdArray routes) {
    // Whatever gave the target, a move that would break the network is
    // refused alike, nothing changed.
    if (const std::optional<AcGePoint3d> conflict = FindMoveConflict(well, from, target, routes)) {
        acutPrintf(L"\n目标点(%.3f,%.3f)距(%.3f,%.3f)处的井或线路太近，井未移动!", target.x, target.y, conflict->x,
                   conflict->y);
        return;
    }
    if (routes.isEmpty()) {
        if (MoveWellWithMask(well, target - from)) RefreshEntityDims(&well, true);
        return;
    }
    // A well that cannot follow (a locked layer) would leave its routes
    // stretched away from it: nothing moves then.
    {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk) return;
    }
    AcDbObjectIdArray crossing, farWells;
    FindCrossingDucts(routes, crossing, farWells, from);
    for (const AcDbObjectId& id : crossing) routes.remove(id);
    const std::vector<GradedDuctBank> banks = ductBanksToGrade(routes);

    int osmode = 0, cmdecho = 0;
    QvAcadUiBase::getSysVar(QvAcadBase::kOsmodeName, osmode);
    QvAcadUiBase::getSysVar(L"CMDECHO", cmdecho);
    QvAcadUiBase::setSysVar(QvAcadBase::kOsmodeName, 0);
    QvAcadUiBase::setSysVar(L"CMDECHO", 0);
    const double scale = Vemk::GetCtbl();
    for (const AcDbObjectId& id : routes) StretchRouteEnd(id, from, target, scale);
    QvAcadUiBase::setSysVar(QvAcadBase::kOsmodeName, osmode);
    QvAcadUiBase::setSysVar(L"CMDECHO", cmdecho);

    if (isJunctionWell(well)) {
        AcDbObjectIdArray ids;
        for (const GradedDuctBank& bank : banks) ids.append(bank.id);
        SetJunctionDuctElevs(well, ids, target);
    } else {
        for (const GradedDuctBank& bank : banks) gradeAgain(bank, target);
    }
    for (AcDbObjectId id : routes) RefreshEntityDims(&id, true);
    if (!MoveWellWithMask(well, target - from)) return;
    CarryCrossingDucts(crossing, farWells, from, target);
    RefreshEntityDims(&well, true);
}

enum class Target { kPoint, kNewWell, kEnd };

// The target of the well at `position`: a point, or one of the options.
Target askTarget(AcDbObjectId well, const AcGePoint3d& position, AcGePoint3d& target) {
    CQvKeyWordList options;
    options.addKeyWord(L"Z", L"Z", L"测量坐标(Z)");
    options.addKeyWord(L"D", L"D", L"参考点(D)");
    options.addKeyWord(L"X", L"X", L"线上移动(X)");
    options.addKeyWord(L"V", L"V", L"垂直线移动(V)");
    CString prompt;
    prompt.Format(L"到点或%s<回车重选井>", static_cast<LPCTSTR>(options.getDisplayList()));
    CQvUiPrPoint ask(prompt, options.getKeyWordList(), QvAcadBase::WcsToUcs(position));
    ask.setAllowNone(true);
    switch (ask.go()) {
    case kQvUiPrOk: target = QvAcadBase::UcsToWcs(ask.value()); return Target::kPoint;
    case kQvUiPrNone: return Target::kNewWell;
    case kQvUiPrKeyWord: break;
    default: return Target::kEnd;
    }
    bool chosen = false;
    switch (options.lookup(ask.keyWordPicked())) {
    case 0: chosen = GetMoveTargetBySurvey(target); break;
    case 1: chosen = GetMoveTargetByRefAxis(target); break;
    case 2: chosen = GetMoveTargetAlongRoute(position, target, well); break;
    case 3: chosen = GetMoveTargetAcrossRoute(position, target); break;
    default: return Target::kNewWell;
    }
    return chosen ? Target::kPoint : Target::kEnd;
}

}  // namespace

void QGMoveWell() {
    const Vemk::SpecNoteRun notes;
    const CQvRbList wellFilter(Vemk::BulidWellSelFilter());
    for (;;) {
        CString keywords;
        AcDbObjectId well;
        AcGePoint3d pick;
        if (Vemk::SelectEnt(L"\n选择要移动的井:", keywords, wellFilter.data(), well, pick) != RTNORM) return;
        {
            CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
            if (!w.object() || !w->isOpen()) {
                acutPrintf(L"\n请选择井类型");
                continue;
            }
        }
        AcGePoint3d position;
        double rotation = 0;
        if (!GetWellPlacement(&well, &position, &rotation)) continue;
        const AcDbObjectIdArray routes = FindRoutesAtPoint(position);
        AcGePoint3d target;
        switch (askTarget(well, position, target)) {
        case Target::kPoint: {
            CNetworkEdit edit(L"QGMoveWell");
            moveWell(well, position, target, routes);
            edit.Keep();
            continue;
        }
        case Target::kNewWell: continue;
        case Target::kEnd: return;
        }
    }
}
