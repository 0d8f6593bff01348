/*
 * Runs the drawing part of vemk_veve: Run asks for a start point and places its well, then asks
 * for next points, each adding one segment and the wells at both its ends, until Enter starts a
 * new route or Esc ends the command. Each step is one CNetworkEdit, and m_steps records each
 * vertex and any well made there, so U can take back the last step and the turn options can read
 * the last segment. SNAPANG and ORTHOMODE are saved when Run begins and restored when a route ends
 * or the command leaves.
 */
#include "RouteDrawLoop.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcEdDisplay.h"
#include "NetworkEdit.h"
#include "PositionOptions.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvKeyWordList.h"
#include "QvUiPr.h"
#include "ReferenceLines.h"
#include "RouteMath.h"
#include "RouteSegment.h"
#include "RouteSplit.h"
#include "VertexWells.h"

#include <cmath>
#include <initializer_list>

namespace {

// How the network's messages name the command.
constexpr const wchar_t* kCommandName = L"vemk_veve";

struct MenuOption {
    const wchar_t* key;
    const wchar_t* text;
};

// Options by place: the index lookup() answers is the place in the list.
CQvKeyWordList menu(std::initializer_list<MenuOption> options) {
    CQvKeyWordList list;
    for (const MenuOption& o : options) list.addKeyWord(o.key, o.key, o.text, true);
    return list;
}

// Values are places in startMenu, nextMenu and turnMenu below; reordering a menu without its enum
// selects the wrong option.
enum StartOption { kRefLine, kRefPoint, kExistingRoute, kStartChainage, kStartSurvey, kStartSnap };
enum NextOption { kUndo, kNextRefPoint, kDirection, kNextChainage, kNextSurvey, kNextSnap };
enum TurnOption { kParallel, kTurn90, kTurn60, kTurn45, kTurn30, kTurn22, kTurnTyped };

CQvKeyWordList startMenu() {
    return menu({{L"P", L"参考线(P)"}, {L"D", L"参考点(D)"}, {L"L", L"已有线路(L)"}, {L"H", L"桩号(H)"},
                 {L"Z", L"坐标(Z)"}, {L"S", L"SNAPANG角度(S)"}});
}
CQvKeyWordList nextMenu() {
    return menu({{L"U", L"回退(U)"}, {L"D", L"参考点(D)"}, {L"F", L"方向和距离(F)"}, {L"H", L"桩号(H)"},
                 {L"Z", L"坐标(Z)"}, {L"S", L"SNAPANG角度(S)"}});
}
CQvKeyWordList turnMenu() {
    return menu({{L"X", L"选择平行线(X)"}, {L"J", L"90度弯(J)"}, {L"L", L"60度弯(L)"}, {L"F", L"45度弯(F)"},
                 {L"T", L"30度弯(T)"}, {L"O", L"22.5度弯(O)"}, {L"R", L"输入转弯角(R)"}});
}

// The turns of the presets, by their place in the turn menu.
double presetTurn(int option) {
    switch (option) {
    case kTurn90: return M_PI / 2;
    case kTurn60: return M_PI / 3;
    case kTurn45: return M_PI / 4;
    case kTurn30: return M_PI / 6;
    // The 22.5 degree preset falls here: π/8.
    default: return M_PI / 8;
    }
}

// angle in radians, counterclockwise from the X axis; the result has unit length.
AcGeVector3d directionOf(double angle) {
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    return direction.rotateBy(angle, AcGeVector3d::kZAxis);
}

// 3 with the point the distance asked away from base along direction.
int goDistance(const AcGePoint3d& base, const AcGeVector3d& direction, AcGePoint3d& point) {
    // The distance must be positive; the direction is scaled to unit length first, so its own
    // length does not matter.
    CQvUiPrDist distance(L"\n输入距离(m)", L"", kQvNoZero | kQvNoNegative);
    if (distance.go() != kQvUiPrOk) return kQvUiPrCancel;
    point = base + direction.normal() * distance.value();
    return kQvUiPrOk;
}

// Besides the snap angle this turns ortho on, so picks follow the new angle until Run restores
// both.
bool setSnap(double angle) {
    return QvAcadUiBase::setSysVar(L"SNAPANG", angle) == Acad::eOk &&
           QvAcadUiBase::setSysVar(L"ORTHOMODE", 1) == Acad::eOk;
}

// A point option's answer as the calling prompt takes it.
int pointOrNothing(int result) { return result == kQvUiPrOk ? kQvUiPrOk : kQvUiPrCancel; }

}  // namespace

