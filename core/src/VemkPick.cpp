#include "Vemk.h"
#include "VemkPlan.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbExtents.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "AcEdPrompts.h"
#include "AdsResBuf.h"
#include "ArxDbgSelSet.h"
#include "DUDIR.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double realVar(const wchar_t* name, double fallback) {
    double value = fallback;
    return QV::GetCADVar(name, value) ? value : fallback;
}

// The pick box's size in drawing units.
double pickSize() {
    double box = realVar(L"PICKBOX", 3);
    if (box == 0) box = 3;
    return box * realVar(L"VIEWSIZE", 1000) / 200;
}

// How far the entity lies from point in plan: from the curve itself, or
// from the box of anything else (0 inside it).
double distanceTo(AcDbObjectId id, const AcGePoint3d& point) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return std::numeric_limits<double>::max();
    const AcGePoint3d flat(point.x, point.y, 0);
    if (auto* curve = AcDbCurve::cast(entity.object())) {
        AcGePoint3d onCurve;
        if (curve->getClosestPointTo(flat, AcGeVector3d::kZAxis, onCurve) == Acad::eOk)
            return vemk::planDistance(onCurve, flat);
    }
    AcDbExtents box;
    if (entity->getGeomExtents(box) != Acad::eOk) return std::numeric_limits<double>::max();
    const double dx = std::max({box.minPoint().x - flat.x, 0.0, flat.x - box.maxPoint().x});
    const double dy = std::max({box.minPoint().y - flat.y, 0.0, flat.y - box.maxPoint().y});
    return std::hypot(dx, dy);
}

// How near a candidate lies to the pick: first how far from the entity, then,
// for a block reference, how far from its insertion point, so that a pick at
// a well's insertion point takes that well though a neighbour's symbol
// covers the point too.
struct Nearness {
    double entity = std::numeric_limits<double>::max();
    double insertion = 0;
    bool operator<(const Nearness& other) const {
        return entity != other.entity ? entity < other.entity : insertion < other.insertion;
    }
};

Nearness nearnessOf(AcDbObjectId id, const AcGePoint3d& point) {
    Nearness nearness;
    nearness.entity = distanceTo(id, point);
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    if (reference.openStatus() == Acad::eOk) nearness.insertion = vemk::planDistance(reference->position(), point);
    return nearness;
}

}  // namespace

int Vemk::SelectEnt(const CString& prompt, CString& keywords, resbuf* filter, AcDbObjectId& id, AcGePoint3d& point) {
    if (!keywords.IsEmpty()) acedInitGet(0, keywords);
    ads_name picked;
    ads_point pickPoint = {0, 0, 0};
    const int result = acedEntSel(prompt, picked, pickPoint);
    point = QV::ucs2wcsPt3(AcGePoint3d(pickPoint[0], pickPoint[1], pickPoint[2]));
    if (result == RTKWORD) {
        wchar_t typed[512] = {};
        acedGetInput(typed, 512);
        keywords = typed;
        return RTKWORD;
    }
    if (result == RTERROR) return RTNONE;
    if (result != RTNORM) return result;

    const double reach = 0.7 * pickSize();
    const AcGePoint3d corner1 = QV::wcs2ucsPt3(point + AcGeVector3d(std::cos(0.78), std::sin(0.78), 0) * reach);
    const AcGePoint3d corner2 = QV::wcs2ucsPt3(point + AcGeVector3d(std::cos(3.81), std::sin(3.81), 0) * reach);
    ArxDbgSelSet selection;
    if (selection.crossingSelect(corner1, corner2, filter) != ArxDbgSelSet::kSelected) return RTERROR;
    AcDbObjectIdArray candidates;
    selection.asArray(candidates);
    // Of everything under the pick box, the entity nearest the pick point.
    Nearness best;
    AcDbObjectId nearest;
    for (const AcDbObjectId& candidate : candidates) {
        const Nearness nearness = nearnessOf(candidate, point);
        if (nearest.isNull() || nearness < best) {
            best = nearness;
            nearest = candidate;
        }
    }
    if (nearest.isNull()) return RTERROR;
    id = nearest;
    GetBlkInsertPoint(id, point);
    return RTNORM;
}

int Vemk::PickEnt(const CString& prompt, CString& keywords, resbuf* filter, AcDbObjectId& id, AcGePoint3d& point) {
    const CString offered = keywords;
    for (;;) {
        keywords = offered;
        const int result = SelectEnt(prompt, keywords, filter, id, point);
        const bool missed = result == RTERROR || (result == RTNONE && cadhost::editorErrno() == cadhost::kErrnoMissedPick);
        if (!missed) return result;
        acutPrintf(L"\n没有选中实体, 请重新选择。");
    }
}
