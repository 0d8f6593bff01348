/*
 * Checks a drawing's pipe network against a set of rules and returns each break found once.
 * FindNetworkBreaks builds a Checker over a NetworkScope, and run first collects the wells and
 * routes the scope names, plus those standing at its places and at the named routes' ends. It then
 * checks each collected route's ends and length and each collected well's surroundings, block and
 * kind. Named routes are then checked for wells they pass, numbered wells for repeated numbers,
 * and labelled entities for dead links. Every break goes through add, which drops one that
 * SameBreak matches with a break already kept. WholeDrawing builds a scope that covers every well
 * and route in the drawing.
 */
#include "NetworkRules.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "DimManager.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Measures in plan and ignores z: (0,0,5) and (3,4,0) are 5 apart.
double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y));
}

AcDbObjectIdArray selectedIn(const AcGePoint3d& low, const AcGePoint3d& high, resbuf* filterChain) {
    const ArxDbgRbList filter(filterChain);
    ArxDbgSelSet set;
    AcDbObjectIdArray ids;
    // The crossing selection takes UCS corners, so the WCS box is converted first; the result
    // stays empty unless the selection reports kSelected.
    if (set.crossingSelect(QvAcadBase::WcsToUcs(low), QvAcadBase::WcsToUcs(high), filter.data()) ==
        ArxDbgSelSet::kSelected)
        set.asArray(ids);
    return ids;
}

AcDbObjectIdArray allOf(resbuf* filterChain) {
    const ArxDbgRbList filter(filterChain);
    ArxDbgSelSet set;
    AcDbObjectIdArray ids;
    // Returns an empty array unless the selection reports kSelected.
    if (set.allSelect(filter.data()) == ArxDbgSelSet::kSelected) set.asArray(ids);
    return ids;
}

// The kind a block of the well library shows; -1 for a block of no kind's
// name (a user's own symbol, which no rule reads).
int libraryKindOf(const CString& block) {
    // Walks the kinds in enum order from UnknownWell to SiTongWell and returns the first whose
    // block name matches, ignoring case.
    for (int kind = Vemk::UnknownWell; kind <= Vemk::SiTongWell; ++kind)
        if (block.CompareNoCase(Vemk::GetWellBlackName(static_cast<Vemk::WellType>(kind))) == 0) return kind;
    return -1;
}

// ends[0] is the curve's start and ends[1] its end; length is measured along the curve.
struct Route {
    AcGePoint3d ends[2];
    double length = 0;
};

bool readRoute(AcDbObjectId id, Route& route) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    double endParam = 0;
    // Returns false if the curve cannot be opened or any query fails, and route may then be partly
    // filled. The length is the distance at the end parameter, which is the whole length along the
    // curve.
    return curve.openStatus() == Acad::eOk && curve->getStartPoint(route.ends[0]) == Acad::eOk &&
           curve->getEndPoint(route.ends[1]) == Acad::eOk && curve->getEndParam(endParam) == Acad::eOk &&
           curve->getDistAtParam(endParam, route.length) == Acad::eOk;
}

// Where a well or a route is told of: the well's point, the route's start.
AcGePoint3d placeOf(AcDbObjectId id) {
    AcGePoint3d at;
    // Opened even when erased, so a label on an erased entity still gets a place. When the entity
    // cannot be opened, or is neither a block reference nor a curve, the default-constructed point
    // is returned.
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, /*openErased=*/true);
    if (entity.openStatus() != Acad::eOk) return at;
    if (const AcDbBlockReference* well = AcDbBlockReference::cast(entity.object())) at = well->position();
    else if (const AcDbCurve* route = AcDbCurve::cast(entity.object())) route->getStartPoint(at);
    return at;
}

// The route's plan distance from the point; false when it cannot be measured.
bool distanceFrom(AcDbObjectId id, const AcGePoint3d& p, double& distance) {
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d closest;
    // The closest point is taken on the curve itself without extending it, and only then measured
    // in plan.
    if (curve->getClosestPointTo(p, closest, false) != Acad::eOk) return false;
    distance = planDistance(closest, p);
    return true;
}