void CRouteDrawLoop::SaveSystemVariables() {
    // A variable that cannot be read is restored as 0.
    if (QvAcadUiBase::getSysVar(L"SNAPANG", m_snapAngle) != Acad::eOk) m_snapAngle = 0.0;
    if (QvAcadUiBase::getSysVar(L"ORTHOMODE", m_orthoMode) != Acad::eOk) m_orthoMode = 0;
}

void CRouteDrawLoop::RestoreSystemVariables() {
    QvAcadUiBase::setSysVar(L"SNAPANG", m_snapAngle);
    QvAcadUiBase::setSysVar(L"ORTHOMODE", m_orthoMode);
}

void CRouteDrawLoop::Run() {
    SaveSystemVariables();
    AcGePoint3d point;
    for (;;) {
        m_steps.clear();
        const int start = AskStartPoint(point);
        if (start == kQvUiPrCancel) break;
        // A chainage without a road or a changed snap angle asks for the start again.
        if (start != kQvUiPrOk) continue;
        const Edit started = StartRoute(point);
        if (started == Edit::kFailed) break;
        if (started == Edit::kRefused) continue;
        for (;;) {
            const AcGePoint3d base = m_steps.back().vertex;
            bool undo = false, again = false;
            const int next = AskNextPoint(base, point, undo, again);
            // Esc and Enter both close the route, restoring the system variables first.
            if (next == kQvUiPrCancel || next == kQvUiPrNone) {
                RestoreSystemVariables();
                EndRoute();
                if (next == kQvUiPrCancel) return;
                break;  // Enter: the next route
            }
            if (next == kQvUiPrOk) {
                // A refused vertex leaves m_steps as it was, so the next prompt starts from the
                // same base.
                if (AddVertex(base, point) == Edit::kFailed) {
                    RestoreSystemVariables();
                    return;
                }
                continue;
            }
            // again: an option changed the snap or found no road, so the same base is asked from
            // once more.
            if (again || !undo) continue;
            // Back to where the last vertex's edit began, as the host's U goes.
            CNetworkEdit::TakeBackLast();
            // The start well undone: a new start, whatever "S" set meanwhile.
            if (m_steps.size() == 1) break;
            // base moves back to the previous vertex on the next pass.
            m_steps.pop_back();
        }
    }
    RestoreSystemVariables();
}

CRouteDrawLoop::Edit CRouteDrawLoop::StartRoute(const AcGePoint3d& start) {
    CNetworkEdit edit(kCommandName);
    VertexStep step;
    // The start is moved onto the network first; its well gets angle 0 until AddVertex turns it to
    // the first segment.
    if (!PlaceVertexWell(PutEndOnNetwork(start), 0, step.vertex, &step.madeWell)) return Edit::kFailed;
    // A refused edit records no step, and Run asks for a start again.
    if (!edit.Keep()) return Edit::kRefused;
    m_steps.push_back(step);
    return Edit::kDone;
}

CRouteDrawLoop::Edit CRouteDrawLoop::AddVertex(const AcGePoint3d& base, AcGePoint3d point) {
    CNetworkEdit edit(kCommandName);
    // point is moved onto the network before the angle is taken, so the segment, its angle and the
    // end well all use the moved point.
    point = PutEndOnNetwork(point);
    const double alpha = PlanAngle(point - base);
    if (!BuildSegment(base, point, m_params)) return Edit::kFailed;
    // A new start well turns to its route's first segment.
    if (m_steps.size() == 1 && !m_steps.front().madeWell.isNull()) {
        AcDbObjectPointer<AcDbBlockReference> startWell(m_steps.front().madeWell, AcDb::kForWrite);
        if (startWell.openStatus() == Acad::eOk) startWell->setRotation(alpha);
    }
    // The well at base takes the segment in, that at point ends it.
    AcGePoint3d atBase;
    VertexStep step;
    // base goes through PlaceVertexWell with the new segment's angle but is not recorded, as its
    // step is already in m_steps; only point's step is kept for undo.
    if (!PlaceVertexWell(base, alpha, atBase) || !PlaceVertexWell(point, alpha, step.vertex, &step.madeWell)) {
        acutPrintf(L"\n插入井失败!");
        return Edit::kFailed;
    }
    if (!edit.Keep()) return Edit::kRefused;
    m_steps.push_back(step);
    return Edit::kDone;
}

