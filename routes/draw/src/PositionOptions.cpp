/*
 * Computes a route point from prompts instead of a single pick: survey coordinates, a road
 * chainage with a side offset, a place on an existing route, offsets from a reference point along
 * turned axes, or a distance from a reference line. Every option writes its point in WCS,
 * converting picks from the UCS, and answers with the status codes its header lists. The
 * reference-point option shows an AxisSymbol while it asks; the symbol erases itself when it
 * leaves scope, so each early return clears it. The chainage offset lives in s_stakeOffset between
 * calls.
 */
#include "PositionOptions.h"

#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcDbText.h"
#include "AdsCodes.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "DUDIR.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKRTBase.h"
#include "QvKeyWordList.h"
#include "QvUiPr.h"
#include "ReferenceLines.h"
#include "RouteMath.h"
#include "Vemk.h"
#include "VemkStake.h"

#include <cmath>
#include <memory>

namespace {

// The offset from a road centre line typed last; 0: none yet.
double s_stakeOffset = 0.0;

// Rotates a copy about Z, counterclockwise for a positive angle in radians.
AcGeVector3d turned(AcGeVector3d v, double angle) { return v.rotateBy(angle, AcGeVector3d::kZAxis); }

// The temporary axis symbol of the reference-point option: two axes with
// arrowheads and their letters, drawn at the reference point and erased on
// every way out.
class AxisSymbol {
public:
    ~AxisSymbol() { Erase(); }

    bool Draw(const AcGePoint3d& origin, double angle) {
        AcDbViewTableRecord view;
        if (QvAcadUiBase::getCurrentView(view) != Acad::eOk) return false;
        // Sized from the current view: a view 200 high gives axes 20 long, arrowheads 4 long and
        // letters 5 high.
        const double length = view.height() / 10;
        const double head = length / 5;
        const AcGeVector3d xAxis = turned(AcGeVector3d::kXAxis, angle);
        const AcGeVector3d yAxis = turned(xAxis, M_PI / 2);
        const AcGePoint3d xEnd = origin + xAxis * length;
        const AcGePoint3d yEnd = origin + yAxis * length;
        const AcGeVector3d label(length / 8, length / 8, 0);
        const double deg = M_PI / 180;
        // The && chain stops at the first entity that cannot be appended, and Add has then erased
        // everything drawn so far, so false leaves nothing behind. The X arrowhead runs back from
        // the tip at 165 and 195 degrees; the Y one is built the same way by subtracting vectors
        // 15 degrees off its axis.
        return Add(new AcDbLine(origin, xEnd)) && Add(new AcDbLine(origin, yEnd)) &&
               Add(new AcDbLine(xEnd, xEnd + turned(xAxis, 165 * deg) * head)) &&
               Add(new AcDbLine(xEnd, xEnd + turned(xAxis, 195 * deg) * head)) &&
               Add(new AcDbLine(yEnd, yEnd - turned(yAxis, 15 * deg) * head)) &&
               Add(new AcDbLine(yEnd, yEnd - turned(yAxis, -15 * deg) * head)) &&
               Add(new AcDbText(xEnd + label, L"X", AcDbObjectId::kNull, length / 4, 0)) &&
               Add(new AcDbText(yEnd + label, L"Y", AcDbObjectId::kNull, length / 4, 0));
    }

    void Erase() {
        QV::Erase(m_ids);
        m_ids.removeAll();
    }

private:
    bool Add(AcDbEntity* created) {
        // Owns the new entity until the database takes it, so a failed append deletes it.
        std::unique_ptr<AcDbEntity> entity(created);
        entity->setColorIndex(6);
        AcDbObjectId id;
        if (QvAcadBase::AppendEntity(entity.get(), id, true) != Acad::eOk) {
            Erase();
            return false;
        }
        entity.release();
        m_ids.append(id);
        return true;
    }

    AcDbObjectIdArray m_ids;
};

// The coordinate-system angle of the reference-point option: typed (3), or
// along a picked reference line (2, also when nothing was picked).
int CoordSystemAngle(double& angle) {
    CQvUiPrAngle typed(L"输入坐标系角度或 [选择平行线(X)]", L"X", kQvNoNegative);
    typed.setRange(0, 360);
    switch (typed.go()) {
    case kQvUiPrOk: angle = typed.value(); return kQvUiPrOk;
    case kQvUiPrKeyWord: break;
    default: return kQvUiPrCancel;
    }
    CQvUiPrEnt line(L"选择参考线", L"");
    AdmitReferenceLines(line);
    // Nothing picked leaves angle unchanged and still answers 2, so the caller redraws the axes at
    // the old angle.
    if (line.go() != kQvUiPrOk) return kQvUiPrKeyWord;
    AcGeVector3d tangent;
    if (!PickedTangent(line, tangent)) return kQvUiPrCancel;
    // Only the plan direction counts, so the Z part is dropped before the angle is taken.
    tangent.z = 0;
    angle = PlanAngle(tangent);
    return kQvUiPrKeyWord;
}

}  // namespace