class Checker {
public:
    // mReach is the well scale, used throughout as the radius of a well symbol.
    explicit Checker(const NetworkScope& scope) : mScope(scope), mReach(Vemk::GetWellScale()) {}

    // collect must run first, because checkRoute and checkWell walk only what it gathered. The
    // path, number and label checks walk the scope's own lists instead.
    std::vector<NetworkBreak> run() {
        collect();
        for (const AcDbObjectId& id : mRoutes) checkRoute(id);
        for (const AcDbObjectId& id : mWells) checkWell(id);
        for (const AcDbObjectId& id : mScope.routes) checkPath(id);
        for (const AcDbObjectId& id : mScope.numbered) checkNumber(id);
        for (const AcDbObjectId& id : mScope.labelled) checkLabels(id);
        return mBreaks;
    }

private:
    void add(NetworkBreak::Rule rule, const AcGePoint3d& at, AcDbObjectId subject, AcDbObjectId other = {},
             int end = 0) {
        const NetworkBreak found{rule, at, subject, other, end};
        // Keeps only the first break of each group that SameBreak treats as the same, so later
        // checks may report freely.
        if (std::none_of(mBreaks.begin(), mBreaks.end(), [&](const NetworkBreak& b) { return SameBreak(b, found); }))
            mBreaks.push_back(found);
    }

    AcDbObjectIdArray wellsNear(const AcGePoint3d& p) const {
        AcDbObjectIdArray wells;
        Vemk::FindWell(p, wells, -1);
        return wells;
    }
    // The routes with an end within the well symbol of the point.
    AcDbObjectIdArray routesEndingNear(const AcGePoint3d& p) const {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        AcDbObjectIdArray routes;
        // The search tolerance is mReach scaled by 1000 over the drawing's Ctbl, for example 2 *
        // 1000 / 500 = 4.
        Vemk::FindEntAtPoint(p, filter.data(), Vemk::GetCtbl(), routes, mReach * 1000 / Vemk::GetCtbl());
        return routes;
    }

    void addWell(AcDbObjectId id) {
        // The set drops duplicates, while the array keeps the order in which ids were first seen.
        if (mWellSet.insert(id).second) mWells.append(id);
    }
    void addRoute(AcDbObjectId id) {
        if (mRouteSet.insert(id).second) mRoutes.append(id);
    }

    // The wells and routes the rules look at: those named, and those
    // standing at the places and at the ends of the routes named.
    void collect() {
        for (const AcDbObjectId& id : mScope.wells)
            if (!id.isErased()) addWell(id);
        // Copied so the scope's own places are left unchanged when route ends are added.
        AcGePoint3dArray places = mScope.places;
        for (const AcDbObjectId& id : mScope.routes) {
            Route route;
            // Erased or unreadable routes are neither checked nor used as places.
            if (id.isErased() || !readRoute(id, route)) continue;
            addRoute(id);
            places.append(route.ends[0]);
            places.append(route.ends[1]);
        }
        for (const AcGePoint3d& p : places) {
            for (const AcDbObjectId& id : wellsNear(p)) addWell(id);
            for (const AcDbObjectId& id : routesEndingNear(p)) addRoute(id);
        }
    }

    void checkRoute(AcDbObjectId id) {
        Route route;
        if (!readRoute(id, route)) return;
        // Flags either a short total length or ends lying on each other, so a long route that
        // closes on itself is also reported.
        if (route.length < kAtWell || planDistance(route.ends[0], route.ends[1]) < kAtWell)
            add(NetworkBreak::kZeroLength, route.ends[0], id);
        for (int i = 0; i < 2; ++i) {
            bool inWell = false;
            for (const AcDbObjectId& well : wellsNear(route.ends[i])) {
                AcGePoint3d at;
                // A well found near the end counts only if its insert point lies within kAtWell of
                // that end. The end index i is passed to add, so each open end of one route is a
                // separate break.
                if (Vemk::GetBlkInsertPoint(well, at) && planDistance(at, route.ends[i]) < kAtWell) inWell = true;
            }
            if (!inWell) add(NetworkBreak::kOpenEnd, route.ends[i], id, AcDbObjectId(), i);
        }
    }