void CRouteDrawLoop::EndRoute() {
    // A start without a segment is no route: its well goes again.
    if (m_steps.size() == 1) CNetworkEdit::TakeBackLast();
}

int CRouteDrawLoop::AskStartPoint(AcGePoint3d& point) {
    const CQvKeyWordList options = startMenu();
    CQvUiPrPoint prompt(CString(L"指定线路起点或 ") + options.getDisplayList(), options.getKeyWordList());
    prompt.setAllowNone(true);
    switch (prompt.go()) {
    // Enter at this prompt falls to the default case and ends the command like Esc.
    case kQvUiPrOk: point = QvAcadBase::UcsToWcs(prompt.value()); return kQvUiPrOk;
    case kQvUiPrKeyWord: break;
    default: return kQvUiPrCancel;
    }
    switch (options.lookup(prompt.keyWordPicked())) {
    case kRefLine: return pointOrNothing(ReferenceLineOption(point));
    case kRefPoint: return pointOrNothing(ReferencePointOption(point));
    case kExistingRoute: return pointOrNothing(ExistingRouteOption(point));
    case kStartChainage: {
        const int result = ChainageOption(true, point);
        // No road (2) becomes 1 so Run asks for the start again; any other answer but Esc is a
        // point.
        return result == kQvUiPrKeyWord ? kQvUiPrNone : result != kQvUiPrCancel ? kQvUiPrOk : kQvUiPrCancel;
    }
    case kStartSurvey: return pointOrNothing(SurveyCoordOption(point));
    // A changed snap angle asks for the start again; a failed one ends the command.
    case kStartSnap: return SnapAngleOption() != 0 ? kQvUiPrNone : kQvUiPrCancel;
    default: return kQvUiPrCancel;
    }
}

int CRouteDrawLoop::AskNextPoint(const AcGePoint3d& base, AcGePoint3d& point, bool& undo, bool& again) {
    undo = false;
    again = false;
    const CQvKeyWordList options = nextMenu();
    CQvUiPrPoint prompt(CString(L"到点或 ") + options.getDisplayList(), options.getKeyWordList(),
                        QvAcadBase::WcsToUcs(base));
    prompt.setAllowNone(true);
    switch (prompt.go()) {
    case kQvUiPrOk: point = QvAcadBase::UcsToWcs(prompt.value()); return kQvUiPrOk;
    // Enter here ends the route but not the command.
    case kQvUiPrNone: return kQvUiPrNone;
    case kQvUiPrKeyWord: break;
    default: return kQvUiPrCancel;
    }
    switch (options.lookup(prompt.keyWordPicked())) {
    case kUndo: undo = true; return kQvUiPrKeyWord;
    case kNextRefPoint: return pointOrNothing(ReferencePointOption(point));
    case kDirection: return pointOrNothing(DirectionOption(base, point));
    case kNextChainage: {
        const int result = ChainageOption(false, point);
        // No road chosen: the same base is asked from again, with nothing undone.
        if (result == kQvUiPrKeyWord) {
            again = true;
            return kQvUiPrKeyWord;
        }
        return result != kQvUiPrCancel ? kQvUiPrOk : kQvUiPrCancel;
    }
    case kNextSurvey: return pointOrNothing(SurveyCoordOption(point));
    case kNextSnap:
        // A snap angle that cannot be set ends the command like Esc.
        if (SnapAngleOption() == 0) return kQvUiPrCancel;
        again = true;
        return kQvUiPrKeyWord;
    default: return kQvUiPrCancel;
    }
}

int CRouteDrawLoop::SnapAngleOption() {
    const CQvKeyWordList options = menu({{L"I", L"输入SNAPANG角度(I)"}, {L"Z", L"恢复水平(Z)"}});
    CQvUiPrEnt prompt(CString(L"选择参考线或 ") + options.getDisplayList(), options.getKeyWordList());
    AdmitReferenceLines(prompt);
    switch (prompt.go()) {
    case kQvUiPrOk: {
        AcGeVector3d tangent;
        if (!PickedTangent(prompt, tangent)) return 0;
        // The snap angle follows the plan angle of the picked line's tangent near the pick.
        return setSnap(PlanAngle(tangent)) ? 1 : 0;
    }
    case kQvUiPrKeyWord: break;
    default: return 0;
    }
    double angle = 0.0;
    // Place 0 is I, a typed angle; place 1 is Z, which leaves angle at 0 for horizontal.
    if (options.lookup(prompt.keyWordPicked()) == 0) {
        CQvUiPrAngle typed(L"输入SNAPANG角度", L"", kQvAnyNumber);
        if (typed.go() != kQvUiPrOk) return 0;
        angle = typed.value();
    }
    if (!setSnap(angle)) {
        acutPrintf(L"\n设置系统变量时出错!");
        return 0;
    }
    return 1;
}

