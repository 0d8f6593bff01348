/*
 * Carries out the street-junction mode of duct-bank definition. After a road axis and a curve are
 * picked, two range points are asked for under a temporary OSMODE, and each is moved to a whole
 * chainage of the road and onto the curve. SplitAtStreetRange then divides the curve and returns
 * the piece between the points, or the curve itself when both points lie at its ends. defineRange
 * turns that piece into duct banks inside a CNetworkEdit. NearestSnap puts OSMODE back once the
 * picks end, before anything in the drawing changes.
 */
#include "StreetPg.h"

#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "CheckMarks.h"
#include "CurveSelection.h"
#include "DimManager.h"
#include "DuctCurveRoute.h"
#include "DuctDefApp.h"
#include "NetworkEdit.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvUiPr.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkEntXdata.h"
#include "VemkStake.h"
#include "VemkXL.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ductdef {

namespace {

// Range points this near the curve's ends divide nothing there; picks
// farther from the curve are moved onto it.
constexpr double kRangeTol = 0.001;

// Running object snaps off (16384 cleared), the nearest-point snap on (512).
class NearestSnap {
public:
    NearestSnap() {
        // OSMODE is changed only when it could be read, and m_saved records that, so restore never
        // writes a value it did not get.
        m_saved = QvAcadUiBase::getSysVar(L"OSMODE", m_value) == Acad::eOk;
        if (m_saved) QvAcadUiBase::setSysVar(L"OSMODE", (m_value & ~16384) | 512);
    }
    ~NearestSnap() { restore(); }
    void restore() {
        // Clearing m_saved makes a second call do nothing, and the same holds for the destructor
        // after an explicit call.
        if (m_saved) QvAcadUiBase::setSysVar(L"OSMODE", m_value);
        m_saved = false;
    }

private:
    int m_value = 0;
    bool m_saved = false;
};

bool isDuctBank(AcDbObjectId id) {
    // True only when the id opens for read as a CVemkPg and that object reports isOpen(); a failed
    // open counts as false.
    CVemkEntPointer<CVemkPg> pg(id, AcDb::kForRead, false);
    return pg.object() && pg->isOpen();
}

// The curve (the range of a junction, or the whole curve) defined, one
// checked edit of the network with what made it.
void defineRange(CNetworkEdit& edit, AcDbObjectId curve, const RouteParams& params) {
    AcDbObjectIdArray pieces;
    DefCurveRoute(curve, pieces, params);
    // Overlaps among the new pieces are checked only when edit.Keep() returns true.
    if (edit.Keep()) CheckPieceOverlaps(pieces);
}

// The range point as the user picks it, in the WCS; false for anything else.
bool askRangePoint(const wchar_t* prompt, bool allowEnter, AcGePoint3d& point, bool& enter) {
    CQvUiPrPoint ask(prompt, nullptr);
    ask.setAllowNone(allowEnter);
    const QvUiPrStatus answer = ask.go();
    // enter is set for every answer, so a caller that gets false can tell Enter (kQvUiPrNone) from
    // a cancel.
    enter = answer == kQvUiPrNone;
    if (answer != kQvUiPrOk) return false;
    point = QvAcadBase::UcsToWcs(ask.value());
    return true;
}

struct RangePoint {
    double distance;
    AcGePoint3d point;
};

}  // namespace

bool SnapToWholeZh(AcGePoint3d& point, const CVemkStake& stake, const AcDbCurve& curve) {
    double zh = 0;
    AcGePoint3d onRoad, onWhole;
    if (!stake.GetZhAtPoint(point, zh) || !stake.GetPointAtZh(zh, onRoad)) return false;
    // std::round moves halves away from zero. On a road whose chainage is x − 50, a pick at x
    // 150.5 gives 100.5, then 101, then x 151; a pick at x 37.5 gives −12.5, then −13, then x 37.
    if (!stake.GetPointAtZh(std::round(zh), onWhole)) return false;
    // across is the pick's offset from the road. For a pick at (150.4,10) on a road along X it is
    // (0,10), so the cross line runs from (150,0) towards (150,1) and, extended, meets a curve
    // lying at y 10 in (150,10).
    const AcGeVector3d across = point - onRoad;
    // A pick lying on the road gives no direction, so the point is not moved to the whole
    // chainage; it is only moved onto the curve below.
    if (!across.isZeroLength()) {
        const AcDbLine crossLine(onWhole, onWhole + across.normal());
        AcGePoint3dArray meets;
        if (curve.intersectWith(&crossLine, AcDb::kExtendArg, meets) != Acad::eOk) return false;
        double first = 0;
        // Of several meetings, the one least far along the curve wins, and a meeting whose
        // distance cannot be read counts as 0. When there is no meeting, the point stays where it
        // was picked.
        for (int i = 0; i < meets.length(); ++i) {
            double distance = 0;
            if (curve.getDistAtPoint(meets[i], distance) != Acad::eOk) distance = 0;
            if (i == 0 || distance < first) {
                first = distance;
                point = meets[i];
            }
        }
    }
    AcGePoint3d nearest;
    if (curve.getClosestPointTo(point, nearest) == Acad::eOk && point.distanceTo(nearest) >= kRangeTol)
        point = nearest;
    return true;
}

