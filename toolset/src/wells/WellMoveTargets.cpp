/*
 * Gives the target of each option of the move prompt in WCS. The prompts work in UCS, so points
 * are converted on the way in and on the way out. Option D puts a temporary reference axis entity
 * into the drawing, which its guard erases on every return, and the axis can be turned any number
 * of times before the distances are taken. The options along and across a route take the route
 * nearest a direction point at the well and a direction from GetRouteDirection there, and the sign
 * of the move comes from the side on which the direction point lies.
 */
#include "wells/WellMoveTargets.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "QvAcadBase.h"
#include "QvUiPr.h"
#include "wells/RidizIvRefAxis.h"
#include "Vemk.h"
#include "wells/WellMove.h"
#include "wells/WellMoveByChainage.h"
#include "wells/WellRouteOps.h"

#include <cmath>
#include <memory>

namespace {

// The point the prompt gives, in WCS; false for any other answer.
bool askPoint(const wchar_t* prompt, const AcGePoint3d& base, AcGePoint3d& point) {
    // The base point is given in UCS so the rubber band starts at the well.
    CQvUiPrPoint ask(prompt, L"", QvAcadBase::WcsToUcs(base));
    if (ask.go() != kQvUiPrOk) return false;
    point = QvAcadBase::UcsToWcs(ask.value());
    return true;
}

bool askNumber(const wchar_t* prompt, double& value) {
    CQvUiPrDouble ask(prompt, L"", kQvAnyNumber);
    if (ask.go() != kQvUiPrOk) return false;
    value = ask.value();
    return true;
}

// The reference axis of option D, erased when the option ends.
class TemporaryAxis {
public:
    // The entity is released to the drawing only when appending succeeded; otherwise the
    // unique_ptr deletes it and the id stays null, which GetMoveTargetByRefAxis checks.
    explicit TemporaryAxis(const AcGePoint3d& base) {
        auto axis = std::make_unique<CRidizIvRefAxis>(base, AcGeVector3d::kXAxis);
        if (QvAcadBase::AppendEntity(axis.get(), m_id, true) == Acad::eOk) axis.release();  // the drawing owns it
    }
    ~TemporaryAxis() {
        if (!m_id.isNull()) QvAcadBase::EraseEntity(m_id);
    }
    // A copy would erase the same axis a second time.
    TemporaryAxis(const TemporaryAxis&) = delete;
    TemporaryAxis& operator=(const TemporaryAxis&) = delete;
    AcDbObjectId id() const { return m_id; }

private:
    AcDbObjectId m_id;
};

enum class AxisSet { kDone, kBack, kFailed };

// Sets the axis parallel to a picked curve at the pick; kBack when the user
// gives up on the curve.
AxisSet setAxisAlongCurve(AcDbObjectId axis) {
    for (;;) {
        CQvUiPrEnt ask(L"选择一根参考曲线", L"");
        ask.addAllowedClass(AcDbCurve::desc());
        ask.setAllowNone(true);
        const QvUiPrStatus status = ask.go();
        // Enter without a pick asks again instead of giving up.
        if (status == kQvUiPrNone) continue;
        if (status != kQvUiPrOk) return AxisSet::kBack;
        AcGeVector3d tangent;
        {
            AcDbObjectPointer<AcDbCurve> curve(ask.objectId(), AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) return AxisSet::kBack;
            AcGePoint3d on;
            // The pick is projected onto the curve without extending it; when the projection or
            // the tangent cannot be had, the curve is asked for again.
            if (curve->getClosestPointTo(QvAcadBase::UcsToWcs(ask.pickPoint()), on, false) != Acad::eOk ||
                curve->getFirstDeriv(on, tangent) != Acad::eOk)
                continue;
        }
        // When the axis cannot be opened or refuses the direction, the curve is asked for again.
        AcDbObjectPointer<CRidizIvRefAxis> written(axis, AcDb::kForWrite);
        if (written.openStatus() == Acad::eOk && written->setDirection(tangent) == Acad::eOk) return AxisSet::kDone;
    }
}

// Turns the axis by a typed angle or along a curve; kFailed ends the option.
AxisSet redefineAxis(AcDbObjectId axis) {
    // The default angle is 0 degrees, which leaves the axis along world X.
    CQvUiPrAngleDef ask(L"输入坐标系角度(度)或 [选择平行线(X)]", L"X", kQvAnyNumber, 0.0);
    switch (ask.go()) {
    case kQvUiPrOk: {
        AcDbObjectPointer<CRidizIvRefAxis> written(axis, AcDb::kForWrite);
        if (written.openStatus() != Acad::eOk) return AxisSet::kFailed;
        written->setAngle(ask.value());
        return AxisSet::kDone;
    }
    // Whatever the curve choice gives, kBack makes the caller ask the X distance again with the
    // axis as it now stands.
    case kQvUiPrKeyWord: setAxisAlongCurve(axis); return AxisSet::kBack;
    default: return AxisSet::kFailed;
    }
}

}  // namespace