int CRouteDrawLoop::DirectionOption(const AcGePoint3d& base, AcGePoint3d& point) {
    const size_t steps = m_steps.size();
    // Needs at least the start step; with only that there is no last segment to turn from.
    if (steps == 0) return kQvUiPrCancel;
    if (steps == 1) {
        CQvUiPrAngle direction(L"指定线路布置方向或 [选择平行线(X)]", L"X", kQvAnyNumber);
        direction.setBasePt(QvAcadBase::WcsToUcs(base));
        direction.setAllowNone(true);
        const QvUiPrStatus result = direction.go();
        if (result == kQvUiPrKeyWord) return pointOrNothing(ParallelLineOption(base, point));
        // Enter answers 1 here, which pointOrNothing turns into Esc at the caller.
        if (result != kQvUiPrOk) return result;
        return goDistance(base, directionOf(direction.value()), point);
    }

    const CQvKeyWordList options = turnMenu();
    CQvUiPrAngle direction(CString(L"指定线路布置方向") + options.getDisplayList(), options.getKeyWordList(),
                           kQvAnyNumber);
    direction.setBasePt(QvAcadBase::WcsToUcs(base));
    switch (direction.go()) {
    case kQvUiPrOk: return goDistance(base, directionOf(direction.value()), point);
    case kQvUiPrKeyWord: break;
    default: return kQvUiPrCancel;
    }
    // The last segment's direction, from the vertex before base to base.
    const AcGeVector3d last = m_steps[steps - 1].vertex - m_steps[steps - 2].vertex;
    const int option = options.lookup(direction.keyWordPicked());
    if (option == kParallel) return pointOrNothing(ParallelLineOption(base, point));
    double turn = 0.0;
    if (option == kTurnTyped) {
        CQvUiPrAngle typed(L"输入转弯角", L"", kQvAnyNumber);
        if (typed.go() != kQvUiPrOk) return kQvUiPrCancel;
        turn = typed.value();
    } else {
        turn = presetTurn(option);
    }
    return pointOrNothing(Turn(last, base, turn, point));
}

int CRouteDrawLoop::Turn(AcGeVector3d direction, const AcGePoint3d& base, double turn, AcGePoint3d& point) {
    CQvUiPrPoint side(L"指定线路布置方向", L"", QvAcadBase::WcsToUcs(base));
    if (side.go() != kQvUiPrOk) return kQvUiPrCancel;
    const AcGeVector3d toPick = QvAcadBase::UcsToWcs(side.value()) - base;
    // Turned a quarter left exactly, so that a pick straight ahead or behind gives 0.
    const AcGeVector3d left(-direction.y, direction.x, 0);
    // Right of the last segment turns clockwise; left, ahead or behind the other way.
    direction.rotateBy(left.dotProduct(toPick) < 0 ? -turn : turn, AcGeVector3d::kZAxis);
    return goDistance(base, direction, point);
}

int CRouteDrawLoop::ParallelLineOption(const AcGePoint3d& base, AcGePoint3d& point) {
    CQvUiPrEnt line(L"选择平行线", L"");
    AdmitReferenceLines(line);
    if (line.go() != kQvUiPrOk) return kQvUiPrCancel;
    AcGeVector3d tangent;
    if (!PickedTangent(line, tangent)) return kQvUiPrCancel;
    CQvUiPrAngle direction(L"指定线路布置方向", L"", kQvAnyNumber);
    direction.setBasePt(QvAcadBase::WcsToUcs(base));
    if (direction.go() != kQvUiPrOk) return kQvUiPrCancel;
    // The line's own direction may run against the one meant.
    if (tangent.dotProduct(directionOf(direction.value())) <= 0) tangent.negate();
    return goDistance(base, tangent, point);
}