    // Whether the route passes within the well symbol of the point without
    // an end there.
    bool passesThrough(AcDbObjectId id, const AcGePoint3d& at) const {
        Route route;
        double distance = 0;
        // A route whose closest point is mReach or more from the well does not reach the symbol.
        if (!readRoute(id, route) || !distanceFrom(id, at, distance) || distance >= mReach) return false;
        // Both ends must lie outside the symbol, so a route that ends in this well never counts as
        // passing through it.
        return planDistance(route.ends[0], at) >= mReach && planDistance(route.ends[1], at) >= mReach;
    }

    void checkWell(AcDbObjectId id) {
        AcGePoint3d at;
        if (!Vemk::GetBlkInsertPoint(id, at)) return;
        const AcGeVector3d reach(mReach, mReach, 0);
        // Candidate routes are those crossing a box of plus or minus mReach around the insert
        // point.
        for (const AcDbObjectId& route : selectedIn(at - reach, at + reach, Vemk::BulidXlSelFilter()))
            if (passesThrough(route, at)) add(NetworkBreak::kThroughWell, at, id, route);
        for (const AcDbObjectId& other : wellsNear(at)) {
            AcGePoint3d there;
            if (other == id || !Vemk::GetBlkInsertPoint(other, there)) continue;
            // Told once, at the pair's lower-left well.
            const bool first = at.x < there.x || (at.x == there.x && at.y <= there.y);
            // The ids are ordered with min and max, so the check from either well yields the same
            // subject and other, and SameBreak drops the second report.
            add(NetworkBreak::kWellsTooNear, first ? at : there, std::min(id, other), std::max(id, other));
        }
        const int block = libraryKindOf(Vemk::GetBlockName(id));
        // Blocks outside the well library are skipped, so a user's own symbol never gets a
        // kWrongBlock.
        if (block < 0) return;
        int stored = 0;
        {
            // Scoped so the well is closed again before the kind is worked out.
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
            if (!well.object() || !well->isOpen()) return;
            stored = well->readType();
        }
        const bool storesKind = Vemk::IsValidData(stored) && stored != Vemk::UnknownWell;
        // The stored kind wins when it is valid and known. Otherwise the kind comes from the
        // routes ending at the well when the scope asks for that, and from GetWellType(id) when it
        // does not.
        const int kind = storesKind       ? stored
                         : mScope.kindsOfRoutes ? Vemk::GetWellType(RouteKindsAt(at))
                                                : Vemk::GetWellType(id);
        if (block != kind) add(NetworkBreak::kWrongBlock, at, id);
    }