bool GetMoveTargetBySurvey(AcGePoint3d& target) {
    double transverse = 0, longitudinal = 0;
    if (!askNumber(L"输入测量横向坐标(米)", transverse) || !askNumber(L"输入测量纵向坐标(米)", longitudinal))
        return false;
    // Height 0 is given for the survey point; the drawing's z is whatever the transform returns.
    const double survey[3] = {transverse, longitudinal, 0};
    double drawing[3] = {0, 0, 0};
    Vemk::TransCoord(survey, drawing, 1);
    target = AcGePoint3d(drawing[0], drawing[1], drawing[2]);
    return true;
}

bool GetMoveTargetByRefAxis(AcGePoint3d& target) {
    CQvUiPrPoint where(L"点取参考点", L"");
    if (where.go() != kQvUiPrOk) return false;
    const AcGePoint3d reference = QvAcadBase::UcsToWcs(where.value());
    const TemporaryAxis axis(reference);
    // When the axis could not be added to the drawing, the option fails at once.
    if (axis.id().isNull()) return false;
    for (;;) {
        CQvUiPrDist askX(L"输入目标点与参考点 X 向距离或 <回车重新定义坐标系角度>", L"");
        askX.setBasePt(QvAcadBase::WcsToUcs(reference));
        askX.setAllowNone(true);
        // Enter at the X distance turns the axis, then asks the X distance again; any other answer
        // ends the option.
        switch (askX.go()) {
        case kQvUiPrOk: {
            CQvUiPrDist askY(L"输入目标点与参考点 Y 向距离", L"");
            askY.setBasePt(QvAcadBase::WcsToUcs(reference));
            if (askY.go() != kQvUiPrOk) return false;
            AcDbObjectPointer<CRidizIvRefAxis> opened(axis.id(), AcDb::kForRead);
            AcGePoint3d base;
            AcGeVector3d direction;
            // When the axis cannot be read, the typed distances are dropped and the X distance is
            // asked for again.
            if (opened.openStatus() != Acad::eOk || opened->basePoint(base) != Acad::eOk ||
                opened->direction(direction) != Acad::eOk)
                continue;
            // The axis angle is measured counterclockwise about Z from world X, and the offsets
            // are turned by it: at 90°, dx 2 and dy 1 give (-1, 2) from the axis base point.
            const double angle = AcGeVector3d::kXAxis.angleTo(direction, AcGeVector3d::kZAxis);
            const double dx = askX.value(), dy = askY.value();
            target = base + AcGeVector3d(dx * std::cos(angle) - dy * std::sin(angle),
                                         dx * std::sin(angle) + dy * std::cos(angle), 0);
            return true;
        }
        case kQvUiPrNone:
            if (redefineAxis(axis.id()) == AxisSet::kFailed) return false;
            continue;
        default: return false;
        }
    }
}

bool GetMoveTargetAcrossRoute(const AcGePoint3d& wellPos, AcGePoint3d& target) {
    AcGePoint3d toward, nearest;
    AcDbObjectId route;
    if (!askPoint(L"点取移动方向", wellPos, toward) || !FindNearestRouteAtWell(wellPos, toward, route, nearest))
        return false;
    AcGeVector3d normal;
    AcGePoint3d at = wellPos;
    // The vector got here is used as the sideways direction; the call along the route passes false
    // instead.
    if (GetRouteDirection(&route, &at, &normal, true) != Acad::eOk) return false;
    double distance = 0;
    if (!askNumber(L"输入移动距离(米)", distance)) return false;
    // A direction point on the route's line counts as the negative side.
    target = (toward - wellPos).dotProduct(normal) > 0 ? wellPos + distance * normal : wellPos - distance * normal;
    return true;
}

bool GetMoveTargetAlongRoute(const AcGePoint3d& wellPos, AcGePoint3d& target, AcDbObjectId well) {
    // Enter here switches to the chainage drag instead of a direction point.
    CQvUiPrPoint ask(L"点取移动方向或 <回车根据桩号移动>", L"", QvAcadBase::WcsToUcs(wellPos));
    ask.setAllowNone(true);
    switch (ask.go()) {
    case kQvUiPrOk: {
        const AcGePoint3d toward = QvAcadBase::UcsToWcs(ask.value());
        CQvUiPrDist askDistance(L"输入移动距离(米)", L"");
        askDistance.setBasePt(QvAcadBase::WcsToUcs(wellPos));
        // The distance is asked before the route is looked up, so a well without routes fails only
        // after both prompts.
        if (askDistance.go() != kQvUiPrOk) return false;
        AcDbObjectId route;
        AcGePoint3d nearest;
        if (!FindNearestRouteAtWell(wellPos, toward, route, nearest)) return false;
        AcGeVector3d tangent;
        AcGePoint3d at = wellPos;
        if (GetRouteDirection(&route, &at, &tangent, false) != Acad::eOk) return false;
        const double distance = askDistance.value();
        // A direction point straight across the route counts as the positive side.
        target = (toward - wellPos).dotProduct(tangent) >= 0 ? wellPos + distance * tangent
                                                              : wellPos - distance * tangent;
        return true;
    }
    case kQvUiPrNone: return GetWellTargetByChainage(wellPos, target, well);
    default: return false;
    }
}
