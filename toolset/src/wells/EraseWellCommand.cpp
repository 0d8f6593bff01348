// "QGEraseWell": wells taken out of the network; the two routes meeting at a
// well become one, and the numbers of each well type stay consecutive.

#include "AcDbObjectPointer.h"
#include "AcGeTol.h"
#include "AcEdDisplay.h"
#include "AdsCodes.h"
#include "AdsPoint.h"
#include "DimManager.h"
#include "NetworkEdit.h"
#include "QvAcadBase.h"
#include "QvRbList.h"
#include "RouteMath.h"
#include "plugin/ToolsetCommands.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellMaskGroup.h"
#include "wells/WellErase.h"
#include "wells/WellPlacement.h"
#include "wells/WellRouteOps.h"

#include <cmath>
#include <optional>

namespace {

double planLength(AcDbObjectId route) {
    double length = 0;
    return GetRoutePlanLength(&route, &length) == Acad::eOk ? length : 0;
}

Acad::ErrorStatus deleteLabelsAndErase(AcDbObjectId id) {
    RefreshEntityDims(&id, false);
    return QvAcadBase::EraseEntity(id);
}

// A masked well takes its mask along: the wipeout left alone would go on
// hiding the routes where the well stood.
void eraseWellAndMask(AcDbObjectId well) {
    // Found while the well is there, as its definition data is read.
    const AcDbObjectId mask = FindMaskGroup(well);
    if (deleteLabelsAndErase(well) == Acad::eOk) EraseMaskGroup(mask);
}

// What the two routes at a well keep when joined.
struct JoinData {
    AcDbObjectId r0, r1;
    double length0 = 0, length1 = 0;
    bool existing = false;
    CString gg;
    int mode = kJoinFollowing;
    bool ductBanks = false;
    bool elevsAgree = false;              // two duct banks of one grade
    std::optional<double> cover;          // two duct banks
    AcDbObjectId ductBank;                // mixed: the duct bank P
    AcGePoint3d farPoint;                 // mixed: P's end away from the well
    bool mixed() const { return !ductBank.isNull(); }
};

bool isDuctBank(const CVemkXL* route) { return route->IsKindOf(&CVemkPg::classCVemkPg); }
bool isTrench(const CVemkXL* route) { return route->IsKindOf(&CVemkQg::classCVemkQg); }

double slope(const CVemkXL* route, double length) {
    return (route->readEndElev() - route->readStartElev()) / length;
}

// Reads what the join keeps; false ends the command.
bool readJoinData(AcDbObjectId r0, AcDbObjectId r1, AcGePoint3d well, JoinData& join) {
    join.r0 = r0;
    join.r1 = r1;
    join.length0 = planLength(r0);
    join.length1 = planLength(r1);
    CVemkEntPointer<CVemkXL> route0(r0, AcDb::kForRead, false), route1(r1, AcDb::kForRead, false);
    if (!route0.object() || !route0->isOpen() || !route1.object() || !route1->isOpen()) return false;
    const CString g0 = route0->readGg(), g1 = route1->readGg();
    join.existing = route0->readOld() == 1 && route1->readOld() == 1;
    join.gg = g0.CompareNoCase(g1) < 0 ? g1 : g0;
    const bool bank0 = isDuctBank(route0.object()), bank1 = isDuctBank(route1.object());
    if (bank0 && bank1) {
        join.mode = kJoinStraight;
        join.ductBanks = true;
        const CVemkXL* routes[] = {route0.object(), route1.object()};
        bool valid = join.length0 >= 0.01 && join.length1 >= 0.01;
        for (const CVemkXL* r : routes)
            valid = valid && Vemk::IsValidData(r->readStartElev()) && Vemk::IsValidData(r->readEndElev());
        join.elevsAgree = valid && std::fabs(std::fabs(slope(routes[0], join.length0)) -
                                             std::fabs(slope(routes[1], join.length1))) <=
                                       AcGeContext::gTol.equalPoint();
        for (const CVemkXL* r : routes) {
            if (!join.cover && Vemk::IsValidData(r->readZxFt())) join.cover = r->readZxFt();
        }
        return true;
    }
    const bool trench0 = isTrench(route0.object()), trench1 = isTrench(route1.object());
    if (trench0 && trench1) return true;
    if ((bank0 && trench1) || (trench0 && bank1)) {
        const CVemkXL* trench = bank0 ? route1.object() : route0.object();
        join.gg = trench->readGg();
        join.ductBank = bank0 ? r0 : r1;
        int end = -1;
        if (GetRouteEndAtPoint(&join.ductBank, &well, &end) != Acad::eOk) return false;
        const CVemkXL* bank = bank0 ? route0.object() : route1.object();
        join.farPoint = end == 0 ? bank->readEndPoint() : bank->readStartPoint();
    }
    return true;
}

// The far well of a mixed join: it takes over the erased well's number (a
// duct-bank inspection well) or gets the next of its block.
enum class FarWellNumber { kNone, kTakesErased, kNext };

// How a join ended: the routes are joined, or the well stays (the next well
// is asked for), or the command ends.
enum class Joined { kYes, kWellStays, kEndCommand };

// Two duct banks become one straight duct bank with their far-end
// elevations.
Joined joinDuctBanks(const JoinData& join, AcGePoint3d well) {
    AcDbObjectId r0 = join.r0;
    double e0 = 0, e1 = 0;
    AcGePoint3d far0, far1;
    if (GetJoinedDuctEnds(&r0, join.r1, &well, &e0, &far0, &far1, &e1) != Acad::eOk) return Joined::kWellStays;
    AcDbObjectIdArray farWells;
    {
        AcDbObjectIdArray routes;
        routes.append(join.r0);
        routes.append(join.r1);
        const ScopedEntitiesVisible visible(routes);
        farWells = FindWellsAtPoint(far0);
        farWells.append(FindWellsAtPoint(far1));
    }
    AcDbObjectId joined;
    int mode = join.mode;
    AcDbObjectId r1 = join.r1;
    if (JoinRoutesAtPoint(&r0, &r1, &well, &joined, &mode) != Acad::eOk) return Joined::kEndCommand;
    Vemk::DefPg(joined, join.existing);
    int end = -1;
    if (GetRouteEndAtPoint(&joined, &far0, &end) != Acad::eOk) return Joined::kEndCommand;
    {
        CVemkEntPointer<CVemkPg> bank(joined, AcDb::kForWrite, false);
        if (!bank.object() || !bank->isOpen()) {
            // Left undefined it would lie over the routes it should replace.
            QvAcadBase::EraseEntity(joined);
            return Joined::kWellStays;
        }
        bank->writeStartElev(end == 0 ? e0 : e1);
        bank->writeEndElev(end == 0 ? e1 : e0);
        if (!join.gg.IsEmpty()) bank->writeGg(join.gg);
        if (join.cover) bank->writeZxFt(*join.cover);
    }
    if (join.elevsAgree) Vemk::SetPgElevStatus(joined, true);
    const AcGeVector3d along = far0 - far1;
    for (AcDbObjectId id : farWells) RotateWellBlock(&id, &along);
    return Joined::kYes;
}

// Two trenches, or a trench and a duct bank, become one trench along both;
// in a mixed join the trench runs on to the duct bank's far well.
Joined joinTrenches(const JoinData& join, AcGePoint3d well, AcDbObjectId erased, int number,
                    FarWellNumber farNumber) {
    AcDbObjectId r0 = join.r0, r1 = join.r1, joined;
    int mode = join.mode;
    if (JoinRoutesAtPoint(&r0, &r1, &well, &joined, &mode) != Acad::eOk) return Joined::kEndCommand;
    if (join.mixed()) {
        AcArray<AcDbObjectId> found;
        if (Vemk::FindWell(join.farPoint, found, -1.0)) {
            AcDbObjectId far = found[0];
            int farNumberNow = -999999999;
            {
                CVemkEntPointer<CVemkWell> w(far, AcDb::kForRead, false);
                if (w.object() && w->isOpen()) farNumberNow = w->readBh();
            }
            if (Vemk::IsValidData(farNumberNow)) RenumberWellsAfterErase(&far, &farNumberNow);
        }
    }
    Vemk::DefQg(joined, join.existing);
    if (!join.gg.IsEmpty()) {
        bool written = false;
        {
            CVemkEntPointer<CVemkQg> trench(joined, AcDb::kForWrite, false);
            written = trench.object() && trench->isOpen() && trench->writeGg(join.gg);
        }
        if (!written) {
            QvAcadBase::EraseEntity(joined);
            return Joined::kWellStays;
        }
    }
    if (!join.mixed()) return Joined::kYes;
    AcDbObjectIdArray routes;
    routes.append(join.r0);
    routes.append(join.r1);
    const ScopedEntitiesVisible visible(routes);
    const AcDbObjectIdArray farWells = FindWellsAtPoint(join.farPoint);
    if (farWells.isEmpty()) return Joined::kYes;
    AcDbObjectId far = farWells[0];
    deleteLabelsAndErase(join.ductBank);
    RefreshWellBlock(&far, nullptr, false);
    // The erased well's number is only free in its own kind: a far well that
    // became another kind takes the next of that kind, and the erased well's
    // kind closes up behind it.
    if (farNumber == FarWellNumber::kTakesErased && Vemk::GetWellType(far) != Vemk::GetWellType(erased)) {
        RenumberWellsAfterErase(&erased, &number);
        farNumber = FarWellNumber::kNext;
    }
    if (farNumber == FarWellNumber::kTakesErased) {
        CVemkEntPointer<CVemkWell> w(far, AcDb::kForWrite, false);
        if (w.object() && w->isOpen()) w->writeBh(number);
    } else if (farNumber == FarWellNumber::kNext) {
        GiveWellNextNumber(far);
    }
    CDimManager::UpdateDim(far);
    return Joined::kYes;
}

// Erases the well where two routes meet, joining them. False ends the command.
bool eraseJoiningRoutes(AcDbObjectId well, AcGePoint3d position, AcDbObjectId r0, AcDbObjectId r1) {
    JoinData join;
    if (!readJoinData(r0, r1, position, join)) return false;
    int number = -999999999;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (w.object() && w->isOpen()) number = w->readBh();
    }
    FarWellNumber farNumber = FarWellNumber::kNone;
    if (Vemk::IsValidData(number)) {
        if (!join.mixed()) {
            RenumberWellsAfterErase(&well, &number);
        } else {
            AcGePoint3d far = join.farPoint;
            Vemk::PutPtInView(far);
            AcArray<AcDbObjectId> found;
            if (Vemk::FindWell(far, found, -1.0)) {
                if (Vemk::GetWellType(found[0]) == Vemk::PgJcjWell) {
                    farNumber = FarWellNumber::kTakesErased;
                } else {
                    RenumberWellsAfterErase(&well, &number);
                    farNumber = FarWellNumber::kNext;
                }
            }
        }
    }
    const Joined joined =
        join.ductBanks ? joinDuctBanks(join, position) : joinTrenches(join, position, well, number, farNumber);
    if (joined != Joined::kYes) return joined == Joined::kWellStays;
    eraseWellAndMask(well);
    for (const AcDbObjectId& id : {r0, r1}) deleteLabelsAndErase(id);
    return true;
}