int SurveyCoordOption(AcGePoint3d& point) {
    CQvUiPrDouble coordinate(L"输入横向测量坐标(m)", L"", kQvAnyNumber);
    // Enter at either prompt answers 1 and leaves point unchanged.
    coordinate.setAllowNone(true);
    QvUiPrStatus result = coordinate.go();
    if (result != kQvUiPrOk) return result;
    // The point's own Z is carried through; the conversion writes over the same array.
    double survey[3] = {coordinate.value(), 0.0, point.z};
    coordinate.setPrompt(L"输入纵向测量坐标(m)");
    result = coordinate.go();
    if (result != kQvUiPrOk) return result;
    survey[1] = coordinate.value();
    Vemk::TransCoord(survey, survey, 1);
    point = asPnt3d(survey);
    return kQvUiPrOk;
}

int ChainageOption(bool start, AcGePoint3d& point) {
    AcDbObjectId road;
    if (!Vemk::SelectAxis(road)) return kQvUiPrKeyWord;
    CVemkStake stake(road);
    if (!stake.IsOk(true)) {
        QvKRTBase::DebugTrace(L"QV::创建桩号线错误!");
        return kQvUiPrCancel;
    }
    double first = 0.0, last = 0.0;
    stake.GetStakeRange(first, last);
    CQvUiPrDouble chainage(L"输入桩号", L"", kQvInRange);
    chainage.setRange(first, last);
    if (chainage.go() != kQvUiPrOk) return kQvUiPrCancel;
    // A chainage the road cannot place gives no point rather than the origin.
    AcGePoint3d onRoad;
    if (!stake.GetPointAtZh(chainage.value(), onRoad)) return kQvUiPrCancel;

    const wchar_t* text = start ? L"输入起点井与桩号线距离" : L"输入到点井与桩号线距离";
    // With an offset remembered it is offered as the default and Enter keeps it; the first time
    // one must be typed. A typed 0 resets it, so the next call asks without a default again.
    if (s_stakeOffset != 0.0) {
        CQvUiPrDistDef offset(text, L"", kQvAnyNumber, s_stakeOffset);
        offset.setAllowNone(true);
        const QvUiPrStatus result = offset.go();
        if (result == kQvUiPrCancel) return kQvUiPrCancel;
        if (result == kQvUiPrOk) s_stakeOffset = offset.value();
    } else {
        CQvUiPrDist offset(text, L"", kQvAnyNumber);
        if (offset.go() != kQvUiPrOk) return kQvUiPrCancel;
        s_stakeOffset = offset.value();
    }

    CQvUiPrPoint side(L"指定线路布置方向", L"", QvAcadBase::WcsToUcs(onRoad));
    if (side.go() != kQvUiPrOk) return kQvUiPrCancel;
    const AcGePoint3d pick = QvAcadBase::UcsToWcs(side.value());
    AcGeVector3d forward;
    bool reversed = false;
    double zh = 0.0;
    AcGePoint3d closest;
    stake.GetDirectionForwardZh(onRoad, forward, reversed, zh, closest);
    // normal points to the left of the road's direction at that chainage and is flipped below for
    // a pick on the right.
    AcGeVector3d normal = turned(forward, M_PI / 2);
    bool left = false;
    if (!stake.PointIsOnLeft(pick, left)) {
        // Beyond the road's ends the road tells no side: the road's direction
        // at the chainage does, so a pick past the last chainage keeps its side.
        const AcGeVector3d offset = pick - onRoad;
        // The Z part of forward × offset, positive to the left: for forward (1,0) and a pick 2 to
        // its north, 1·2 − 0 = 2, so left; a pick exactly on the line also counts as left.
        left = forward.x * offset.y - forward.y * offset.x >= 0.0;
    }
    if (!left) normal.negate();
    // A negative offset puts the point on the side opposite the pick.
    point = onRoad + normal.normal() * s_stakeOffset;
    return kQvUiPrOk;
}