AcDbObjectId SplitAtStreetRange(AcDbObjectId curveId, const AcGePoint3d& first, const AcGePoint3d& second) {
    std::vector<RangePoint> divisions;
    bool nearStart = false, nearEnd = false;
    AcDbVoidPtrArray split;
    {
        // The curve is open for read only inside this block, so it is closed before the pieces are
        // appended and before it is opened for write below.
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
        std::vector<RangePoint> range;
        for (const AcGePoint3d& p : {first, second}) {
            RangePoint rp{0, p};
            // A point the curve cannot place gives null before anything is changed.
            if (curve->getDistAtPoint(p, rp.distance) != Acad::eOk) return AcDbObjectId();
            range.push_back(rp);
        }
        std::stable_sort(range.begin(), range.end(),
                         [](const RangePoint& a, const RangePoint& b) { return a.distance < b.distance; });
        // Two points at the same distance count as one. Two picks that snap to the same whole
        // chainage leave a single point, and away from the ends that gives null.
        if (range[0].distance == range[1].distance) range.pop_back();
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        for (const RangePoint& rp : range) {
            // The last point near an end tells which end the range runs to.
            if (rp.point.distanceTo(start) < kRangeTol || rp.point.distanceTo(end) < kRangeTol) {
                nearStart = rp.point.distanceTo(start) < kRangeTol;
                nearEnd = !nearStart;
            } else {
                divisions.push_back(rp);
            }
        }
        // When no point lies inside the curve, both lie at its ends and the whole curve is the
        // range.
        if (divisions.empty()) return curveId;
        // A single inside point with neither end near a pick bounds no stretch.
        if (divisions.size() == 1 && !nearStart && !nearEnd) return AcDbObjectId();
        AcGePoint3dArray at;
        for (const RangePoint& rp : divisions) at.append(rp.point);
        if (curve->getSplitCurves(at, split) != Acad::eOk) return AcDbObjectId();
    }
    // This is the index of the range piece. With two divisions it is the middle of three pieces;
    // with one division it is piece 1 when the range runs to the end and piece 0 when it runs to
    // the start.
    int wanted = divisions.size() == 2 || nearEnd ? 1 : 0;
    AcDbObjectIdArray pieces;
    // Too few pieces for that index marks the division failed before anything is appended.
    bool failed = split.length() <= wanted;
    for (int i = 0; i < split.length(); ++i) {
        // Each split curve is owned here until the database takes it; after a failure the
        // remaining pieces are only deleted.
        std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(split[i]));
        AcDbObjectId id;
        if (failed || QvAcadBase::AppendEntity(piece.get(), id, true) != Acad::eOk) {
            failed = true;
            continue;
        }
        piece.release();
        pieces.append(id);
        CVemkEntXdata::Copy(curveId, id);
    }
    // A division that does not stand whole leaves the curve as it was.
    if (failed) {
        EraseEntities(pieces);
        return AcDbObjectId();
    }
    // The curve's labels are removed only once every piece is in the drawing.
    CDimManager::DeleteDim(curveId);
    AcDbObjectPointer<AcDbEntity> curve(curveId, AcDb::kForWrite);
    // When the curve cannot be erased, the new pieces are erased instead, so the drawing keeps the
    // undivided curve.
    if (curve.openStatus() != Acad::eOk || curve->erase() != Acad::eOk) {
        EraseEntities(pieces);
        return AcDbObjectId();
    }
    return pieces[wanted];
}

void DefStreetPg(const RouteParams& params) {
    AcDbObjectId axis;
    if (!Vemk::SelectAxis(axis)) return;
    const CVemkStake stake(axis);
    if (!stake.IsOk(true)) return;

    AcDbObjectId curve;
    {
        CQvUiPrEnt pick(L"选择需要定义成排管的曲线：单选", nullptr);
        AdmitDefinableCurves(pick);
        if (pick.go() != kQvUiPrOk) return;
        curve = pick.objectId();
    }
    // A curve that is already a duct bank is refused with a message, and nothing else is done.
    if (isDuctBank(curve)) {
        acutPrintf(L"该曲线已经是排管了\n");
        return;
    }

    AcGePoint3d first, second;
    {
        NearestSnap snap;
        bool enter = false;
        // Enter at the first point restores OSMODE before the whole curve is defined. Any other
        // failure just returns, and the destructor restores OSMODE.
        if (!askRangePoint(L"选择路口范围开始点", true, first, enter)) {
            snap.restore();
            if (!enter) return;
            CNetworkEdit edit(kCommandName);
            defineRange(edit, curve, params);
            return;
        }
        // Enter is not allowed at the second point, so only a picked point lets the command go on.
        if (!askRangePoint(L"选择路口范围结束点", false, second, enter)) return;
    }
    {
        AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
        if (open.openStatus() != Acad::eOk) return;
        // Both points are snapped while the curve is open for read, and it is closed at the end of
        // this block, before SplitAtStreetRange opens it again.
        if (!SnapToWholeZh(first, stake, *open) || !SnapToWholeZh(second, stake, *open)) return;
    }
    // The edit is created before the split, so dividing and defining both happen while one
    // CNetworkEdit is alive.
    CNetworkEdit edit(kCommandName);
    const AcDbObjectId range = SplitAtStreetRange(curve, first, second);
    // A null range, which comes from any failure of the split, leaves nothing to define.
    if (!range.isNull()) defineRange(edit, range, params);
}

}  // namespace ductdef