// Two routes whose far ends meet in one well (a route drawn out and back over
// itself, or a loop through the well) would join into a route from that well
// back to it: the well stays, with a word naming the place.
bool joinClosesOnItself(AcDbObjectId r0, AcDbObjectId r1, const AcGePoint3d& well) {
    AcGePoint3d far0, far1;
    if (!Vemk::GetAnotherPoint(r0, well, far0) || !Vemk::GetAnotherPoint(r1, well, far1) ||
        PlanDistance(asDblArray(far0), asDblArray(far1)) >= Vemk::GetWellScale())
        return false;
    acutPrintf(L"\n该井两条线路的另一端都在(%.3f,%.3f)处，合并后线路首尾相接，无法执行删除操作", far0.x, far0.y);
    return true;
}

// Erases the picked well when it may go. False ends the command.
bool eraseWell(AcDbObjectId well) {
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (!w.object() || !w->isOpen()) return true;
    }
    AcGePoint3d position;
    double rotation = 0;
    if (!GetWellPlacement(&well, &position, &rotation)) return true;
    const AcDbObjectIdArray routes = FindRoutesAtPoint(position);
    const int count = routes.length();
    if (count >= 3) {
        acutPrintf(L"\n有支线依赖于该井，无法执行删除操作");
        return true;
    }
    if (count == 2) {
        if (joinClosesOnItself(routes[0], routes[1], position)) return true;
        return eraseJoiningRoutes(well, position, routes[0], routes[1]);
    }
    int number = -999999999;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (w.object() && w->isOpen()) number = w->readBh();
    }
    if (Vemk::IsValidData(number)) RenumberWellsAfterErase(&well, &number);
    eraseWellAndMask(well);
    return true;
}

}  // namespace

void QGEraseWell() {
    const CQvRbList wellFilter(Vemk::BulidWellSelFilter());
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d pick;
        if (Vemk::SelectEnt(L"\n选择要删除的井:", keywords, wellFilter.data(), picked, pick) != RTNORM) return;
        CNetworkEdit edit(L"QGEraseWell", CNetworkEdit::kOpenEndOfALoneRoute);
        const bool goOn = eraseWell(picked);
        edit.Keep();
        if (!goOn) return;
    }
}