    // A route named passes no well it does not end in.
    void checkPath(AcDbObjectId id) {
        if (id.isErased()) return;
        AcDbExtents extents;
        {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk || curve->getGeomExtents(extents) != Acad::eOk) return;
        }
        const AcGeVector3d reach(mReach, mReach, 0);
        // Candidate wells are those inside the curve's extents grown by mReach on each side.
        for (const AcDbObjectId& well : selectedIn(extents.minPoint() - reach, extents.maxPoint() + reach,
                                                   Vemk::BulidWellSelFilter())) {
            AcGePoint3d at;
            if (Vemk::GetBlkInsertPoint(well, at) && passesThrough(id, at))
                add(NetworkBreak::kThroughWell, at, well, id);
        }
    }

    // The numbers the wells of a kind carry, each as often as carried.
    const std::multiset<int>& numbersOf(Vemk::WellType kind) {
        // Cached per kind, so the wells of one kind are gathered and read at most once per run.
        auto found = mNumbers.find(kind);
        if (found != mNumbers.end()) return found->second;
        std::multiset<int>& numbers = mNumbers[kind];
        AcDbObjectIdArray wells;
        Vemk::GetWellsOfType(kind, wells);
        for (const AcDbObjectId& id : wells) {
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
            // Numbers that fail IsValidData are left out, so they can never count as repeats.
            if (well.object() && well->isOpen() && Vemk::IsValidData(well->readBh())) numbers.insert(well->readBh());
        }
        return numbers;
    }

    void checkNumber(AcDbObjectId id) {
        if (id.isErased()) return;
        int number = 0;
        AcGePoint3d at;
        {
            CVemkEntPointer<CVemkWell> well(id, AcDb::kForRead, false);
            if (!well.object() || !well->isOpen()) return;
            number = well->readBh();
            at = well->readInstPoint();
        }
        // Only a valid number carried more than once among the wells of this well's kind is
        // flagged.
        if (Vemk::IsValidData(number) && numbersOf(Vemk::GetWellType(id)).count(number) > 1)
            add(NetworkBreak::kNumberTwice, at, id);
    }

    void checkLabels(AcDbObjectId id) {
        AcDbObjectIdArray links;
        // If the links cannot be read, the entity is not checked.
        if (id.isErased() || CDimManager::GetDimEnts(id, links) != Acad::eOk) return;
        for (const AcDbObjectId& link : links)
            if (!link.isValid() || link.isErased()) add(NetworkBreak::kLabelNamesNothing, placeOf(id), id);
    }

    // Held by reference, so the scope must outlive the Checker; FindNetworkBreaks uses a temporary
    // within one expression.
    const NetworkScope& mScope;
    const double mReach;
    AcDbObjectIdArray mWells, mRoutes;
    std::set<AcDbObjectId> mWellSet, mRouteSet;
    std::map<Vemk::WellType, std::multiset<int>> mNumbers;
    std::vector<NetworkBreak> mBreaks;
};

}  // namespace

bool SameBreak(const NetworkBreak& a, const NetworkBreak& b) {
    if (a.rule != b.rule) return false;
    // A null subject never matches by identity. Two breaks of one rule also match when their
    // places are less than kAtWell apart in plan.
    const bool sameSubject = !a.subject.isNull() && a.subject == b.subject && a.other == b.other && a.end == b.end;
    return sameSubject || planDistance(a.at, b.at) < kAtWell;
}

// Returns the user-facing message for each rule, and an empty string for a value outside the
// listed cases.
const wchar_t* BrokenRuleText(NetworkBreak::Rule rule) {
    switch (rule) {
    case NetworkBreak::kOpenEnd: return L"线路端点不在井上";
    case NetworkBreak::kZeroLength: return L"线路长度为0";
    case NetworkBreak::kThroughWell: return L"线路穿过不是其端点的井";
    case NetworkBreak::kWellsTooNear: return L"两个井相距不足一个井的大小";
    case NetworkBreak::kWrongBlock: return L"井的图块与其类型不符";
    case NetworkBreak::kNumberTwice: return L"同类井的编号重复";
    case NetworkBreak::kNumberNotNext: return L"井没有取其新类型的下一个编号";
    case NetworkBreak::kLabelNamesNothing: return L"标注记录指向已删除的实体";
    case NetworkBreak::kLabelNotRedrawn: return L"标注没有随其井或线路更新";
    }
    return L"";
}

std::vector<NetworkBreak> FindNetworkBreaks(const NetworkScope& scope) { return Checker(scope).run(); }

// Every well is both numbered and labelled, and every route is also labelled; kindsOfRoutes keeps
// the value NetworkScope gives it by default.
NetworkScope WholeDrawing() {
    NetworkScope scope;
    scope.wells = allOf(Vemk::BulidWellSelFilter());
    scope.routes = allOf(Vemk::BulidXlSelFilter());
    scope.numbered = scope.wells;
    scope.labelled = scope.wells;
    scope.labelled.append(scope.routes);
    return scope;
}