int ExistingRouteOption(AcGePoint3d& point) {
    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    AcDbObjectId route;
    AcGePoint3d pick;  // in the WCS, as SelectEnt gives it
    // Any answer other than a pick or Esc asks again.
    for (;;) {
        CString keywords;
        const int result = Vemk::PickEnt(L"\n选择线路:", keywords, filter.data(), route, pick);
        if (result == RTNORM) break;
        if (result == RTCAN) return kQvUiPrCancel;
    }
    double length = 0.0, along = 0.0;
    AcGePoint3d picked, start, end;
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return kQvUiPrCancel;
        double endParam = 0.0;
        if (curve->getClosestPointTo(pick, picked) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk ||
            curve->getDistAtParam(endParam, length) != Acad::eOk || curve->getDistAtPoint(picked, along) != Acad::eOk)
            return kQvUiPrCancel;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }

    CQvKeyWordList options;
    options.addKeyWord(L"D", L"D", L"相对尺寸定位(D)", true);
    options.addKeyWord(L"E", L"E", L"靠近选择点端点(E)", true);
    CQvUiPrKeyWord how(CString(L"指定定位方式") + options.getDisplayList() + L"<回车取选择点>",
                       options.getKeyWordList());
    how.setAllowNone(true);
    const QvUiPrStatus result = how.go();
    if (result == kQvUiPrNone) {
        point = picked;
        return kQvUiPrOk;
    }
    if (result != kQvUiPrOk) return kQvUiPrCancel;
    // The end nearer the pick serves both E and D; a pick exactly half way counts as nearer the
    // start.
    const bool nearStart = along <= length / 2;
    if (options.lookup(how.keyWordPicked()) == 1) {
        point = nearStart ? start : end;
        return kQvUiPrOk;
    }
    CString text;
    text.Format(L"输入距该线路段较近端的的距离(0.0～%.2f)", length);
    CQvUiPrDist distance(text, L"", kQvInRange);
    distance.setRange(0, length);
    if (distance.go() != kQvUiPrOk) return kQvUiPrCancel;
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    // Turned into a distance from the start: on a route 30 long picked at 20, a distance of 5
    // gives 25.
    const double fromStart = nearStart ? distance.value() : length - distance.value();
    if (curve.openStatus() != Acad::eOk || curve->getPointAtDist(fromStart, point) != Acad::eOk)
        return kQvUiPrCancel;
    return kQvUiPrOk;
}

int ReferencePointOption(AcGePoint3d& point) {
    CQvUiPrPoint reference(L"指定参考点", L"");
    reference.setAllowNone(true);
    const QvUiPrStatus picked = reference.go();
    if (picked != kQvUiPrOk) return picked;
    const AcGePoint3d origin = QvAcadBase::UcsToWcs(reference.value());

    double angle = 0.0;
    // Drawn at angle 0 first; the symbol goes with every return from here on.
    AxisSymbol symbol;
    if (!symbol.Draw(origin, angle)) return kQvUiPrCancel;
    CQvUiPrDist dx(L"输入目标点与参考点 X 向距离或 [重新定义坐标系角度(Z)]", L"Z", kQvAnyNumber);
    QvUiPrStatus result = dx.go();
    if (result == kQvUiPrKeyWord) {
        // Only Esc in the angle prompt leaves; a typed angle or a reference line redraws the axes
        // turned.
        if (CoordSystemAngle(angle) == kQvUiPrCancel) return kQvUiPrCancel;
        symbol.Erase();
        if (!symbol.Draw(origin, angle)) return kQvUiPrCancel;
        // Asked once more, without the keyword: "Z" is no distance there.
        dx.setPrompt(L"输入目标点与参考点 X 向距离");
        dx.setKeyWords(L"");
        result = dx.go();
    }
    if (result != kQvUiPrOk) return kQvUiPrCancel;
    CQvUiPrDist dy(L"输入目标点与参考点 Y 向距离", L"", kQvAnyNumber);
    if (dy.go() != kQvUiPrOk) return kQvUiPrCancel;
    symbol.Erase();
    while (angle > 2 * M_PI) angle -= 2 * M_PI;
    const AcGeVector3d xAxis = turned(AcGeVector3d::kXAxis, angle);
    // Y is X turned a quarter left: at π/2 with dx 3 and dy 4, X is (0,1), Y is (-1,0), and the
    // point is origin + (-4, 3).
    point = origin + xAxis * dx.value() + turned(xAxis, M_PI / 2) * dy.value();
    return kQvUiPrOk;
}

int ReferenceLineOption(AcGePoint3d& point) {
    CQvUiPrEnt line(L"选择参考线", L"");
    AdmitReferenceLines(line);
    line.setAllowNone(true);
    const QvUiPrStatus picked = line.go();
    if (picked != kQvUiPrOk) return picked;
    AcDbObjectPointer<AcDbCurve> curve(line.objectId(), AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return kQvUiPrCancel;
    // The line stays highlighted while the distance and the start point are asked, and is
    // unhighlighted on every way out after that.
    curve->highlight();
    // kQvNoZero alone lets a negative distance through; it then puts the point on the far side of
    // the line from the pick.
    CQvUiPrDist distance(L"输入起点和参考线的距离(m)", L"", kQvNoZero);
    if (distance.go() != kQvUiPrOk) {
        curve->unhighlight();
        return kQvUiPrCancel;
    }
    CQvUiPrPoint start(L"指定管道起点", L"");
    const QvUiPrStatus result = start.go();
    curve->unhighlight();
    if (result != kQvUiPrOk) return kQvUiPrCancel;
    AcGePoint3d pick = QvAcadBase::UcsToWcs(start.value());
    AcGePoint3d foot;
    if (curve->getClosestPointTo(pick, foot) != Acad::eOk) return kQvUiPrCancel;
    // Both are flattened, so the offset runs in plan and the point lands at elevation 0.
    pick.z = 0;
    foot.z = 0;
    // The point lies on the perpendicular from the line's nearest point through the pick, distance
    // away from the line.
    point = foot + (pick - foot).normal() * distance.value();
    return kQvUiPrOk;
}
